#pragma once

#include <QObject>
#include <QString>

// Where the keys of the whole desktop come from. A back end only reports key events; it never grabs
// the keyboard or holds a key back, so every key still reaches the focused window.
class KeyboardBackend : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyboardBackend)

public:
    using QObject::QObject;

    // Starts delivering keyEvent on the GUI thread; false, with the reason in errorString(), when the
    // desktop's keys cannot be heard. Never blocks.
    virtual bool start() = 0;
    virtual void stop() = 0;
    // The keyboard layout's name of the key whose event is being delivered (virtualKey is its code),
    // empty when it has none.
    virtual QString keyName(quint32 virtualKey) const = 0;

    QString errorString() const;

signals:
    // virtualKey: see virtualkeys.h; msecs: a monotonic time of the event itself, not of its delivery.
    void keyEvent(bool down, quint32 virtualKey, qint64 msecs);

protected:
    void setErrorString(const QString& error);

private:
    QString m_errorString;
};
