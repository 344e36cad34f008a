#include "registrationwizardfixture.h"

#include <QCheckBox>

#include "messageboxanswerer.h"
#include "utils/windowsversion.h"

RegistrationWizardFixture::RegistrationWizardFixture()
{
    WindowsVersion::setProviderForTest([] { return 0x00c0; });
}

RegistrationWizardFixture::~RegistrationWizardFixture()
{
    WindowsVersion::setProviderForTest(nullptr);
}

void RegistrationWizardFixture::reach(int stage)
{
    driver.fillUser();
    const QString buttons[] = {"userButton", "pharmacyButton", "hoursButton", "registerButton"};
    driver.click(buttons[stage]);
}

void RegistrationWizardFixture::fillAll()
{
    driver.fillUser();
    driver.fillPharmacy();
    driver.checkBox("Agreement2")->setChecked(false);
    driver.click("registerButton");
}

QStringList RegistrationWizardFixture::press(const QString& button)
{
    MessageBoxAnswerer answerer("OK");
    driver.click(button);
    return answerer.answered() ? QStringList{answerer.boxTitle(), answerer.boxText()} : QStringList();
}
