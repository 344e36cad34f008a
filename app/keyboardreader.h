#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

class KeyboardBackend;

// Hears the keys of the whole desktop: barcode readings, key chords and Escape.
class KeyboardReader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyboardReader)

public:
    // Created on the first call, never destroyed; creating it starts hearing the desktop.
    static KeyboardReader* instance();
    // Replaces the process-wide reader with a fresh one; tests only. Receivers connected to the old
    // reader lose their connections with it.
    static void createTestInstance();
    // The back end the next reader created takes (and owns) instead of choosing one; tests only.
    static void setBackendForTest(KeyboardBackend* backend);

    ~KeyboardReader() override;

    // Whether Shift, Ctrl or Alt is held, as the reader has heard it: a modifier written into a chord
    // counts as released until its next key-down.
    bool isModifierPressed() const;

    // One key event of the desktop; msecs is the event's own monotonic time.
    void keyEvent(bool down, quint32 virtualKey, qint64 msecs);

signals:
    void newReading(QString value);
    void shortcut(QKeySequence sequence);
    void escape();

private:
    KeyboardReader();

    void keyDown(quint32 virtualKey, qint64 msecs);
    void keyUp(quint32 virtualKey);
    // The held flag of a Shift, Ctrl or Alt key; null for other keys.
    bool* modifierFlag(quint32 virtualKey);
    void emitReading();
    void onEscape();

    QString m_buffer;
    const qint64 m_gapLimitMs = 100;
    KeyboardBackend* m_backend = nullptr;
    bool m_alt = false;
    bool m_ctrl = false;
    bool m_shift = false;
    bool m_hasLastKeyDown = false;
    qint64 m_lastKeyDownMs = 0;
};
