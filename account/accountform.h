#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QLineEdit;
class QNetworkReply;
class QtHttpGet;
class QWidget;

namespace Ui
{
class RegistrationForm;
}

// What the registration wizard, the profile editor and the pharmacy chooser share: the stage bar and the field
// marks of the account form, its checks, the rules of its masked fields, the account JSON, the settings copies and
// the reading of the desktop API's answers. It holds no widget of its own; the owner keeps the form.
class AccountForm final
{
public:
    // Style sheets of the stage bar and of the marks.
    static const char* const reachedButtonStyle;
    static const char* const openButtonStyle;
    static const char* const reachedFrameStyle;
    static const char* const openFrameStyle;
    static const char* const reachedEndStyle;
    static const char* const openEndStyle;
    static const char* const missingStyle;
    static const char* const consentMissingStyle;

    // One answer of the desktop API to an account request.
    struct Answer
    {
        // False when the transfer failed: the client has reported it and the receiver does nothing more.
        bool delivered = false;
        QString text;       // the whole reply text, up to a first zero byte
        QJsonObject object; // empty when the text is no JSON object
        QString status() const;
        QString message() const;
        // "status" is exactly "success".
        bool accepted() const;
    };

    // The owner parents the boxes and the e-mail validator; both it and the form outlive this object.
    AccountForm(QWidget* owner, Ui::RegistrationForm* ui);

    // The fields a stage requires, in the order they are checked; none for the hours and consents.
    QList<QLineEdit*> requiredFields(int stage) const;
    // Only emptiness counts. When a field is missing, every required field of the stage is marked or unmarked.
    bool validateStage(int stage) const;
    void clearMarks(int stage) const;
    // Repaints the bar for the stage (the bar ends at lastStage), shows "Dalej" or "Zapisz" and removes the marks
    // of the stage entered. The first step keeps the form's own style.
    void paintStageBar(int stage, int lastStage) const;
    void showMissingDataWarning() const;
    void setEmailValidator() const;
    // The same rule on any field, for the pharmacy chooser's own e-mail field.
    static void setEmailValidator(QLineEdit* field, QObject* parent);
    // Cursor of Phone, Zip and Zip2 kept within what is typed, and a complete Zip moving on to Zip2. Values
    // loaded into Zip from code move the focus as well: block Zip's signals while loading.
    void connectFieldRules() const;
    static void keepCursorInText(QLineEdit* field, int position);

    // Monday to Sunday: the opening and the closing field of each day.
    QList<QPair<QLineEdit*, QLineEdit*>> hourFields() const;

    // The account objects, read from the form as they stand; "app_key" is the stored key.
    QJsonObject userObject() const;
    // "nw_pharmacy_id" is added when the id is not -1.
    QJsonObject pharmacyObject(int pharmacyId) const;
    QJsonArray openHoursArray() const;
    static QJsonObject openHoursEntry(int typeId, const QString& startHour, const QString& endHour);

    // Compact, keys ascending, UTF-8 unescaped.
    static QByteArray compact(const QJsonObject& object);
    // The log names the keys of a body only: the values are personal data.
    static void logBody(const char* label, const QJsonObject& object);

    // Written and synced before the request that carries it. The settings file then holds personal data and the
    // installation key, so it is kept readable by its owner only.
    static void storeSetting(const QString& key, const QVariant& value);
    static void restrictSettingsFile();

    // Logs only the size of the answer and whether it was accepted, never its text.
    static Answer readAnswer(QNetworkReply* reply);
    // Whether the answer went through and was accepted. A failed transfer is left to the client's report; a refused
    // answer shows the service's "message" in a box over boxParent.
    static bool isAccepted(QNetworkReply* reply, QWidget* boxParent);
    // An information box with an empty title; the service's text is shown as plain text, never as links.
    static void showMessage(QWidget* parent, const QString& text);
    // The copy under `key` holds the very bytes that are posted, and is written before they go out.
    static void sendWithCopy(QtHttpGet& client, const QString& url, const QString& key, const QJsonObject& body);

private:
    QWidget* m_owner = nullptr;
    Ui::RegistrationForm* m_ui = nullptr;
};
