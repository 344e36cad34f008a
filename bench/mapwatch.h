#pragma once

#include <QString>

struct _XDisplay;

// Hears the top-level windows mapped on an X display, as a pharmacist sees them appear.
class MapWatch final
{
public:
    explicit MapWatch(const QString& display);
    ~MapWatch();
    Q_DISABLE_COPY_MOVE(MapWatch)

    bool isOpen() const;
    // Forgets the maps heard so far.
    void drain();
    // Waits until a top-level window with this title is mapped; false after `timeoutMs`.
    bool waitForMapped(const QString& title, int timeoutMs);

private:
    _XDisplay* m_display = nullptr;
};
