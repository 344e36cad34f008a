#include "registrationform.h"

#include <QJsonObject>
#include <QUuid>

#include "app/mainwindow.h"
#include "services/apiurls.h"
#include "utils/appidentity.h"
#include "utils/appsettings.h"
#include "utils/windowsversion.h"

#include "ui_registrationform.h"

RegistrationForm::RegistrationForm(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::RegistrationForm>())
    , m_form(this, m_ui.get())
{
    m_ui->setupUi(this);
    // A window of its own even with the main window as parent.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    m_ui->FinnishButton->hide();
    m_ui->PrevButton->hide();
    // The form leaves its second page selected, so this runs the bar for the first stage.
    m_ui->tabWidget->setCurrentIndex(0);
    setEmailValidator();

    connect(&m_loginCheck, &QtHttpGet::result, this, &RegistrationForm::onLoginVerifyResult);
    connect(&m_newUser, &QtHttpGet::result, this, &RegistrationForm::onRegisterResult);
    connect(&m_userData, &QtHttpGet::result, this, &RegistrationForm::onAdditionalResult);
    connect(&m_pharmacy, &QtHttpGet::result, this, &RegistrationForm::onPharmacyResult);
    connect(&m_agreements, &QtHttpGet::result, this, &RegistrationForm::onAgreementsResult);
    m_form.connectFieldRules();
}

RegistrationForm::~RegistrationForm() = default;

QString RegistrationForm::windowsVersionName(int windowsVersion)
{
    switch (windowsVersion) {
    case 0x0010:
        return QStringLiteral("Windows NT");
    case 0x0020:
        return QStringLiteral("Windows 2000");
    case 0x0030:
        return QStringLiteral("Windows XP");
    case 0x0040:
        return QStringLiteral("Windows XP Professional x64 Edition");
    case 0x0080:
        return QStringLiteral("Windows Vista");
    case 0x0090:
        return QStringLiteral("Windows 7");
    case 0x00a0:
        return QStringLiteral("Windows 8");
    case 0x00b0:
        return QStringLiteral("Windows 8.1");
    case 0x00c0:
        return QStringLiteral("Windows 10");
    default:
        return QStringLiteral("Nierozpoznany");
    }
}

QString RegistrationForm::windowsVersionName()
{
    return windowsVersionName(WindowsVersion::current());
}

void RegistrationForm::setStage(int stage)
{
    m_stage = stage;
    m_ui->tabWidget->setCurrentIndex(stage);
}

bool RegistrationForm::validateStage() const
{
    return m_form.validateStage(m_stage);
}

void RegistrationForm::setEmailValidator()
{
    m_form.setEmailValidator();
}

void RegistrationForm::on_tabWidget_currentChanged(int)
{
    // The stage decides, not the page: both change together.
    m_form.paintStageBar(m_stage, lastStage);
}

void RegistrationForm::on_NextButton_clicked()
{
    goNext();
}

void RegistrationForm::goNext()
{
    if (!validateStage()) {
        m_form.showMissingDataWarning();
        return;
    }
    if (m_stage == 1 || m_stage == 2) {
        setStage(m_stage + 1);
    } else if (m_stage == 0) {
        // The stage moves on only when the service answers that the login is free.
        const QJsonObject body{{QStringLiteral("login"), m_ui->Login->text()}};
        AccountForm::logBody("json", body);
        m_loginCheck.post(ApiUrls::instance().isLoginAvailableUrl, AccountForm::compact(body));
    }
}

void RegistrationForm::onLoginVerifyResult(QNetworkReply* reply)
{
    const AccountForm::Answer answer = AccountForm::readAnswer(reply);
    if (!answer.delivered) {
        return;
    }
    if (!answer.accepted()) {
        AccountForm::showMessage(this, answer.message() + answer.text);
        return;
    }
    // Only the text "false" means taken: a JSON false or a missing key lets the pharmacist go on.
    if (answer.object.value(QStringLiteral("is_available")).toString() == QLatin1String("false")) {
        AccountForm::showMessage(this, QStringLiteral("Podany login jest juz zajęty!"));
        return;
    }
    // From wherever the wizard is by now; the pharmacist may have moved on with the stage buttons.
    if (m_stage < lastStage) {
        setStage(m_stage + 1);
    }
}

void RegistrationForm::on_PrevButton_clicked()
{
    if (m_stage == 0) {
        return;
    }
    --m_stage;
    m_form.clearMarks(m_stage);
    m_ui->tabWidget->setCurrentIndex(m_stage);
}

void RegistrationForm::jumpTo(int target)
{
    if (m_stage < target && !validateStage()) {
        m_form.showMissingDataWarning();
        return;
    }
    setStage(target);
}

void RegistrationForm::on_userButton_clicked()
{
    setStage(0);
}

void RegistrationForm::on_pharmacyButton_clicked()
{
    jumpTo(1);
}

void RegistrationForm::on_hoursButton_clicked()
{
    jumpTo(2);
}

void RegistrationForm::on_registerButton_clicked()
{
    jumpTo(3);
}

void RegistrationForm::on_FinnishButton_clicked()
{
    if (!m_ui->Agreement1->isChecked()) {
        m_ui->Agreement1->setStyleSheet(QString::fromLatin1(AccountForm::consentMissingStyle));
        m_form.showMissingDataWarning();
        return;
    }
    registerInstallation();
    m_ui->Agreement1->setStyleSheet(QString());
    if (MainWindow* mainWindow = MainWindow::instance()) {
        mainWindow->display();
    }
    // Only hidden: the chain goes on, and its boxes open with the hidden wizard as parent.
    close();
}

void RegistrationForm::registerInstallation()
{
    m_newKey = QUuid::createUuid().toString();
    const QString systemKind = windowsVersionName();
    const QString version = QString::fromLatin1(AppIdentity::applicationVersion);
    qDebug().noquote() << "SysVersion" << systemKind;
    qDebug().noquote() << "appVersion" << version;
    const QJsonObject body{{QStringLiteral("app_key"), m_newKey},
                           {QStringLiteral("app_version"), version},
                           {QStringLiteral("system_kind"), systemKind}};
    m_newUser.post(ApiUrls::instance().newUserUrl, AccountForm::compact(body));
}

void RegistrationForm::onRegisterResult(QNetworkReply* reply)
{
    if (!AccountForm::isAccepted(reply, this)) {
        return;
    }
    // The key the service now knows; every later request and report carries it.
    AccountForm::storeSetting(QStringLiteral("app_key"), m_newKey);
    AccountForm::storeSetting(QStringLiteral("seen_RODO_info"), true);
    sendUserInfo();
}

void RegistrationForm::sendUserInfo()
{
    AccountForm::storeSetting(QStringLiteral("registered_user_info"), true);
    AccountForm::sendWithCopy(m_userData, ApiUrls::instance().userAdditionalUrl, QStringLiteral("user_info_json"),
                              m_form.userObject());
}

void RegistrationForm::onAdditionalResult(QNetworkReply* reply)
{
    if (AccountForm::isAccepted(reply, this)) {
        sendPharmacyInfo();
    }
}

QJsonDocument RegistrationForm::pharmacyJson(int pharmacyId) const
{
    return QJsonDocument(m_form.pharmacyObject(pharmacyId));
}

QJsonArray RegistrationForm::openHoursJson() const
{
    return m_form.openHoursArray();
}

void RegistrationForm::sendPharmacyInfo()
{
    AccountForm::sendWithCopy(m_pharmacy, ApiUrls::instance().userPharmacyUrl, QStringLiteral("pharmacy_info_json"),
                              m_form.pharmacyObject(-1));
}

void RegistrationForm::onPharmacyResult(QNetworkReply* reply)
{
    if (AccountForm::isAccepted(reply, this)) {
        sendAgreements();
    }
}

void RegistrationForm::sendAgreements()
{
    const QJsonObject consents{{QStringLiteral("agree1"), m_ui->Agreement1->isChecked() ? 1 : 0},
                               {QStringLiteral("agree2"), m_ui->Agreement2->isChecked() ? 1 : 0},
                               {QStringLiteral("app_key"), AppSettings::appKey()}};
    AccountForm::sendWithCopy(m_agreements, ApiUrls::instance().userAgreementUrl,
                              QStringLiteral("agreements_info_json"), consents);
}

void RegistrationForm::onAgreementsResult(QNetworkReply* reply)
{
    // The last step: an accepted answer ends the chain.
    AccountForm::isAccepted(reply, this);
}
