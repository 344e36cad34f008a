#include "shortcutsettingswindow.h"

ShortcutSettingsWindow::ShortcutSettingsWindow(QWidget* parent)
    : QWidget(parent)
{
}

ShortcutSettingsWindow::~ShortcutSettingsWindow() = default;
