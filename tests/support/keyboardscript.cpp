#include "keyboardscript.h"

#include "app/keyboard/test/testkeyboardbackend.h"
#include "app/keyboardreader.h"

TestKeyboardBackend* installTestKeyboard()
{
    auto* backend = new TestKeyboardBackend;
    KeyboardReader::setBackendForTest(backend);
    KeyboardReader::createTestInstance();
    return backend;
}

KeyboardScript& KeyboardScript::type(const QString& keys, qint64 gapMs)
{
    for (const QChar key : keys) {
        m_now += gapMs;
        tap(quint32(key.toUpper().unicode()));
    }
    return *this;
}

KeyboardScript& KeyboardScript::wait(qint64 ms)
{
    m_now += ms;
    return *this;
}

KeyboardScript& KeyboardScript::press(quint32 virtualKey)
{
    m_events.append({true, virtualKey, m_now});
    return *this;
}

KeyboardScript& KeyboardScript::release(quint32 virtualKey)
{
    m_events.append({false, virtualKey, m_now});
    return *this;
}

KeyboardScript& KeyboardScript::tap(quint32 virtualKey)
{
    return press(virtualKey).release(virtualKey);
}

void KeyboardScript::playOn(TestKeyboardBackend* backend) const
{
    for (const Event& event : m_events) {
        if (event.down) {
            backend->press(event.virtualKey, event.msecs);
        } else {
            backend->release(event.virtualKey, event.msecs);
        }
    }
}
