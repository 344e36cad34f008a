#pragma once

#include <QList>
#include <QString>

class TestKeyboardBackend;

// A fresh process-wide reader fed by a test back end, which the reader owns; returns the back end.
TestKeyboardBackend* installTestKeyboard();

// Timed key events for the reader; every key of type() is pressed and released at once.
class KeyboardScript final
{
public:
    // Each key gapMs after the previous event; digits and letters only.
    KeyboardScript& type(const QString& keys, qint64 gapMs);
    KeyboardScript& wait(qint64 ms);
    KeyboardScript& press(quint32 virtualKey);
    KeyboardScript& release(quint32 virtualKey);
    KeyboardScript& tap(quint32 virtualKey);

    // Delivers every event at once, whatever their times.
    void playOn(TestKeyboardBackend* backend) const;

private:
    struct Event
    {
        bool down;
        quint32 virtualKey;
        qint64 msecs;
    };

    QList<Event> m_events;
    qint64 m_now = 1000;
};
