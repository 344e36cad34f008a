#include "testkeyboardbackend.h"

#include "app/keyboard/virtualkeys.h"

TestKeyboardBackend::TestKeyboardBackend(QObject* parent)
    : KeyboardBackend(parent)
{
}

bool TestKeyboardBackend::start()
{
    m_started = true;
    return true;
}

void TestKeyboardBackend::stop()
{
    m_started = false;
}

QString TestKeyboardBackend::keyName(quint32 virtualKey) const
{
    return VirtualKey::nameOfQtKey(VirtualKey::toQtKey(virtualKey));
}

void TestKeyboardBackend::press(quint32 virtualKey, qint64 msecs)
{
    emit keyEvent(true, virtualKey, msecs);
}

void TestKeyboardBackend::release(quint32 virtualKey, qint64 msecs)
{
    emit keyEvent(false, virtualKey, msecs);
}

void TestKeyboardBackend::tap(quint32 virtualKey, qint64 msecs)
{
    press(virtualKey, msecs);
    release(virtualKey, msecs);
}

bool TestKeyboardBackend::isStarted() const
{
    return m_started;
}
