#pragma once

#include <QString>

#include <sys/types.h>

// A private X server for the tests that hear the desktop: it listens on a local socket only and is
// stopped with its owner. Usable before the application exists.
class XvfbServer final
{
public:
    // `screen` as Xvfb takes it: width x height x depth.
    explicit XvfbServer(const QString& screen = QStringLiteral("1280x1024x24"));
    ~XvfbServer();
    Q_DISABLE_COPY_MOVE(XvfbServer)

    // Starts the server and waits until it accepts clients; false with the reason in errorString().
    bool start();
    // ":N", valid once started.
    QString display() const;
    QString errorString() const;

private:
    QString m_screen;
    pid_t m_pid = -1;
    QString m_display;
    QString m_error;
};
