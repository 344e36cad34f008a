#pragma once

#include <QStringList>

#include "account/registrationform.h"
#include "accountformdriver.h"
#include "accountservice.h"

// A registration wizard over the fake account service, with a fixed system kind ("Windows 10") while it lives.
struct RegistrationWizardFixture
{
    RegistrationWizardFixture();
    ~RegistrationWizardFixture();
    Q_DISABLE_COPY_MOVE(RegistrationWizardFixture)

    // Reaches a stage with the stage buttons, which test only the user page; the user fields stay filled.
    void reach(int stage);
    // Every page filled, the second consent cleared, on the consents page.
    void fillAll();
    // Presses a button and answers a box that it opens; returns the box's title and text, or nothing.
    QStringList press(const QString& button);

    AccountService service;
    RegistrationForm form;
    AccountFormDriver driver{&form};
};
