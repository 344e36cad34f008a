#include "accountform.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkReply>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSettings>

#include "services/serviceanswer.h"
#include "utils/appsettings.h"
#include "utils/qthttpget.h"

#include "ui_registrationform.h"

const char* const AccountForm::reachedButtonStyle =
    "QPushButton{border-top-left-radius: 15px; border-bottom-left-radius: 15px; background-color: #e3502a; color: "
    "white; outline: none;}";
const char* const AccountForm::openButtonStyle =
    "QPushButton{border-top-left-radius: 15px; border-bottom-left-radius: 15px; background-color: lightgray; color: "
    "black; outline: none;}";
const char* const AccountForm::reachedFrameStyle = "QFrame{background-color: #e3502a;}";
const char* const AccountForm::openFrameStyle = "QFrame{background-color: lightgray;}";
const char* const AccountForm::reachedEndStyle =
    "QFrame{border-top-right-radius: 15px;border-bottom-right-radius: 15px;background-color: #e3502a;}";
const char* const AccountForm::openEndStyle =
    "QFrame{border-top-right-radius: 15px;border-bottom-right-radius: 15px;background-color: lightgray;}";
const char* const AccountForm::missingStyle = "background-color: red;";
const char* const AccountForm::consentMissingStyle =
    "QCheckBox::indicator:unchecked{background-color: rgb(255, 0, 0); subcontrol-position: left top;} "
    "QCheckBox::indicator{subcontrol-position: left top;} QCheckBox {outline: none;}";

QString AccountForm::Answer::status() const
{
    return object.value(QStringLiteral("status")).toString();
}

QString AccountForm::Answer::message() const
{
    return object.value(QStringLiteral("message")).toString();
}

bool AccountForm::Answer::accepted() const
{
    return status() == QLatin1String("success");
}

AccountForm::AccountForm(QWidget* owner, Ui::RegistrationForm* ui)
    : m_owner(owner)
    , m_ui(ui)
{
}

QList<QLineEdit*> AccountForm::requiredFields(int stage) const
{
    switch (stage) {
    case 0:
        return {m_ui->Name, m_ui->Surname, m_ui->Login};
    case 1:
        return {m_ui->City, m_ui->PharmacyName, m_ui->Street, m_ui->Zip, m_ui->Zip2};
    default:
        return {};
    }
}

bool AccountForm::validateStage(int stage) const
{
    const QList<QLineEdit*> fields = requiredFields(stage);
    const bool complete =
        std::all_of(fields.cbegin(), fields.cend(), [](const QLineEdit* field) { return !field->text().isEmpty(); });
    if (complete) {
        return true;
    }
    for (QLineEdit* field : fields) {
        field->setStyleSheet(field->text().isEmpty() ? QString::fromLatin1(missingStyle) : QString());
    }
    return false;
}

void AccountForm::clearMarks(int stage) const
{
    for (QLineEdit* field : requiredFields(stage)) {
        field->setStyleSheet(QString());
    }
}

void AccountForm::paintStageBar(int stage, int lastStage) const
{
    QPushButton* const buttons[] = {m_ui->pharmacyButton, m_ui->hoursButton, m_ui->registerButton};
    QFrame* const frames[] = {m_ui->stage2, m_ui->stage3, m_ui->stage4};
    for (int step = 1; step <= lastStage && step <= 3; ++step) {
        const bool reached = step <= stage;
        buttons[step - 1]->setStyleSheet(QString::fromLatin1(reached ? reachedButtonStyle : openButtonStyle));
        const char* frameStyle = step == lastStage ? (reached ? reachedEndStyle : openEndStyle)
                                                   : (reached ? reachedFrameStyle : openFrameStyle);
        frames[step - 1]->setStyleSheet(QString::fromLatin1(frameStyle));
    }
    m_ui->NextButton->setVisible(stage < lastStage);
    m_ui->FinnishButton->setVisible(stage == lastStage);
    clearMarks(stage);
}

void AccountForm::showMissingDataWarning() const
{
    QMessageBox::warning(m_owner, QStringLiteral("Brakujące dane!"),
                         QStringLiteral("Proszę uzupełnić brakujące dane!"));
}

void AccountForm::setEmailValidator() const
{
    setEmailValidator(m_ui->Email, m_owner);
}

void AccountForm::setEmailValidator(QLineEdit* field, QObject* parent)
{
    const QRegExp address(QStringLiteral("([\\w-+]+(?:\\.[\\w-+]+)*@(?:[\\w-]+\\.)+[a-zA-Z]{2,7})"), Qt::CaseSensitive);
    field->setValidator(new QRegExpValidator(address, parent));
}

void AccountForm::connectFieldRules() const
{
    // Each rule has the field it acts on as its context, so none runs once that field is gone, not even while
    // the owner deletes its children one by one.
    for (QLineEdit* field : {static_cast<QLineEdit*>(m_ui->Phone), static_cast<QLineEdit*>(m_ui->Zip),
                             static_cast<QLineEdit*>(m_ui->Zip2)}) {
        QObject::connect(field, &QLineEdit::cursorPositionChanged, field,
                         [field](int, int position) { keepCursorInText(field, position); });
    }
    QLineEdit* zip = m_ui->Zip;
    QLineEdit* zip2 = m_ui->Zip2;
    QObject::connect(zip, &QLineEdit::textChanged, zip2, [zip, zip2](const QString&) {
        if (zip->hasAcceptableInput()) {
            zip2->setFocus(Qt::OtherFocusReason);
        }
    });
}

void AccountForm::keepCursorInText(QLineEdit* field, int position)
{
    const int length = field->text().length();
    if (length == 0 && position != 0) {
        field->setCursorPosition(0);
    } else if (position > length) {
        field->setCursorPosition(length);
    }
}

QList<QPair<QLineEdit*, QLineEdit*>> AccountForm::hourFields() const
{
    return {{m_ui->PonOpen, m_ui->PonClose}, {m_ui->WtOpen, m_ui->WtClose}, {m_ui->SrOpen, m_ui->SrClose},
            {m_ui->CzwOpen, m_ui->CzwClose}, {m_ui->PtOpen, m_ui->PtClose}, {m_ui->SoOpen, m_ui->SoClose},
            {m_ui->NdOpen, m_ui->NdClose}};
}

QJsonObject AccountForm::userObject() const
{
    return QJsonObject{{QStringLiteral("app_key"), AppSettings::appKey()},
                       {QStringLiteral("login"), m_ui->Login->text()},
                       {QStringLiteral("name"), m_ui->Name->text()},
                       {QStringLiteral("surname"), m_ui->Surname->text()}};
}

QJsonObject AccountForm::pharmacyObject(int pharmacyId) const
{
    QJsonObject pharmacy{{QStringLiteral("app_key"), AppSettings::appKey()},
                         {QStringLiteral("city"), m_ui->City->text()},
                         {QStringLiteral("email"), m_ui->Email->text()},
                         {QStringLiteral("name"), m_ui->PharmacyName->text()},
                         {QStringLiteral("open_hours"), openHoursArray()},
                         {QStringLiteral("phone"), m_ui->Phone->text()},
                         {QStringLiteral("street"), m_ui->Street->text()},
                         {QStringLiteral("www"), m_ui->Www->text()},
                         {QStringLiteral("zip"), m_ui->Zip->text() + QLatin1Char('-') + m_ui->Zip2->text()}};
    if (pharmacyId != -1) {
        pharmacy.insert(QStringLiteral("nw_pharmacy_id"), pharmacyId);
    }
    return pharmacy;
}

QJsonArray AccountForm::openHoursArray() const
{
    QJsonArray hours;
    int typeId = 1;
    for (const auto& day : hourFields()) {
        hours.append(openHoursEntry(typeId++, day.first->text(), day.second->text()));
    }
    return hours;
}

QJsonObject AccountForm::openHoursEntry(int typeId, const QString& startHour, const QString& endHour)
{
    return QJsonObject{{QStringLiteral("end_hour"), endHour},
                       {QStringLiteral("start_hour"), startHour},
                       {QStringLiteral("type_id"), QString::number(typeId)}};
}

QByteArray AccountForm::compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void AccountForm::logBody(const char* label, const QJsonObject& object)
{
    qDebug().noquote() << label << object.keys().join(QLatin1Char(','));
}

void AccountForm::storeSetting(const QString& key, const QVariant& value)
{
    // Restricted before the write as well, so that the new values never sit in a file others may read.
    restrictSettingsFile();
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
    restrictSettingsFile();
}

void AccountForm::restrictSettingsFile()
{
    const QString fileName = QSettings().fileName();
    // On Windows the settings are a registry path, no file.
    if (QFileInfo(fileName).isFile()) {
        QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

AccountForm::Answer AccountForm::readAnswer(QNetworkReply* reply)
{
    Answer answer;
    if (reply->error() != QNetworkReply::NoError) {
        return answer;
    }
    answer.delivered = true;
    // Read where the reply stands: it is sequential, and a finished reply has nothing before its body.
    const QByteArray body = reply->readAll();
    answer.text = ServiceAnswer::text(body);
    answer.object = QJsonDocument::fromJson(ServiceAnswer::textBytes(body)).object();
    qDebug("Response: %d bytes, %s", int(body.size()), answer.accepted() ? "accepted" : "not accepted");
    return answer;
}

bool AccountForm::isAccepted(QNetworkReply* reply, QWidget* boxParent)
{
    const Answer answer = readAnswer(reply);
    if (!answer.delivered) {
        return false;
    }
    if (!answer.accepted()) {
        showMessage(boxParent, answer.message());
        return false;
    }
    return true;
}

void AccountForm::showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void AccountForm::sendWithCopy(QtHttpGet& client, const QString& url, const QString& key, const QJsonObject& body)
{
    const QByteArray bytes = compact(body);
    storeSetting(key, QString::fromUtf8(bytes));
    client.post(url, bytes);
}
