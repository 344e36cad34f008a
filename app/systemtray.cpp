#include "systemtray.h"

#include <QSystemTrayIcon>

namespace
{
std::optional<bool> g_availableForTest;
}

bool SystemTray::isAvailable()
{
    if (g_availableForTest) {
        return *g_availableForTest;
    }
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTray::setAvailableForTest(std::optional<bool> available)
{
    g_availableForTest = available;
}
