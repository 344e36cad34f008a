#include "usersettingsform.h"

#include <QJsonObject>
#include <QSettings>
#include <QSignalBlocker>

#include "services/apiurls.h"

#include "ui_registrationform.h"

namespace
{
QJsonObject storedObject(const char* key)
{
    return QJsonDocument::fromJson(QSettings().value(QLatin1String(key)).toString().toUtf8()).object();
}

QString textOf(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}
} // namespace

UserSettingsForm::UserSettingsForm(QWidget* parent)
    // A window of its own even with the main window as parent.
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , m_ui(std::make_unique<Ui::RegistrationForm>())
    , m_account(this, m_ui.get())
{
    m_ui->setupUi(this);
    connect(&m_userUpdate, &QtHttpGet::result, this, &UserSettingsForm::onUserResult);
    connect(&m_pharmacyUpdate, &QtHttpGet::result, this, &UserSettingsForm::onPharmacyResult);
    m_account.connectFieldRules();

    m_ui->FinnishButton->hide();
    m_ui->PrevButton->hide();
    // The form leaves the pharmacy page current, so this runs the stage-bar slot for the first stage.
    m_ui->tabWidget->setCurrentIndex(0);
    m_ui->stage_4->hide();
    m_ui->stage4->hide();
    m_ui->stage3->setStyleSheet(QString::fromLatin1(AccountForm::openEndStyle));
    m_ui->Rejestracja->setText(QStringLiteral("Twoje dane"));
    m_ui->FinnishButton->setText(QStringLiteral("Zapisz"));
    loadFromSettings();
    m_account.setEmailValidator();
}

UserSettingsForm::~UserSettingsForm() = default;

void UserSettingsForm::on_NextButton_clicked()
{
    if (!validateStage()) {
        m_account.showMissingDataWarning();
        return;
    }
    if (m_stage < lastStage) {
        setStage(m_stage + 1);
    }
}

void UserSettingsForm::on_tabWidget_currentChanged(int)
{
    m_account.paintStageBar(m_stage, lastStage);
}

void UserSettingsForm::on_PrevButton_clicked()
{
    if (m_stage == 0) {
        return;
    }
    --m_stage;
    m_account.clearMarks(m_stage);
    m_ui->tabWidget->setCurrentIndex(m_stage);
}

void UserSettingsForm::on_FinnishButton_clicked()
{
    if (!validateStage()) {
        return;
    }
    AccountForm::sendWithCopy(m_userUpdate, ApiUrls::instance().updateUserAdditionalUrl,
                              QStringLiteral("user_info_json"), userJson().object());
}

void UserSettingsForm::onUserResult(QNetworkReply* reply)
{
    if (!AccountForm::isAccepted(reply, this)) {
        return;
    }
    // Read only now, so that the pharmacy copy holds what the fields hold when it is sent.
    AccountForm::sendWithCopy(m_pharmacyUpdate, ApiUrls::instance().updateUserPharmacyUrl,
                              QStringLiteral("pharmacy_info_json"), pharmacyJson().object());
}

void UserSettingsForm::onPharmacyResult(QNetworkReply* reply)
{
    if (AccountForm::isAccepted(reply, this)) {
        close();
    }
}

void UserSettingsForm::on_userButton_clicked()
{
    setStage(0);
}

void UserSettingsForm::on_pharmacyButton_clicked()
{
    jumpTo(1);
}

void UserSettingsForm::on_hoursButton_clicked()
{
    jumpTo(2);
}

bool UserSettingsForm::validateStage() const
{
    return m_account.validateStage(m_stage);
}

void UserSettingsForm::jumpTo(int target)
{
    if (m_stage < target && !validateStage()) {
        m_account.showMissingDataWarning();
        return;
    }
    setStage(target);
}

void UserSettingsForm::setStage(int stage)
{
    m_stage = stage;
    m_ui->tabWidget->setCurrentIndex(stage);
}

void UserSettingsForm::loadFromSettings()
{
    // A complete Zip moves the focus on to Zip2, which would empty the loaded Zip2 as soon as it is shown.
    const QSignalBlocker blockZip(m_ui->Zip);

    const QJsonObject user = storedObject("user_info_json");
    m_ui->Name->setText(textOf(user, "name"));
    m_ui->Surname->setText(textOf(user, "surname"));
    m_ui->Login->setText(textOf(user, "login"));

    const QJsonObject pharmacy = storedObject("pharmacy_info_json");
    m_ui->PharmacyName->setText(textOf(pharmacy, "name"));
    m_ui->Street->setText(textOf(pharmacy, "street"));
    m_ui->City->setText(textOf(pharmacy, "city"));
    // Split by position, so that a code missing its first part does not move the second part into Zip.
    const QString zip = textOf(pharmacy, "zip");
    const int dash = zip.indexOf(QLatin1Char('-'));
    m_ui->Zip->setText(dash < 0 ? zip : zip.left(dash));
    m_ui->Zip2->setText(dash < 0 ? QString() : zip.mid(dash + 1));
    m_ui->Phone->setText(textOf(pharmacy, "phone"));
    m_ui->Email->setText(textOf(pharmacy, "email"));
    m_ui->Www->setText(textOf(pharmacy, "www"));
    setOpenHours(pharmacy.value(QLatin1String("open_hours")).toArray());
}

void UserSettingsForm::setOpenHours(const QJsonArray& hours)
{
    // The position alone decides the day; "type_id" is not read.
    const auto days = m_account.hourFields();
    for (int day = 0; day < days.size(); ++day) {
        const QJsonObject entry = hours.at(day).toObject();
        days.at(day).first->setText(textOf(entry, "start_hour"));
        days.at(day).second->setText(textOf(entry, "end_hour"));
    }
}

QJsonDocument UserSettingsForm::userJson() const
{
    return QJsonDocument(m_account.userObject());
}

QJsonDocument UserSettingsForm::pharmacyJson() const
{
    return QJsonDocument(m_account.pharmacyObject(-1));
}
