#pragma once

#include <QCoreApplication>
#include <QThread>

// True on the thread of the application object, the one thread that owns the shared connections.
inline bool isGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
