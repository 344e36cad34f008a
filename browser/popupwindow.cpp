#include "popupwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace
{
constexpr int scannedDrugTop = 9;
constexpr int decisionStep = 85;
constexpr int decisionBottomGap = 20;

int rightColumnX(const QRect& screen)
{
    return screen.left() + (screen.right() - screen.left()) - 336;
}
} // namespace

int PopupWindow::s_hideTimeoutMs = PopupWindow::defaultHideTimeoutMs;

void PopupWindow::makePopup(QWidget* window)
{
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The pharmacist keeps typing in the program in front while a pop-up is up.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_TranslucentBackground);
}

QRect PopupWindow::screenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QPoint PopupWindow::scannedDrugPosition(const QRect& screen)
{
    return QPoint(rightColumnX(screen), screen.top() + scannedDrugTop);
}

QPoint PopupWindow::decisionPosition(const QRect& screen, int place)
{
    const int height = screen.bottom() - screen.top() + 1;
    return QPoint(rightColumnX(screen), screen.top() + height - decisionStep * place - decisionBottomGap);
}

int PopupWindow::hideTimeoutMs()
{
    return s_hideTimeoutMs;
}

void PopupWindow::setHideTimeoutForTest(int ms)
{
    s_hideTimeoutMs = ms < 0 ? defaultHideTimeoutMs : ms;
}
