#include "usersettingsform.h"

UserSettingsForm::UserSettingsForm(QWidget* parent)
    // A window of its own even with the main window as parent.
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
}

UserSettingsForm::~UserSettingsForm() = default;
