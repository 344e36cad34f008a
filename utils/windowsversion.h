#pragma once

#include <functional>

// The Windows version as the values of Qt 5's former QSysInfo::WinVersion (0x0010 Windows NT up to 0x00c0 Windows 10),
// worked out from the running system; 0 on any other system. Qt 5.15 has dropped QSysInfo::windowsVersion(), and
// Linux never had it.
namespace WindowsVersion
{
int current();
// Tests only: replaces the system's answer; an empty function restores it.
void setProviderForTest(std::function<int()> provider);
} // namespace WindowsVersion
