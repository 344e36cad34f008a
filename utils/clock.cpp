#include "clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace
{
QMutex g_mutex;
QDateTime g_fixedNow;
} // namespace

QDateTime Clock::now()
{
    {
        const QMutexLocker locker(&g_mutex);
        if (g_fixedNow.isValid()) {
            return g_fixedNow;
        }
    }
    return QDateTime::currentDateTime();
}

void Clock::setNowForTest(const QDateTime& now)
{
    const QMutexLocker locker(&g_mutex);
    g_fixedNow = now;
}
