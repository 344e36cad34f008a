#pragma once

#include <QWidget>

// The profile editor "Twoje dane": the user, the pharmacy and its opening hours.
class UserSettingsForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserSettingsForm)

public:
    explicit UserSettingsForm(QWidget* parent = nullptr);
    ~UserSettingsForm() override;
};
