#pragma once

#include <QHash>

#include "app/keyboard/keyboardbackend.h"

// Keys that tests inject, with the names the desktop back end would give them.
class TestKeyboardBackend final : public KeyboardBackend
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestKeyboardBackend)

public:
    explicit TestKeyboardBackend(QObject* parent = nullptr);

    bool start() override;
    void stop() override;
    QString keyName(quint32 virtualKey) const override;

    void press(quint32 virtualKey, qint64 msecs);
    void release(quint32 virtualKey, qint64 msecs);
    // Press and release at the same time.
    void tap(quint32 virtualKey, qint64 msecs);

    bool isStarted() const;

private:
    bool m_started = false;
};
