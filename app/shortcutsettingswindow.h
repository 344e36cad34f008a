#pragma once

#include <QWidget>

// Where the pharmacist binds a key chord to each description section.
class ShortcutSettingsWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutSettingsWindow)

public:
    explicit ShortcutSettingsWindow(QWidget* parent = nullptr);
    ~ShortcutSettingsWindow() override;
};
