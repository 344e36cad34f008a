#include "shortcutsettingswindow.h"

ShortcutSettingsWindow::ShortcutSettingsWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ShortcutSettingsWindow"));
    setWindowTitle(QStringLiteral("Skróty klawiaturowe"));
    resize(443, 549);
}

ShortcutSettingsWindow::~ShortcutSettingsWindow() = default;
