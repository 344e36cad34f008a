#include "windowsversion.h"

#include <QOperatingSystemVersion>

namespace
{
std::function<int()>& testProvider()
{
    static std::function<int()> provider;
    return provider;
}

int fromSystem()
{
    const QOperatingSystemVersion system = QOperatingSystemVersion::current();
    if (system.type() != QOperatingSystemVersion::Windows) {
        return 0;
    }
    const int major = system.majorVersion();
    const int minor = system.minorVersion();
    if (major >= 10) {
        return 0x00c0;
    }
    if (major == 6) {
        switch (minor) {
        case 0:
            return 0x0080;
        case 1:
            return 0x0090;
        case 2:
            return 0x00a0;
        default:
            return 0x00b0;
        }
    }
    if (major == 5) {
        switch (minor) {
        case 0:
            return 0x0020;
        case 1:
            return 0x0030;
        default:
            return 0x0040;
        }
    }
    return major == 4 ? 0x0010 : 0;
}
} // namespace

int WindowsVersion::current()
{
    return testProvider() ? testProvider()() : fromSystem();
}

void WindowsVersion::setProviderForTest(std::function<int()> provider)
{
    testProvider() = std::move(provider);
}
