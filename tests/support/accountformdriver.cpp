#include "accountformdriver.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "account/accountform.h"

const QString AccountFormDriver::name = QStringLiteral("Łukasz");
const QString AccountFormDriver::surname = QStringLiteral("Żółkiewski");
const QString AccountFormDriver::login = QStringLiteral("lukasz.z");
const QString AccountFormDriver::pharmacyName = QStringLiteral("Apteka \"Pod Lwem\"");
const QString AccountFormDriver::street = QStringLiteral("Przykładowa 12");
const QString AccountFormDriver::city = QStringLiteral("Lublin");
const QString AccountFormDriver::phone = QStringLiteral("814445566");
const QString AccountFormDriver::email = QStringLiteral("apteka@lwy.invalid");
const QString AccountFormDriver::www = QStringLiteral("lwy.invalid");

const QStringList AccountFormDriver::userFields{"Name", "Surname", "Login"};
const QStringList AccountFormDriver::pharmacyFields{"City", "PharmacyName", "Street", "Zip", "Zip2"};

AccountFormDriver::AccountFormDriver(QWidget* window)
    : m_window(window)
{
}

QLineEdit* AccountFormDriver::field(const QString& objectName) const
{
    return m_window->findChild<QLineEdit*>(objectName);
}

QPushButton* AccountFormDriver::button(const QString& objectName) const
{
    return m_window->findChild<QPushButton*>(objectName);
}

QCheckBox* AccountFormDriver::checkBox(const QString& objectName) const
{
    return m_window->findChild<QCheckBox*>(objectName);
}

void AccountFormDriver::fillUser() const
{
    setText("Name", name);
    setText("Surname", surname);
    setText("Login", login);
}

void AccountFormDriver::fillPharmacy(const QString& zip, const QString& zip2) const
{
    setText("PharmacyName", pharmacyName);
    setText("Street", street);
    setText("City", city);
    setText("Zip", zip);
    setText("Zip2", zip2);
    setText("Phone", phone);
    setText("Email", email);
    setText("Www", www);
}

void AccountFormDriver::setText(const QString& objectName, const QString& text) const
{
    field(objectName)->setText(text);
}

void AccountFormDriver::click(const QString& objectName) const
{
    button(objectName)->click();
}

int AccountFormDriver::page() const
{
    return m_window->findChild<QTabWidget*>("tabWidget")->currentIndex();
}

QStringList AccountFormDriver::markedFields() const
{
    QStringList marked;
    for (const QString& objectName : userFields + pharmacyFields) {
        if (field(objectName)->styleSheet() == QLatin1String(AccountForm::missingStyle)) {
            marked.append(objectName);
        }
    }
    return marked;
}

QStringList AccountFormDriver::unmarkedRequiredFields() const
{
    QStringList unmarked;
    for (const QString& objectName : userFields + pharmacyFields) {
        if (field(objectName)->styleSheet().isEmpty()) {
            unmarked.append(objectName);
        }
    }
    return unmarked;
}

QString AccountFormDriver::barState(int lastStage) const
{
    const QStringList buttons{"pharmacyButton", "hoursButton", "registerButton"};
    const QStringList frames{"stage2", "stage3", "stage4"};
    QString state;
    for (int step = 1; step <= lastStage; ++step) {
        const QString buttonStyle = button(buttons.at(step - 1))->styleSheet();
        const QString frameStyle = m_window->findChild<QFrame*>(frames.at(step - 1))->styleSheet();
        const bool end = step == lastStage;
        if (buttonStyle == QLatin1String(AccountForm::reachedButtonStyle) &&
            frameStyle == QLatin1String(end ? AccountForm::reachedEndStyle : AccountForm::reachedFrameStyle)) {
            state += QLatin1Char('R');
        } else if (buttonStyle == QLatin1String(AccountForm::openButtonStyle) &&
                   frameStyle == QLatin1String(end ? AccountForm::openEndStyle : AccountForm::openFrameStyle)) {
            state += QLatin1Char('-');
        } else {
            return QString();
        }
    }
    return state;
}

bool AccountFormDriver::nextShown() const
{
    return !button("NextButton")->isHidden();
}

bool AccountFormDriver::saveShown() const
{
    return !button("FinnishButton")->isHidden();
}
