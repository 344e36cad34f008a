#include "popupwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

int PopupWindow::rightColumnX()
{
    const QRect screen = screenGeometry();
    return screen.left() + (screen.right() - screen.left()) - 336;
}

int PopupWindow::hideTimeoutMs()
{
    return s_hideTimeoutMs;
}

void PopupWindow::setHideTimeoutForTest(int ms)
{
    s_hideTimeoutMs = ms < 0 ? defaultHideTimeoutMs : ms;
}
