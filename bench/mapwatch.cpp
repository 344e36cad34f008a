#include "mapwatch.h"

#include <chrono>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

namespace
{
// A window may be gone before its title is read; Xlib's own handler would end the bench for that.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

QString titleOf(Display* display, Window window)
{
    XTextProperty property;
    QString title;
    if (XGetWMName(display, window, &property) && property.value) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(property.value), static_cast<int>(property.nitems));
        XFree(property.value);
    }
    return title;
}
} // namespace

MapWatch::MapWatch(const QString& display)
    : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
{
    if (m_display) {
        XSetErrorHandler(ignoreError);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }
}

MapWatch::~MapWatch()
{
    if (m_display) {
        XCloseDisplay(m_display);
    }
}

bool MapWatch::isOpen() const
{
    return m_display != nullptr;
}

void MapWatch::drain()
{
    XSync(m_display, False);
    XEvent event;
    while (XPending(m_display) > 0) {
        XNextEvent(m_display, &event);
    }
}

bool MapWatch::waitForMapped(const QString& title, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            // Without a window manager the program's top-level windows are children of the root itself.
            if (event.type == MapNotify && titleOf(m_display, event.xmap.window) == title) {
                return true;
            }
        }
        pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        poll(&descriptor, 1, static_cast<int>(left > 0 ? left : 1));
    }
    return false;
}
