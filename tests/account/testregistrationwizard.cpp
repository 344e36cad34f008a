#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QValidator>
#include <QtTest>

#include "account/registrationform.h"
#include "services/apiurls.h"
#include "support/accountformdriver.h"
#include "support/accountservice.h"
#include "support/logcapture.h"
#include "support/messageboxanswerer.h"
#include "support/refusedaddress.h"
#include "support/registrationwizardfixture.h"
#include "support/testregistry.h"

Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace
{
const QString notInitialized = QStringLiteral("Sentry has not been initialized succefully. Failed to send message.");
const QString firstStageButton = QStringLiteral(
    "QPushButton\n{\n\tborder-top-left-radius: 15px;\n\tborder-bottom-left-radius: 15px;\n\tbackground-color: "
    "#e3502a;\n\tcolor: white;\n\toutline: none;\n}");

// The bar for each stage: the steps after the first, reached (R) or open (-), the last being the right end.
const QString barOf[] = {"---", "R--", "RR-", "RRR"};

using Wizard = RegistrationWizardFixture;
} // namespace

class TestRegistrationWizard final : public QObject
{
    Q_OBJECT

private slots:
    void testFirstState();
    void testStageTable_data();
    void testStageTable();
    void testMarksStayUntilThePageIsEnteredAgain();
    void testLoginCheck_data();
    void testLoginCheck();
    void testLoginReplyMovesOnFromWhereTheWizardIs();
    void testSecondNextAbandonsTheFirstCheck();
    void testCompleteZipMovesOnToZip2();
    void testCursorStaysWithinTheTypedText_data();
    void testCursorStaysWithinTheTypedText();
    void testEmailValidator_data();
    void testEmailValidator();
};

void TestRegistrationWizard::testFirstState()
{
    Wizard wizard;
    QVERIFY(wizard.form.isWindow());
    QVERIFY(wizard.form.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(!wizard.form.isVisible());
    QCOMPARE(wizard.driver.page(), 0);
    QCOMPARE(wizard.driver.barState(3), barOf[0]);
    QVERIFY(wizard.driver.nextShown());
    QVERIFY(!wizard.driver.saveShown());
    QVERIFY(wizard.driver.button("PrevButton")->isHidden());
}

void TestRegistrationWizard::testStageTable_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("filled"); // required fields filled before the action, on top of reaching the stage
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<int>("loginChecks");

    const QStringList none;
    const QStringList user = AccountFormDriver::userFields;
    const QStringList pharmacy = AccountFormDriver::pharmacyFields;
    QTest::newRow("0 Next, all empty") << 0 << none << user << "NextButton" << 0 << true << user << 0;
    QTest::newRow("0 Next, Surname empty")
        << 0 << none << QStringList{"Surname"} << "NextButton" << 0 << true << QStringList{"Surname"} << 0;
    QTest::newRow("0 Next, user filled") << 0 << none << none << "NextButton" << 0 << false << none << 1;
    QTest::newRow("0 pharmacyButton, Login empty")
        << 0 << none << QStringList{"Login"} << "pharmacyButton" << 0 << true << QStringList{"Login"} << 0;
    QTest::newRow("0 pharmacyButton") << 0 << none << none << "pharmacyButton" << 1 << false << none << 0;
    QTest::newRow("0 hoursButton skips the pharmacy") << 0 << none << none << "hoursButton" << 2 << false << none << 0;
    QTest::newRow("0 registerButton") << 0 << none << none << "registerButton" << 3 << false << none << 0;
    QTest::newRow("1 Next, pharmacy empty") << 1 << none << none << "NextButton" << 1 << true << pharmacy << 0;
    QTest::newRow("1 Next, Zip2 empty") << 1 << pharmacy << QStringList{"Zip2"} << "NextButton" << 1 << true
                                        << QStringList{"Zip2"} << 0;
    QTest::newRow("1 Next, pharmacy filled") << 1 << pharmacy << none << "NextButton" << 2 << false << none << 0;
    QTest::newRow("1 hoursButton, pharmacy empty") << 1 << none << none << "hoursButton" << 1 << true << pharmacy << 0;
    QTest::newRow("1 registerButton, City filled") << 1 << QStringList{"City"} << none << "registerButton" << 1 << true
                                                   << QStringList{"PharmacyName", "Street", "Zip", "Zip2"} << 0;
    QTest::newRow("1 userButton, pharmacy empty") << 1 << none << none << "userButton" << 0 << false << none << 0;
    QTest::newRow("2 Next") << 2 << none << none << "NextButton" << 3 << false << none << 0;
    QTest::newRow("2 registerButton, pharmacy empty")
        << 2 << none << none << "registerButton" << 3 << false << none << 0;
    QTest::newRow("2 Prev") << 2 << none << none << "PrevButton" << 1 << false << none << 0;
    QTest::newRow("3 pharmacyButton, no test") << 3 << none << none << "pharmacyButton" << 1 << false << none << 0;
    QTest::newRow("3 userButton, user emptied") << 3 << none << user << "userButton" << 0 << false << none << 0;
    QTest::newRow("3 hoursButton") << 3 << none << none << "hoursButton" << 2 << false << none << 0;
}

void TestRegistrationWizard::testStageTable()
{
    QFETCH(int, from);
    QFETCH(QStringList, filled);
    QFETCH(QStringList, emptied);
    QFETCH(QString, action);
    QFETCH(int, stage);
    QFETCH(bool, warning);
    QFETCH(QStringList, marked);
    QFETCH(int, loginChecks);
    Wizard wizard;
    wizard.reach(from);
    QCOMPARE(wizard.driver.page(), from);
    wizard.driver.fillPharmacy();
    for (const QString& field : AccountFormDriver::pharmacyFields) {
        if (!filled.contains(field)) {
            wizard.driver.setText(field, QString());
        }
    }
    for (const QString& field : emptied) {
        wizard.driver.setText(field, QString());
    }

    const QStringList box = wizard.press(action);

    QCOMPARE(wizard.driver.page(), stage);
    const QStringList expectedBox =
        warning ? QStringList{"Brakujące dane!", "Proszę uzupełnić brakujące dane!"} : QStringList();
    QCOMPARE(box, expectedBox);
    QCOMPARE(wizard.driver.markedFields(), marked);
    QCOMPARE(wizard.driver.barState(3), barOf[stage]);
    QCOMPARE(wizard.driver.nextShown(), stage < 3);
    QCOMPARE(wizard.driver.saveShown(), stage == 3);
    QCOMPARE(wizard.driver.button("userButton")->styleSheet(), firstStageButton);
    if (loginChecks > 0) {
        QTRY_COMPARE(wizard.service.server().requestCount(), loginChecks);
    }
    QCOMPARE(wizard.service.server().requestCount(), loginChecks);
}

void TestRegistrationWizard::testMarksStayUntilThePageIsEnteredAgain()
{
    Wizard wizard;
    wizard.reach(1);
    wizard.driver.fillPharmacy("20", "");
    QCOMPARE(wizard.press("NextButton").size(), 2);
    QCOMPARE(wizard.driver.markedFields(), QStringList{"Zip2"});

    wizard.press("userButton");
    QCOMPARE(wizard.driver.markedFields(), QStringList{"Zip2"});
    wizard.press("pharmacyButton");

    QCOMPARE(wizard.driver.page(), 1);
    QCOMPARE(wizard.driver.markedFields(), QStringList());
    QCOMPARE(wizard.driver.unmarkedRequiredFields(), AccountFormDriver::userFields + AccountFormDriver::pharmacyFields);
}

void TestRegistrationWizard::testLoginCheck_data()
{
    QTest::addColumn<FakeHttpAnswer>("answer");
    QTest::addColumn<bool>("refusedPort");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("box");

    const QByteArray refusal = R"({"status":"error","message":"Usługa chwilowo niedostępna. "})";
    QTest::newRow("true") << FakeHttpAnswer::ok(R"({"status":"success","is_available":"true"})") << false << 1
                          << QString();
    QTest::newRow("false taken") << FakeHttpAnswer::ok(R"({"status":"success","is_available":"false"})") << false << 0
                                 << "Podany login jest juz zajęty!";
    QTest::newRow("boolean false") << FakeHttpAnswer::ok(R"({"status":"success","is_available":false})") << false << 1
                                   << QString();
    QTest::newRow("False") << FakeHttpAnswer::ok(R"({"status":"success","is_available":"False"})") << false << 1
                           << QString();
    QTest::newRow("missing") << FakeHttpAnswer::ok(R"({"status":"success"})") << false << 1 << QString();
    QTest::newRow("refused") << FakeHttpAnswer::ok(refusal) << false << 0
                             << QString("Usługa chwilowo niedostępna. ") + QString::fromUtf8(refusal);
    QTest::newRow("Success in capitals") << FakeHttpAnswer::ok(R"({"status":"Success","message":"m"})") << false << 0
                                         << R"(m{"status":"Success","message":"m"})";
    QTest::newRow("not JSON") << FakeHttpAnswer::ok("<html>busy</html>") << false << 0 << "<html>busy</html>";
    QTest::newRow("500") << FakeHttpAnswer::withStatus(500, R"({"status":"error","message":"x"})") << false << 0
                         << QString();
    QTest::newRow("refused port") << FakeHttpAnswer() << true << 0 << QString();
}

void TestRegistrationWizard::testLoginCheck()
{
    QFETCH(FakeHttpAnswer, answer);
    QFETCH(bool, refusedPort);
    QFETCH(int, stage);
    QFETCH(QString, box);
    Wizard wizard;
    const QString checkUrl = ApiUrls::instance().isLoginAvailableUrl;
    wizard.service.setAnswer(checkUrl, answer);
    if (refusedPort) {
        QSettings().setValue("apiDesktopUrl", refusedUrl());
        ApiUrls::reloadForTest();
    }
    wizard.driver.fillUser();
    LogCapture log;
    MessageBoxAnswerer answerer("OK");

    wizard.driver.click("NextButton");

    if (!box.isEmpty()) {
        QTRY_VERIFY(answerer.answered());
        QCOMPARE(answerer.boxText(), box);
        QCOMPARE(answerer.boxTitle(), QString());
        QCOMPARE(answerer.boxIcon(), QMessageBox::Information);
        QCOMPARE(answerer.boxTextFormat(), Qt::PlainText);
    } else if (stage == 0) {
        // A failed transfer is the client's to report; the wizard says nothing.
        QTRY_VERIFY(log.contains(notInitialized));
        QVERIFY(!answerer.answered());
    }
    QTRY_COMPARE(wizard.driver.page(), stage);
    QVERIFY(answerer.answered() == !box.isEmpty());
    if (!refusedPort) {
        const QList<FakeHttpRequest> checks = wizard.service.requestsTo(checkUrl);
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks.first().method, QByteArray("POST"));
        QCOMPARE(checks.first().body, R"({"login":")" + AccountFormDriver::login.toUtf8() + R"("})");
    }
}

void TestRegistrationWizard::testLoginReplyMovesOnFromWhereTheWizardIs()
{
    Wizard wizard;
    wizard.driver.fillUser();
    wizard.driver.click("NextButton");
    // Before the reply can arrive, the pharmacist jumps ahead.
    wizard.driver.click("hoursButton");
    QCOMPARE(wizard.driver.page(), 2);

    QTRY_COMPARE(wizard.driver.page(), 3);
    QCOMPARE(wizard.driver.barState(3), barOf[3]);
    QVERIFY(wizard.driver.saveShown());
}

void TestRegistrationWizard::testSecondNextAbandonsTheFirstCheck()
{
    Wizard wizard;
    wizard.service.setAnswer(ApiUrls::instance().isLoginAvailableUrl,
                             FakeHttpAnswer::ok(R"({"status":"success","is_available":"true"})"));
    wizard.driver.fillUser();
    LogCapture log;

    wizard.driver.click("NextButton");
    wizard.driver.click("NextButton");

    QTRY_COMPARE(wizard.driver.page(), 1);
    // Whatever became of the first request, only one answer is handled.
    QTRY_VERIFY(log.anyStartsWith("Response"));
    QCoreApplication::processEvents();
    QCOMPARE(wizard.driver.page(), 1);
    int handled = 0;
    for (const QString& message : log.messages()) {
        handled += message.startsWith("Response") ? 1 : 0;
    }
    QCOMPARE(handled, 1);
}

void TestRegistrationWizard::testCompleteZipMovesOnToZip2()
{
    Wizard wizard;
    wizard.reach(1);
    wizard.form.show();
    QApplication::setActiveWindow(&wizard.form);
    QVERIFY(QTest::qWaitForWindowActive(&wizard.form));
    QLineEdit* zip = wizard.driver.field("Zip");
    QLineEdit* zip2 = wizard.driver.field("Zip2");
    zip2->setText("345");
    zip->setFocus();
    QTRY_VERIFY(zip->hasFocus());

    QTest::keyClick(zip, Qt::Key_2);
    QVERIFY(zip->hasFocus());
    QCOMPARE(zip2->text(), QStringLiteral("345"));
    QTest::keyClick(zip, Qt::Key_0);

    QTRY_VERIFY(zip2->hasFocus());
    QCOMPARE(zip->text(), QStringLiteral("20"));
    QCOMPARE(zip2->text(), QString());
    QTest::keyClicks(zip2, "001");
    QCOMPARE(zip2->text(), QStringLiteral("001"));
}

void TestRegistrationWizard::testCursorStaysWithinTheTypedText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("cursor");

    QTest::newRow("Phone beyond three digits") << "Phone"
                                               << "123" << 10 << 3;
    QTest::newRow("Phone within") << "Phone"
                                  << "123" << 1 << 1;
    QTest::newRow("Phone empty") << "Phone"
                                 << "" << 5 << 0;
    QTest::newRow("Zip beyond one digit") << "Zip"
                                          << "1" << 2 << 1;
    QTest::newRow("Zip empty") << "Zip"
                               << "" << 1 << 0;
    QTest::newRow("Zip2 beyond two digits") << "Zip2"
                                            << "12" << 3 << 2;
}

void TestRegistrationWizard::testCursorStaysWithinTheTypedText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, cursor);
    Wizard wizard;
    QLineEdit* edit = wizard.driver.field(field);
    edit->setText(text);
    edit->setCursorPosition(0);

    edit->setCursorPosition(position);

    QCOMPARE(edit->cursorPosition(), cursor);
}

void TestRegistrationWizard::testEmailValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::newRow("address") << "apteka@lwy.pl" << int(QValidator::Acceptable);
    QTest::newRow("unfinished") << "apteka@" << int(QValidator::Intermediate);
    QTest::newRow("blank") << "apteka lwy" << int(QValidator::Invalid);
}

void TestRegistrationWizard::testEmailValidator()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    Wizard wizard;
    const QValidator* validator = wizard.driver.field("Email")->validator();
    QVERIFY(validator);
    QCOMPARE(validator->parent(), &wizard.form);
    int position = 0;
    QCOMPARE(int(validator->validate(text, position)), state);
}

HALLMUREK_REGISTER_TEST(TestRegistrationWizard);
#include "testregistrationwizard.moc"
