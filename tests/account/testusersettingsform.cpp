#include <memory>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>

#include "account/accountform.h"
#include "account/usersettingsform.h"
#include "services/apiurls.h"
#include "services/raven.h"
#include "support/accountformdriver.h"
#include "support/accountservice.h"
#include "support/logcapture.h"
#include "support/messageboxanswerer.h"
#include "support/testregistry.h"

Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace
{
const QString key = QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}");

// Copies as the wizard writes them: compact, keys ascending, hours as masked fields give them.
const QByteArray userCopy = R"({"app_key":"{1b4e28ba-2fa1-11d2-883f-0016d3cca427}","login":"jkowalska",)"
                            R"("name":"Joanna","surname":"Kowalska"})";

QByteArray pharmacyCopy(const QByteArray& zipMember = R"("zip":"90-123")")
{
    return R"({"app_key":"{1b4e28ba-2fa1-11d2-883f-0016d3cca427}","city":"Łódź","email":"lipa@przyklad.invalid",)"
           R"("name":"Apteka Pod Lipą","open_hours":[)"
           R"({"end_hour":"20:00","start_hour":"8:00","type_id":"1"},)"
           R"({"end_hour":"20:00","start_hour":"08:00","type_id":"2"},)"
           R"({"end_hour":"19:30","start_hour":"07:30","type_id":"3"},)"
           R"({"end_hour":"20:00","start_hour":"08:00","type_id":"4"},)"
           R"({"end_hour":"18:00","start_hour":"08:00","type_id":"5"},)"
           R"({"end_hour":"14:00","start_hour":"09:00","type_id":"6"},)"
           R"({"end_hour":":","start_hour":":","type_id":"7"}],)"
           R"("phone":"421234567","street":"ul. Lipowa 1","www":"lipa.invalid",)" +
           zipMember + "}";
}

void storeCopies(const QByteArray& user, const QByteArray& pharmacy)
{
    QSettings settings;
    settings.setValue(QStringLiteral("app_key"), key);
    if (!user.isNull()) {
        settings.setValue(QStringLiteral("user_info_json"), QString::fromUtf8(user));
    }
    if (!pharmacy.isNull()) {
        settings.setValue(QStringLiteral("pharmacy_info_json"), QString::fromUtf8(pharmacy));
    }
}

QByteArray storedCopy(const char* name)
{
    return QSettings().value(QLatin1String(name)).toString().toUtf8();
}

QStringList texts(const AccountFormDriver& form, const QStringList& names)
{
    QStringList values;
    for (const QString& name : names) {
        values.append(form.field(name)->text());
    }
    return values;
}

const QStringList pharmacyPageFields{"PharmacyName", "Street", "City", "Zip", "Zip2", "Phone", "Email", "Www"};
const QStringList hourFields{"PonOpen",  "PonClose", "WtOpen",  "WtClose", "SrOpen",  "SrClose", "CzwOpen",
                             "CzwClose", "PtOpen",   "PtClose", "SoOpen",  "SoClose", "NdOpen",  "NdClose"};

QStringList repeated(const QString& text, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i) {
        list.append(text);
    }
    return list;
}

// From the user stage straight to the hours, where "Zapisz" is shown, and "Zapisz".
void saveFromTheHours(const AccountFormDriver& form)
{
    form.click("hoursButton");
    QVERIFY(form.saveShown());
    form.click("FinnishButton");
}
} // namespace

class TestUserSettingsForm final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testStoredCopiesFillTheFields();
    void testNoCopiesLeaveEveryFieldEmpty();
    void testUnchangedSaveSendsTheStoredBytes();
    void testLoadedPostalCode_data();
    void testLoadedPostalCode();
    void testOpenHoursGoByPosition();
    void testLoadedPostalCodeStaysUntilEntered();
    void testStages_data();
    void testStages();
    void testUpdateOutcomes_data();
    void testUpdateOutcomes();
    void testValuesAreReadWhenEachBodyIsBuilt();
    void testClosedEditorStillSendsThePharmacyUpdate();
    void testLogAndBoxesKeepPersonalDataAndServiceText();

private:
    std::unique_ptr<AccountService> m_service;
};

void TestUserSettingsForm::init()
{
    QSettings().clear();
    Raven::createTestInstance();
    m_service = std::make_unique<AccountService>();
}

void TestUserSettingsForm::cleanup()
{
    m_service.reset();
    QSettings().clear();
}

void TestUserSettingsForm::testStoredCopiesFillTheFields()
{
    storeCopies(userCopy, pharmacyCopy());
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);

    QCOMPARE(texts(form, AccountFormDriver::userFields), (QStringList{"Joanna", "Kowalska", "jkowalska"}));
    QCOMPARE(texts(form, pharmacyPageFields), (QStringList{"Apteka Pod Lipą", "ul. Lipowa 1", "Łódź", "90", "123",
                                                           "421234567", "lipa@przyklad.invalid", "lipa.invalid"}));
    QCOMPARE(texts(form, hourFields), (QStringList{"8:00", "20:00", "08:00", "20:00", "07:30", "19:30", "08:00",
                                                   "20:00", "08:00", "18:00", "09:00", "14:00", ":", ":"}));
    QCOMPARE(editor.findChild<QWidget*>("Rejestracja")->property("text").toString(), QStringLiteral("Twoje dane"));
    QCOMPARE(form.page(), 0);
    QVERIFY(editor.findChild<QWidget*>("stage_4")->isHidden());
    QVERIFY(editor.findChild<QWidget*>("stage4")->isHidden());
    QVERIFY(editor.findChild<QWidget*>("FinnishButton")->isHidden());
    QVERIFY(editor.findChild<QWidget*>("PrevButton")->isHidden());
    QCOMPARE(editor.findChild<QWidget*>("stage3")->styleSheet(), QString::fromLatin1(AccountForm::openEndStyle));
    QVERIFY(editor.windowFlags().testFlag(Qt::Window));
}

void TestUserSettingsForm::testNoCopiesLeaveEveryFieldEmpty()
{
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);

    for (const QStringList& names : {AccountFormDriver::userFields, pharmacyPageFields}) {
        QCOMPARE(texts(form, names), repeated(QString(), names.size()));
    }
    // An empty masked hour reads as its separator alone; the form's default hours are gone.
    QCOMPARE(texts(form, hourFields), repeated(QStringLiteral(":"), hourFields.size()));
}

void TestUserSettingsForm::testUnchangedSaveSendsTheStoredBytes()
{
    storeCopies(userCopy, pharmacyCopy());
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);
    editor.show();

    saveFromTheHours(form);

    QTRY_VERIFY(!editor.isVisible());
    QCOMPARE(m_service->paths(),
             (QList<QByteArray>{AccountService::pathOf(ApiUrls::instance().updateUserAdditionalUrl),
                                AccountService::pathOf(ApiUrls::instance().updateUserPharmacyUrl)}));
    QCOMPARE(m_service->bodiesSentTo(ApiUrls::instance().updateUserAdditionalUrl), QList<QByteArray>{userCopy});
    QCOMPARE(m_service->bodiesSentTo(ApiUrls::instance().updateUserPharmacyUrl), QList<QByteArray>{pharmacyCopy()});
    QCOMPARE(storedCopy("user_info_json"), userCopy);
    QCOMPARE(storedCopy("pharmacy_info_json"), pharmacyCopy());
    // The editor writes nothing of the wizard's.
    for (const char* untouched : {"seen_RODO_info", "registered_user_info", "agreements_info_json"}) {
        QVERIFY2(!QSettings().contains(QLatin1String(untouched)), untouched);
    }
}

void TestUserSettingsForm::testLoadedPostalCode_data()
{
    QTest::addColumn<QByteArray>("pharmacy");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("zip2");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("whole") << pharmacyCopy(R"("zip":"12-345")") << "12"
                           << "345" << QByteArray(R"("zip":"12-345")");
    QTest::newRow("first part only") << pharmacyCopy(R"("zip":"12-")") << "12"
                                     << "" << QByteArray(R"("zip":"12-")");
    // Kept in its own field, not moved into the first.
    QTest::newRow("second part only") << pharmacyCopy(R"("zip":"-345")") << ""
                                      << "345" << QByteArray(R"("zip":"-345")");
    QTest::newRow("dash alone") << pharmacyCopy(R"("zip":"-")") << ""
                                << "" << QByteArray(R"("zip":"-")");
    QTest::newRow("empty") << pharmacyCopy(R"("zip":"")") << ""
                           << "" << QByteArray(R"("zip":"-")");
    QTest::newRow("no text") << pharmacyCopy(R"("zip":12345)") << ""
                             << "" << QByteArray(R"("zip":"-")");
    QTest::newRow("missing") << QByteArray(R"({"city":"Łódź","name":"Apteka","street":"Długa 1"})") << ""
                             << "" << QByteArray(R"("zip":"-")");
    QTest::newRow("not JSON") << QByteArray("12-345") << ""
                              << "" << QByteArray(R"("zip":"-")");
}

void TestUserSettingsForm::testLoadedPostalCode()
{
    QFETCH(QByteArray, pharmacy);
    QFETCH(QString, zip);
    QFETCH(QString, zip2);
    QFETCH(QByteArray, sent);

    storeCopies(userCopy, pharmacy);
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);
    QCOMPARE(form.field("Zip")->text(), zip);
    QCOMPARE(form.field("Zip2")->text(), zip2);

    editor.show();
    saveFromTheHours(form);
    QTRY_COMPARE(m_service->bodiesSentTo(ApiUrls::instance().updateUserPharmacyUrl).size(), 1);
    QVERIFY2(m_service->bodiesSentTo(ApiUrls::instance().updateUserPharmacyUrl).first().contains(sent),
             m_service->bodiesSentTo(ApiUrls::instance().updateUserPharmacyUrl).first().constData());
}

void TestUserSettingsForm::testOpenHoursGoByPosition()
{
    const QJsonArray hours{
        QJsonObject{{"end_hour", "15:00"}, {"start_hour", "09:00"}, {"type_id", "7"}},
        QJsonObject{{"end_hour", "16:00"}, {"type_id", "1"}},
        QJsonObject{{"start_hour", "11:00"}, {"end_hour", 17}},
    };
    storeCopies(userCopy, AccountForm::compact(QJsonObject{{"open_hours", hours}}));
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);

    // Monday takes the first entry whatever its type; a missing or non-text hour and the days past the end
    // are empty.
    QCOMPARE(texts(form, hourFields),
             (QStringList{"09:00", "15:00", ":", "16:00", "11:00", ":", ":", ":", ":", ":", ":", ":", ":", ":"}));
}

void TestUserSettingsForm::testLoadedPostalCodeStaysUntilEntered()
{
    storeCopies(userCopy, pharmacyCopy(R"("zip":"12-345")"));
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    // Pressed from the keyboard, so that the focus leaves the user page for the pharmacy page.
    form.field("Name")->setFocus();
    form.click("NextButton");
    QCOMPARE(form.page(), 1);
    QCOMPARE(form.field("Zip")->text(), QStringLiteral("12"));
    QCOMPARE(form.field("Zip2")->text(), QStringLiteral("345"));

    // Entering a part still empties it.
    QTest::mouseClick(form.field("Zip2"), Qt::LeftButton);
    QTRY_VERIFY(form.field("Zip2")->hasFocus());
    QCOMPARE(form.field("Zip2")->text(), QString());
    QCOMPARE(form.field("Zip")->text(), QStringLiteral("12"));
}

void TestUserSettingsForm::testStages_data()
{
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("bar");

    QTest::newRow("next from the user page, no login check")
        << QStringList{} << QStringList{"NextButton"} << 1 << false << QStringList{} << "R-";
    QTest::newRow("next with the surname empty")
        << QStringList{"Surname"} << QStringList{"NextButton"} << 0 << true << QStringList{"Surname"} << "--";
    QTest::newRow("next to the hours") << QStringList{} << QStringList{"NextButton", "NextButton"} << 2 << false
                                       << QStringList{} << "RR";
    QTest::newRow("next with the town empty")
        << QStringList{"City"} << QStringList{"NextButton", "NextButton"} << 1 << true << QStringList{"City"} << "R-";
    // Only the stage being left is tested.
    QTest::newRow("hours from the user page skip the pharmacy")
        << QStringList{"City"} << QStringList{"hoursButton"} << 2 << false << QStringList{} << "RR";
    QTest::newRow("pharmacy button with the login empty")
        << QStringList{"Login"} << QStringList{"pharmacyButton"} << 0 << true << QStringList{"Login"} << "--";
    QTest::newRow("back from the hours to the user page")
        << QStringList{"City"} << QStringList{"hoursButton", "userButton"} << 0 << false << QStringList{} << "--";
    QTest::newRow("back from the hours to the pharmacy")
        << QStringList{} << QStringList{"hoursButton", "pharmacyButton"} << 1 << false << QStringList{} << "R-";
}

void TestUserSettingsForm::testStages()
{
    QFETCH(QStringList, empty);
    QFETCH(QStringList, buttons);
    QFETCH(int, stage);
    QFETCH(bool, warned);
    QFETCH(QStringList, marked);
    QFETCH(QString, bar);

    storeCopies(userCopy, pharmacyCopy());
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);
    for (const QString& name : empty) {
        form.field(name)->clear();
    }
    MessageBoxAnswerer answerer(QStringLiteral("OK"));
    for (const QString& button : buttons) {
        form.click(button);
    }

    QCOMPARE(form.page(), stage);
    QCOMPARE(answerer.answered(), warned);
    if (warned) {
        QCOMPARE(answerer.boxTitle(), QStringLiteral("Brakujące dane!"));
        QCOMPARE(answerer.boxText(), QStringLiteral("Proszę uzupełnić brakujące dane!"));
    }
    QCOMPARE(form.markedFields(), marked);
    QCOMPARE(form.barState(2), bar);
    QCOMPARE(form.nextShown(), stage < 2);
    QCOMPARE(form.saveShown(), stage == 2);
    QCOMPARE(m_service->server().requestCount(), 0);
}

void TestUserSettingsForm::testUpdateOutcomes_data()
{
    QTest::addColumn<FakeHttpAnswer>("userAnswer");
    QTest::addColumn<FakeHttpAnswer>("pharmacyAnswer");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("failure");
    QTest::addColumn<bool>("closes");

    const FakeHttpAnswer accepted = FakeHttpAnswer::ok(AccountService::accepted);
    QTest::newRow("both accepted") << accepted << accepted << 2 << QString() << false << true;
    QTest::newRow("user update refused") << AccountService::refused("Nieznany klucz") << accepted << 1
                                         << "Nieznany klucz" << false << false;
    QTest::newRow("pharmacy update refused")
        << accepted << AccountService::refused("Brak apteki") << 2 << "Brak apteki" << false << false;
    QTest::newRow("user answer not JSON") << FakeHttpAnswer::ok("<html>") << accepted << 1 << "" << false << false;
    QTest::newRow("user update failed") << FakeHttpAnswer::withStatus(500) << accepted << 1 << QString() << true
                                        << false;
    QTest::newRow("pharmacy update failed")
        << accepted << FakeHttpAnswer::withStatus(500) << 2 << QString() << true << false;
}

void TestUserSettingsForm::testUpdateOutcomes()
{
    QFETCH(FakeHttpAnswer, userAnswer);
    QFETCH(FakeHttpAnswer, pharmacyAnswer);
    QFETCH(int, requests);
    QFETCH(QString, message);
    QFETCH(bool, failure);
    QFETCH(bool, closes);

    storeCopies(userCopy, pharmacyCopy());
    m_service->setAnswer(ApiUrls::instance().updateUserAdditionalUrl, userAnswer);
    m_service->setAnswer(ApiUrls::instance().updateUserPharmacyUrl, pharmacyAnswer);
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);
    editor.show();
    form.field("Name")->setText(QStringLiteral("Anna"));
    form.field("PharmacyName")->setText(QStringLiteral("Apteka Nowa"));
    const LogCapture log;
    MessageBoxAnswerer answerer(QStringLiteral("OK"));
    saveFromTheHours(form);

    if (closes) {
        QTRY_VERIFY(!editor.isVisible());
    } else if (failure) {
        QTRY_VERIFY(log.contains(AccountService::failureReportLine()));
    } else {
        QTRY_VERIFY(answerer.answered());
        QCOMPARE(answerer.boxTitle(), QString());
        QCOMPARE(answerer.boxText(), message);
    }
    QCOMPARE(m_service->server().requestCount(), requests);
    QCOMPARE(editor.isVisible(), !closes);
    QVERIFY(closes || message.isNull() || answerer.answered());
    QVERIFY(!message.isNull() || !answerer.answered());
    // Each copy holds the new values as soon as its update went out; the pharmacy copy only after the user
    // update was accepted.
    QVERIFY(storedCopy("user_info_json").contains(R"("name":"Anna")"));
    QCOMPARE(storedCopy("pharmacy_info_json").contains(R"("name":"Apteka Nowa")"), requests == 2);
}

void TestUserSettingsForm::testValuesAreReadWhenEachBodyIsBuilt()
{
    storeCopies(userCopy, pharmacyCopy());
    m_service->setAnswer(ApiUrls::instance().updateUserAdditionalUrl,
                         FakeHttpAnswer::ok(AccountService::accepted).delayedBy(200));
    m_service->setAnswer(ApiUrls::instance().updateUserPharmacyUrl, AccountService::refused("Nie teraz"));
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);
    saveFromTheHours(form);
    QTRY_COMPARE(m_service->server().requestCount(), 1);
    form.field("City")->setText(QStringLiteral("Kraków"));

    MessageBoxAnswerer answerer(QStringLiteral("OK"));
    QTRY_VERIFY(answerer.answered());
    const QList<QByteArray> pharmacyBodies = m_service->bodiesSentTo(ApiUrls::instance().updateUserPharmacyUrl);
    QCOMPARE(pharmacyBodies.size(), 1);
    QVERIFY(pharmacyBodies.first().contains(R"("city":"Kraków")"));
    QVERIFY(!pharmacyBodies.first().contains("nw_pharmacy_id"));
    QCOMPARE(storedCopy("pharmacy_info_json"), pharmacyBodies.first());

    // A second save sends both updates again.
    MessageBoxAnswerer second(QStringLiteral("OK"));
    form.click("FinnishButton");
    QTRY_VERIFY(second.answered());
    QCOMPARE(m_service->server().requestCount(), 4);
}

void TestUserSettingsForm::testClosedEditorStillSendsThePharmacyUpdate()
{
    storeCopies(userCopy, pharmacyCopy());
    m_service->setAnswer(ApiUrls::instance().updateUserAdditionalUrl,
                         FakeHttpAnswer::ok(AccountService::accepted).delayedBy(200));
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);
    editor.show();
    saveFromTheHours(form);
    editor.close();

    QTRY_COMPARE(m_service->bodiesSentTo(ApiUrls::instance().updateUserPharmacyUrl), QByteArrayList{pharmacyCopy()});
}

void TestUserSettingsForm::testLogAndBoxesKeepPersonalDataAndServiceText()
{
    storeCopies(userCopy, pharmacyCopy());
    const QByteArray link = "<a href='x'>p</a>";
    m_service->setAnswer(ApiUrls::instance().updateUserPharmacyUrl, AccountService::refused(link));
    const LogCapture log;
    UserSettingsForm editor;
    const AccountFormDriver form(&editor);
    MessageBoxAnswerer answerer(QStringLiteral("OK"));
    saveFromTheHours(form);
    QTRY_VERIFY(answerer.answered());

    QCOMPARE(answerer.boxText(), QString::fromLatin1(link));
    QCOMPARE(answerer.boxTextFormat(), Qt::PlainText);
    const QString logged = log.messages().join(QLatin1Char('\n'));
    for (const QString& secret : {QStringLiteral("jkowalska"), QStringLiteral("Joanna"), QStringLiteral("Kowalska"),
                                  key, QStringLiteral("Lipowa"), QString::fromLatin1(link)}) {
        QVERIFY2(!logged.contains(secret), qPrintable(secret));
    }
    QVERIFY(AccountService::settingsFileIsOwnerOnly());
}

HALLMUREK_REGISTER_TEST(TestUserSettingsForm);
#include "testusersettingsform.moc"
