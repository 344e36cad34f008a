#include "keyboardreader.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLineEdit>

#include "app/keyboard/keyboardbackend.h"
#include "app/keyboard/virtualkeys.h"

#ifdef HALLMUREK_HAS_X11
#include "app/keyboard/x11/x11keyboardbackend.h"
#endif

namespace
{
KeyboardReader* s_instance = nullptr;
KeyboardBackend* s_backendForTest = nullptr;

// The desktop back end of this platform, or null with the reason why there is none.
KeyboardBackend* createPlatformBackend(QString* reason)
{
    const QString platform = QGuiApplication::platformName();
#ifdef HALLMUREK_HAS_X11
    if (platform == QLatin1String("xcb")) {
        return new X11KeyboardBackend;
    }
    *reason = QStringLiteral("the Qt platform \"%1\" is not X11").arg(platform);
#else
    *reason = QStringLiteral("built without X11 and XInput2 (Qt platform \"%1\")").arg(platform);
#endif
    return nullptr;
}
} // namespace

KeyboardReader* KeyboardReader::instance()
{
    if (!s_instance) {
        s_instance = new KeyboardReader;
    }
    return s_instance;
}

void KeyboardReader::createTestInstance()
{
    delete s_instance;
    s_instance = new KeyboardReader;
}

void KeyboardReader::setBackendForTest(KeyboardBackend* backend)
{
    s_backendForTest = backend;
}

KeyboardReader::KeyboardReader()
{
    QString reason;
    KeyboardBackend* backend = s_backendForTest;
    s_backendForTest = nullptr;
    if (!backend) {
        backend = createPlatformBackend(&reason);
    }
    if (!backend) {
        qWarning().noquote() << "Global keyboard unavailable:" << reason;
        return;
    }
    backend->setParent(this);
    connect(backend, &KeyboardBackend::keyEvent, this, &KeyboardReader::keyEvent);
    if (!backend->start()) {
        qWarning().noquote() << "Global keyboard unavailable:" << backend->errorString();
        delete backend;
        return;
    }
    m_backend = backend;
}

KeyboardReader::~KeyboardReader() = default;

bool KeyboardReader::isModifierPressed() const
{
    return m_shift || m_alt || m_ctrl;
}

void KeyboardReader::keyEvent(bool down, quint32 virtualKey, qint64 msecs)
{
    if (down) {
        keyDown(virtualKey, msecs);
    } else {
        keyUp(virtualKey);
    }
}

void KeyboardReader::keyDown(quint32 virtualKey, qint64 msecs)
{
    // Timed by the events' own monotonic clock: a wall clock set back, or events read late, would
    // otherwise glue old digits to the next burst.
    const qint64 elapsed = m_hasLastKeyDown ? msecs - m_lastKeyDownMs : 0;
    m_hasLastKeyDown = true;
    m_lastKeyDownMs = msecs;
    if (elapsed > m_gapLimitMs) {
        m_buffer.clear();
    }

    if (VirtualKey::isMainRowDigit(virtualKey) && !m_shift) {
        m_buffer.append(QChar(char16_t(virtualKey)));
        if (m_buffer.size() == 13) {
            emitReading();
        }
    } else if (virtualKey == VirtualKey::Return) {
        m_buffer.clear();
    }

    if (bool* held = modifierFlag(virtualKey)) {
        *held = true;
    }

    if (virtualKey == VirtualKey::Escape) {
        onEscape();
    }
}

void KeyboardReader::keyUp(quint32 virtualKey)
{
    if (bool* held = modifierFlag(virtualKey)) {
        *held = false;
    }

    // A modifier counts for one chord only: it is used up when written.
    QString text;
    if (m_shift) {
        text += QLatin1String("Shift+");
        m_shift = false;
    }
    if (m_ctrl) {
        text += QLatin1String("Ctrl+");
        m_ctrl = false;
    }
    if (m_alt) {
        text += QLatin1String("Alt+");
        m_alt = false;
    }
    text += m_backend ? m_backend->keyName(virtualKey) : QString();
    emit shortcut(QKeySequence(text, QKeySequence::NativeText));
}

bool* KeyboardReader::modifierFlag(quint32 virtualKey)
{
    if (VirtualKey::isControl(virtualKey)) {
        return &m_ctrl;
    }
    if (VirtualKey::isAlt(virtualKey)) {
        return &m_alt;
    }
    return VirtualKey::isShift(virtualKey) ? &m_shift : nullptr;
}

void KeyboardReader::emitReading()
{
    qDebug().noquote() << "New keyboard scanner reading :" << m_buffer;
    // The scanner's keys reached the focused window too and typed the digits there.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        edit->clear();
    }
    emit newReading(m_buffer);
    m_buffer.clear();
}

void KeyboardReader::onEscape()
{
    qDebug() << "Escape pressed";
    emit escape();
}
