#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// What the scanned-drug pop-up and the inspectorate pop-ups share: frameless windows on top of all others that
// never take the focus, placed on the primary screen, hiding themselves after a time-out.
class PopupWindow final
{
public:
    PopupWindow() = delete;

    static constexpr int defaultHideTimeoutMs = 10000;

    static void makePopup(QWidget* window);
    // The primary screen's geometry; its origin need not be 0,0 on a desktop of several screens.
    static QRect screenGeometry();
    // Both kinds stand 337 pixels in from the screen's right edge: the scanned drug near the top, the decisions
    // stacked upwards from the bottom, place 1 lowest.
    static QPoint scannedDrugPosition(const QRect& screen);
    static QPoint decisionPosition(const QRect& screen, int place);

    static int hideTimeoutMs();
    // Applies to every timer started from now on; tests only. A value below 0 restores the normal time-out.
    static void setHideTimeoutForTest(int ms);

private:
    static int s_hideTimeoutMs;
};
