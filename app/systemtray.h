#pragma once

#include <optional>

// Whether the desktop offers a system tray. Asked afresh at each close, since a tray can come and go while the
// program runs; without one, a window hidden to the tray could never be brought back.
class SystemTray final
{
public:
    SystemTray() = delete;

    static bool isAvailable();
    // Forces the answer; std::nullopt asks the desktop again. Tests only: offscreen has no tray.
    static void setAvailableForTest(std::optional<bool> available);
};
