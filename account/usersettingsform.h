#pragma once

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>

#include "account/accountform.h"
#include "utils/qthttpget.h"

class QNetworkReply;

namespace Ui
{
class RegistrationForm;
}

// The profile editor "Twoje dane": the stored user, pharmacy and opening hours on three stages of the account
// form. "Zapisz" sends the user update and, once that is accepted, the pharmacy update; the editor closes when
// the pharmacy update is accepted.
class UserSettingsForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserSettingsForm)

public:
    explicit UserSettingsForm(QWidget* parent = nullptr);
    ~UserSettingsForm() override;

private slots:
    void on_NextButton_clicked();
    void on_tabWidget_currentChanged(int index);
    void on_PrevButton_clicked();
    void on_FinnishButton_clicked();
    void onUserResult(QNetworkReply* reply);
    void onPharmacyResult(QNetworkReply* reply);
    void on_userButton_clicked();
    void on_pharmacyButton_clicked();
    void on_hoursButton_clicked();

private:
    static constexpr int lastStage = 2;

    bool validateStage() const;
    // Forward jumps test only the stage being left.
    void jumpTo(int target);
    void setStage(int stage);
    void loadFromSettings();
    void setOpenHours(const QJsonArray& hours);
    QJsonDocument userJson() const;
    QJsonDocument pharmacyJson() const;

    std::unique_ptr<Ui::RegistrationForm> m_ui;
    AccountForm m_account;
    QtHttpGet m_userUpdate;
    QtHttpGet m_pharmacyUpdate;
    int m_stage = 0;
};
