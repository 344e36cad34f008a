#include <memory>

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "account/resettinglineedit.h"
#include "support/testregistry.h"

#include "ui_registrationform.h"

namespace
{
// An owner with the page slot the real owners have, so that it shows whether setting up the form reaches it.
class PageSlotProbe final : public QWidget
{
    Q_OBJECT

public:
    int pageChanges = 0;

private slots:
    void on_tabWidget_currentChanged(int)
    {
        ++pageChanges;
    }
};

struct HourDefault
{
    const char* field;
    const char* text;
};

const HourDefault hourDefaults[] = {
    {"PonOpen", "08:00"}, {"PonClose", "20:00"}, {"WtOpen", "08:00"},   {"WtClose", "20:00"}, {"SrOpen", "08:00"},
    {"SrClose", "20:00"}, {"CzwOpen", "08:00"},  {"CzwClose", "20:00"}, {"PtOpen", "08:00"},  {"PtClose", "20:00"},
    {"SoOpen", "10:00"},  {"SoClose", "17:00"},  {"NdOpen", "10:00"},   {"NdClose", "17:00"}};

// A postal-code field between two plain ones in a window that holds the focus.
struct FocusWindow
{
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    ResettingLineEdit* field = new ResettingLineEdit(&window);
    QLineEdit* after = new QLineEdit(&window);

    FocusWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(field);
        layout->addWidget(after);
        field->setInputMask("99");
    }

    bool activate()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};
} // namespace

class TestAccountForm final : public QObject
{
    Q_OBJECT

private slots:
    void testStateAfterSetup();
    void testRetranslateRestoresTheFirstTexts();
    void testAcceptableInput_data();
    void testAcceptableInput();
    void testFocusInEmpties_data();
    void testFocusInEmpties();
    void testFocusOutKeepsTheText();
    void testEmptyFieldStaysSilent();
};

void TestAccountForm::testStateAfterSetup()
{
    PageSlotProbe owner;
    Ui::RegistrationForm ui;
    ui.setupUi(&owner);

    QCOMPARE(owner.objectName(), QStringLiteral("RegistrationForm"));
    QCOMPARE(owner.size(), QSize(848, 667));
    QCOMPARE(owner.windowTitle(), QStringLiteral("Hallmurek"));
    // The form leaves its second page selected without telling the owner.
    QCOMPARE(ui.tabWidget->currentIndex(), 1);
    QCOMPARE(owner.pageChanges, 0);
    QCOMPARE(ui.tabWidget->count(), 4);
    const QStringList titles{"Tab 1", "Tab 2", "Strona", "Strona"};
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(ui.tabWidget->tabText(i), titles.at(i));
    }
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QCOMPARE(ui.tabWidget->tabBar()->height(), 0);

    QVERIFY(qobject_cast<ResettingLineEdit*>(ui.Zip));
    QVERIFY(qobject_cast<ResettingLineEdit*>(ui.Zip2));
    QCOMPARE(ui.Zip->parentWidget(), ui.Stage2_2);
    QCOMPARE(ui.Zip->inputMask(), QStringLiteral("99"));
    QCOMPARE(ui.Zip->text(), QString());
    QCOMPARE(ui.Zip->placeholderText(), QStringLiteral("00"));
    QCOMPARE(ui.Zip2->inputMask(), QStringLiteral("999"));
    QCOMPARE(ui.Zip2->placeholderText(), QStringLiteral("000"));
    QCOMPARE(ui.Phone->inputMask(), QStringLiteral("99999999900000000000"));
    QCOMPARE(ui.Phone->placeholderText(), QStringLiteral("000000000"));
    QCOMPARE(ui.Email->placeholderText(), QStringLiteral("apteka@przyklad.invalid"));
    // The owners bring the e-mail validator.
    QVERIFY(!ui.Email->validator());
    for (const HourDefault& hour : hourDefaults) {
        auto* field = owner.findChild<QLineEdit*>(hour.field);
        QVERIFY2(field, hour.field);
        QCOMPARE(field->inputMask(), QStringLiteral("09:99"));
        QCOMPARE(field->text(), QString::fromLatin1(hour.text));
    }
    QVERIFY(ui.Agreement1->isChecked());
    QVERIFY(ui.Agreement2->isChecked());
    QCOMPARE(ui.Agreement1->text(), QString());
    QVERIFY(ui.label_15->text().contains("2016/679"));
    QVERIFY(ui.label_9->text().contains("18 lipca 2002"));
    QVERIFY(!ui.DocImage->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(ui.DocImage->pixmap(Qt::ReturnByValue).size(), QSize(240, 380));
    QCOMPARE(ui.userButton->text(), QStringLiteral("Użytkownik"));
    QCOMPARE(ui.registerButton->text(), QStringLiteral("Zarejestruj się"));
    QCOMPARE(ui.FinnishButton->text(), QStringLiteral("Zapisz"));

    // The page fields in the order Tab follows them.
    const QStringList order{"Name",     "Surname",       "Login",      "PharmacyName", "Street",  "City",
                            "Zip",      "Zip2",          "Phone",      "Email",        "Www",     "PonOpen",
                            "PonClose", "WtOpen",        "WtClose",    "SrOpen",       "SrClose", "CzwOpen",
                            "CzwClose", "PtOpen",        "PtClose",    "SoOpen",       "SoClose", "NdOpen",
                            "NdClose",  "FinnishButton", "NextButton", "PrevButton"};
    QStringList chain;
    QWidget* widget = ui.Name;
    do {
        if (order.contains(widget->objectName()) && !chain.contains(widget->objectName())) {
            chain.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != ui.Name);
    QCOMPARE(chain, order);
}

void TestAccountForm::testRetranslateRestoresTheFirstTexts()
{
    QWidget owner;
    Ui::RegistrationForm ui;
    ui.setupUi(&owner);
    ui.Zip->setText("12");
    ui.PonOpen->setText("07:30");
    ui.tabWidget->setTabText(0, "x");

    ui.retranslateUi(&owner);

    QCOMPARE(ui.Zip->text(), QString());
    QCOMPARE(ui.PonOpen->text(), QStringLiteral("08:00"));
    QCOMPARE(ui.tabWidget->tabText(0), QStringLiteral("Tab 1"));
}

void TestAccountForm::testAcceptableInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    QTest::newRow("Zip two digits") << "Zip"
                                    << "12"
                                    << "12" << true;
    QTest::newRow("Zip one digit") << "Zip"
                                   << "1"
                                   << "1" << false;
    QTest::newRow("Zip letters") << "Zip"
                                 << "ab"
                                 << "" << false;
    QTest::newRow("Zip2 three digits") << "Zip2"
                                       << "345"
                                       << "345" << true;
    QTest::newRow("Zip2 two digits") << "Zip2"
                                     << "34"
                                     << "34" << false;
    QTest::newRow("Phone 8 digits") << "Phone"
                                    << "12345678"
                                    << "12345678" << false;
    QTest::newRow("Phone 9 digits") << "Phone"
                                    << "123456789"
                                    << "123456789" << true;
    QTest::newRow("Phone 20 digits") << "Phone"
                                     << "12345678901234567890"
                                     << "12345678901234567890" << true;
    QTest::newRow("Phone 21 digits") << "Phone"
                                     << "123456789012345678901"
                                     << "12345678901234567890" << true;
    QTest::newRow("hour 8:00 with a blank") << "WtOpen"
                                            << " 8:00"
                                            << "8:00" << true;
    QTest::newRow("hour 8:") << "WtOpen"
                             << "8:"
                             << "8:" << false;
    QTest::newRow("hour emptied") << "WtOpen"
                                  << ""
                                  << ":" << false;
    QTest::newRow("Email any text") << "Email"
                                    << "not an address"
                                    << "not an address" << true;
}

void TestAccountForm::testAcceptableInput()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    QWidget owner;
    Ui::RegistrationForm ui;
    ui.setupUi(&owner);
    auto* edit = owner.findChild<QLineEdit*>(field);
    QVERIFY(edit);

    edit->setText(typed);

    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->hasAcceptableInput(), acceptable);
}

void TestAccountForm::testFocusInEmpties_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("Tab") << "tab";
    QTest::newRow("Backtab") << "backtab";
    QTest::newRow("code") << "code";
    QTest::newRow("window activation") << "activation";
}

void TestAccountForm::testFocusInEmpties()
{
    QFETCH(QString, how);
    FocusWindow focus;
    QVERIFY(focus.activate());
    QWidget other;
    if (how == "activation") {
        focus.field->setFocus();
    }
    focus.field->setText("12");
    QSignalSpy changes(focus.field, &QLineEdit::textChanged);

    if (how == "mouse") {
        QTest::mouseClick(focus.field, Qt::LeftButton);
    } else if (how == "tab") {
        focus.before->setFocus();
        QTest::keyClick(focus.before, Qt::Key_Tab);
    } else if (how == "backtab") {
        focus.after->setFocus();
        QTest::keyClick(focus.after, Qt::Key_Backtab);
    } else if (how == "code") {
        focus.field->setFocus(Qt::OtherFocusReason);
    } else {
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(focus.field->text(), QStringLiteral("12"));
        QApplication::setActiveWindow(&focus.window);
        QVERIFY(QTest::qWaitForWindowActive(&focus.window));
    }

    QTRY_VERIFY(focus.field->hasFocus());
    QCOMPARE(focus.field->text(), QString());
    QCOMPARE(changes.count(), 1);
    // A click places the caret where it lands; every other way in starts at the beginning.
    if (how != "mouse") {
        QCOMPARE(focus.field->cursorPosition(), 0);
    }
}

void TestAccountForm::testFocusOutKeepsTheText()
{
    FocusWindow focus;
    QVERIFY(focus.activate());
    focus.field->setFocus();
    QTRY_VERIFY(focus.field->hasFocus());
    QTest::keyClicks(focus.field, "12");

    QTest::keyClick(focus.field, Qt::Key_Tab);

    QTRY_VERIFY(focus.after->hasFocus());
    QCOMPARE(focus.field->text(), QStringLiteral("12"));
}

void TestAccountForm::testEmptyFieldStaysSilent()
{
    FocusWindow focus;
    QVERIFY(focus.activate());
    // Behind the blanks of the mask, where setting a text leaves the caret.
    focus.field->setCursorPosition(2);
    QSignalSpy changes(focus.field, &QLineEdit::textChanged);

    focus.field->setFocus();

    QTRY_VERIFY(focus.field->hasFocus());
    QCOMPARE(focus.field->text(), QString());
    QCOMPARE(changes.count(), 0);
    // Still at the start, or the first digit typed would find no room.
    QCOMPARE(focus.field->cursorPosition(), 0);
}

HALLMUREK_REGISTER_TEST(TestAccountForm);
#include "testaccountform.moc"
