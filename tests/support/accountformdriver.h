#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// Drives a window built on the account form (the registration wizard, the profile editor) through the object names
// of the form, as a pharmacist would: filling fields, pressing buttons, reading the stage bar and the marks.
class AccountFormDriver final
{
public:
    // Filled the way the tests of both owners expect them, Polish letters included.
    static const QString name;
    static const QString surname;
    static const QString login;
    static const QString pharmacyName;
    static const QString street;
    static const QString city;
    static const QString phone;
    static const QString email;
    static const QString www;

    explicit AccountFormDriver(QWidget* window);

    QLineEdit* field(const QString& objectName) const;
    QPushButton* button(const QString& objectName) const;
    QCheckBox* checkBox(const QString& objectName) const;
    // Sets the texts through the fields' masks, as typing would leave them.
    void fillUser() const;
    void fillPharmacy(const QString& zip = "20", const QString& zip2 = "001") const;
    void setText(const QString& objectName, const QString& text) const;
    void click(const QString& objectName) const;
    int page() const;
    // The required fields marked red, in the order of the form.
    QStringList markedFields() const;
    QStringList unmarkedRequiredFields() const;
    // Which steps after the first the bar shows as reached, and whether its right end (at lastStage) is reached;
    // empty when the bar is painted in no known way.
    QString barState(int lastStage) const;
    bool nextShown() const;
    bool saveShown() const;

    static const QStringList userFields;
    static const QStringList pharmacyFields;

private:
    QWidget* m_window = nullptr;
};
