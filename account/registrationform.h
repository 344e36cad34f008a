#pragma once

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QWidget>

#include "account/accountform.h"
#include "utils/qthttpget.h"

class QNetworkReply;

namespace Ui
{
class RegistrationForm;
}

// The registration wizard: user, pharmacy, opening hours and consents on four stages. "Zapisz" registers the
// installation and sends the user, the pharmacy and the consents one after the other, keeping copies in the
// settings. Closing only hides it: its requests run on, so its owner keeps it until the program ends.
class RegistrationForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RegistrationForm)

public:
    explicit RegistrationForm(QWidget* parent = nullptr);
    ~RegistrationForm() override;

    // The system kind sent at registration for a value of WindowsVersion::current().
    static QString windowsVersionName(int windowsVersion);

private slots:
    void on_NextButton_clicked();
    void on_tabWidget_currentChanged(int index);
    void on_PrevButton_clicked();
    void on_FinnishButton_clicked();
    void onRegisterResult(QNetworkReply* reply);
    void onAdditionalResult(QNetworkReply* reply);
    void onPharmacyResult(QNetworkReply* reply);
    void onLoginVerifyResult(QNetworkReply* reply);
    void onAgreementsResult(QNetworkReply* reply);
    void on_userButton_clicked();
    void on_pharmacyButton_clicked();
    void on_hoursButton_clicked();
    void on_registerButton_clicked();

private:
    static constexpr int lastStage = 3;

    void setStage(int stage);
    // Forward jumps test only the stage being left; backward ones nothing.
    void jumpTo(int target);
    bool validateStage() const;
    void goNext();
    void setEmailValidator();
    static QString windowsVersionName();

    void registerInstallation();
    void sendUserInfo();
    QJsonDocument pharmacyJson(int pharmacyId) const;
    QJsonArray openHoursJson() const;
    void sendPharmacyInfo();
    void sendAgreements();

    std::unique_ptr<Ui::RegistrationForm> m_ui;
    int m_stage = 0;
    QtHttpGet m_loginCheck;
    QtHttpGet m_newUser;
    QtHttpGet m_userData;
    QtHttpGet m_pharmacy;
    QtHttpGet m_agreements;
    AccountForm m_form;
    // Kept here until the service has accepted it: a key stored before would replace the registered one even
    // when this registration fails.
    QString m_newKey;
};
