#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include "account/registrationform.h"
#include "app/mainwindow.h"
#include "app/shortcutsettingswindow.h"
#include "services/apiurls.h"
#include "support/accountformdriver.h"
#include "support/accountservice.h"
#include "support/devservicerun.h"
#include "support/logcapture.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxanswerer.h"
#include "support/registrationwizardfixture.h"
#include "support/testregistry.h"
#include "support/toplevelwindows.h"
#include "utils/windowsversion.h"

namespace
{
const QString notInitialized = QStringLiteral("Sentry has not been initialized succefully. Failed to send message.");
const QString oldKey = QStringLiteral("{00000000-1111-2222-3333-444444444444}");

enum class Outcome
{
    Accepted,
    Refused,
    Failed,
    Silent
};

QStringList chainUrls()
{
    const ApiUrls& urls = ApiUrls::instance();
    return {urls.newUserUrl, urls.userAdditionalUrl, urls.userPharmacyUrl, urls.userAgreementUrl};
}

QByteArray userBody(const QByteArray& key)
{
    return R"({"app_key":")" + key + R"(","login":"lukasz.z","name":"Łukasz","surname":"Żółkiewski"})";
}

QByteArray pharmacyBody(const QByteArray& key)
{
    return R"({"app_key":")" + key +
           R"(","city":"Lublin","email":"apteka@lwy.invalid","name":)"
           // Escaped as JSON escapes it; written outside a raw string, which moc misreads with a backslash.
           "\"Apteka \\\"Pod Lwem\\\"\""
           R"(,"open_hours":[)"
           R"({"end_hour":"20:00","start_hour":"08:00","type_id":"1"},)"
           R"({"end_hour":"20:00","start_hour":"08:00","type_id":"2"},)"
           R"({"end_hour":"20:00","start_hour":"08:00","type_id":"3"},)"
           R"({"end_hour":"20:00","start_hour":"08:00","type_id":"4"},)"
           R"({"end_hour":"20:00","start_hour":"08:00","type_id":"5"},)"
           R"({"end_hour":"17:00","start_hour":"10:00","type_id":"6"},)"
           R"({"end_hour":"17:00","start_hour":"10:00","type_id":"7"}],)"
           R"("phone":"814445566","street":"Przykładowa 12","www":"lwy.invalid","zip":"20-001"})";
}

QByteArray agreementsBody(const QByteArray& key)
{
    return R"({"agree1":1,"agree2":0,"app_key":")" + key + R"("})";
}

QByteArray keyOf(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object().value("app_key").toString().toUtf8();
}

QVariant stored(const QString& key)
{
    return QSettings().value(key);
}

QStringList storedAccountKeys()
{
    QStringList present;
    for (const QString& key : AccountService::accountKeys) {
        if (QSettings().contains(key)) {
            present.append(key);
        }
    }
    return present;
}

// The account keys that must be stored once the chain has sent step `step` (0: new user).
QStringList keysBefore(int step, bool accepted)
{
    QStringList keys;
    if (step >= 1 || accepted) {
        keys << "app_key"
             << "seen_RODO_info";
    }
    if (step >= 1) {
        keys << "registered_user_info"
             << "user_info_json";
    }
    if (step >= 2) {
        keys << "pharmacy_info_json";
    }
    if (step >= 3) {
        keys << "agreements_info_json";
    }
    return keys;
}

bool postStarted(const LogCapture& log, const QString& url)
{
    return log.contains(url);
}
} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestRegistrationChain final : public QObject
{
    Q_OBJECT

private slots:
    void testSuccessfulChain();
    void testBodiesTakeTheFieldsAsTheyStandWhenBuilt();
    void testStopsWhereAStepFails_data();
    void testStopsWhereAStepFails();
    void testKeyIsStoredOnlyOnceAccepted_data();
    void testKeyIsStoredOnlyOnceAccepted();
    void testConsentIsRequired();
    void testSystemKind_data();
    void testSystemKind();
    void testThisSystemIsUnrecognised();
    void testOfferedOnlyWithoutAKey_data();
    void testOfferedOnlyWithoutAKey();
    void testWaitsForTheFirstRunShortcutEditor();
    void testMenuShowsANewWizardEachTime();
    void testRegistersWithTheDevelopmentService();
};

void TestRegistrationChain::testSuccessfulChain()
{
    RegistrationWizardFixture wizard;
    wizard.fillAll();
    QCOMPARE(wizard.driver.page(), 3);
    LogCapture log;

    QCOMPARE(wizard.press("FinnishButton"), QStringList());

    // Hidden at once, before any answer; without a main window there is nothing to display.
    QVERIFY(wizard.form.isHidden());
    QCOMPARE(wizard.driver.checkBox("Agreement1")->styleSheet(), QString());
    QCOMPARE(wizard.service.server().requestCount(), 0);
    QTRY_COMPARE(log.count(QStringLiteral("Response: 20 bytes, accepted")), 4);

    const QList<FakeHttpRequest> requests = wizard.service.server().requests();
    QCOMPARE(requests.size(), 4);
    QByteArrayList paths;
    for (const QString& url : chainUrls()) {
        paths.append(AccountService::pathOf(url));
    }
    QCOMPARE(wizard.service.paths(), paths);
    const QByteArrayList bodies = wizard.service.bodies();
    const QByteArray key = keyOf(bodies.at(0));
    QCOMPARE(key.size(), 38);
    QVERIFY(key.startsWith('{') && key.endsWith('}'));
    QVERIFY(!QUuid(QString::fromLatin1(key)).isNull());
    QCOMPARE(bodies.at(0), R"({"app_key":")" + key + R"(","app_version":"1.6.5.0","system_kind":"Windows 10"})");
    QCOMPARE(bodies.at(1), userBody(key));
    QCOMPARE(bodies.at(2), pharmacyBody(key));
    QCOMPARE(bodies.at(3), agreementsBody(key));
    for (const FakeHttpRequest& request : requests) {
        QCOMPARE(request.method, QByteArray("POST"));
    }

    QCOMPARE(stored("app_key").toString().toUtf8(), key);
    QCOMPARE(stored("seen_RODO_info").toBool(), true);
    QCOMPARE(stored("registered_user_info").toBool(), true);
    QCOMPARE(stored("user_info_json").toString().toUtf8(), bodies.at(1));
    QCOMPARE(stored("pharmacy_info_json").toString().toUtf8(), bodies.at(2));
    QCOMPARE(stored("agreements_info_json").toString().toUtf8(), bodies.at(3));
}

void TestRegistrationChain::testBodiesTakeTheFieldsAsTheyStandWhenBuilt()
{
    RegistrationWizardFixture wizard;
    wizard.fillAll();
    wizard.driver.click("FinnishButton");

    // No answer can have come yet: the later bodies are still to be built.
    wizard.driver.setText("Login", "nowy.login");
    wizard.driver.setText("City", "Świdnik");
    wizard.driver.checkBox("Agreement2")->setChecked(true);

    QTRY_COMPARE(wizard.service.server().requestCount(), 4);
    const QByteArrayList bodies = wizard.service.bodies();
    QVERIFY(bodies.at(1).contains(R"("login":"nowy.login")"));
    QVERIFY(bodies.at(2).contains(R"("city":"Świdnik")"));
    QVERIFY(bodies.at(3).contains(R"("agree2":1)"));
}

void TestRegistrationChain::testStopsWhereAStepFails_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<Outcome>("outcome");
    const char* steps[] = {"new user", "user data", "pharmacy", "consents"};
    for (int step = 0; step < 4; ++step) {
        QTest::addRow("%s refused", steps[step]) << step << Outcome::Refused;
        QTest::addRow("%s failed", steps[step]) << step << Outcome::Failed;
    }
}

void TestRegistrationChain::testStopsWhereAStepFails()
{
    QFETCH(int, step);
    QFETCH(Outcome, outcome);
    RegistrationWizardFixture wizard;
    const QStringList urls = chainUrls();
    const QByteArray refusal = R"({"status":"error","message":"Odmowa usługi"})";
    wizard.service.setAnswer(urls.at(step), outcome == Outcome::Refused ? FakeHttpAnswer::ok(refusal)
                                                                        : FakeHttpAnswer::withStatus(500, refusal));
    wizard.fillAll();
    LogCapture log;
    MessageBoxAnswerer answerer("OK");

    wizard.driver.click("FinnishButton");

    if (outcome == Outcome::Refused) {
        QTRY_VERIFY(answerer.answered());
        QCOMPARE(answerer.boxText(), QStringLiteral("Odmowa usługi"));
        QCOMPARE(answerer.boxTitle(), QString());
        QCOMPARE(answerer.boxTextFormat(), Qt::PlainText);
        QCOMPARE(answerer.boxButtons(), QStringList{"OK"});
        // Over the wizard, hidden since "Zapisz".
        QCOMPARE(answerer.boxParent(), &wizard.form);
        QVERIFY(wizard.form.isHidden());
    } else {
        QTRY_VERIFY(log.contains(notInitialized));
        QVERIFY(!answerer.answered());
    }
    QCOMPARE(wizard.service.server().requestCount(), step + 1);
    // The step after the failed one is never even started.
    if (step < 3) {
        QVERIFY(!postStarted(log, urls.at(step + 1)));
    }
    QCOMPARE(storedAccountKeys(), keysBefore(step, false));
    const QByteArrayList bodies = wizard.service.bodies();
    if (step >= 1) {
        QCOMPARE(stored("user_info_json").toString().toUtf8(), bodies.at(1));
    }
    if (step >= 2) {
        QCOMPARE(stored("pharmacy_info_json").toString().toUtf8(), bodies.at(2));
    }
}

void TestRegistrationChain::testKeyIsStoredOnlyOnceAccepted_data()
{
    QTest::addColumn<bool>("hadKey");
    QTest::addColumn<Outcome>("outcome");
    for (const bool hadKey : {false, true}) {
        const char* before = hadKey ? "old key" : "no key";
        QTest::addRow("%s, accepted", before) << hadKey << Outcome::Accepted;
        QTest::addRow("%s, refused", before) << hadKey << Outcome::Refused;
        QTest::addRow("%s, failed", before) << hadKey << Outcome::Failed;
        QTest::addRow("%s, silent", before) << hadKey << Outcome::Silent;
    }
}

void TestRegistrationChain::testKeyIsStoredOnlyOnceAccepted()
{
    QFETCH(bool, hadKey);
    QFETCH(Outcome, outcome);
    RegistrationWizardFixture wizard;
    if (hadKey) {
        QSettings().setValue("app_key", oldKey);
    }
    const QString newUserUrl = ApiUrls::instance().newUserUrl;
    const QByteArray refusal = R"({"status":"error","message":"Odmowa"})";
    switch (outcome) {
    case Outcome::Accepted:
        // The chain stops after the new user, so the key is seen before anything else uses it.
        wizard.service.setAnswer(ApiUrls::instance().userAdditionalUrl, FakeHttpAnswer::withStatus(500));
        break;
    case Outcome::Refused:
        wizard.service.setAnswer(newUserUrl, FakeHttpAnswer::ok(refusal));
        break;
    case Outcome::Failed:
        wizard.service.setAnswer(newUserUrl, FakeHttpAnswer::withStatus(500, refusal));
        break;
    case Outcome::Silent:
        wizard.service.setAnswer(newUserUrl, FakeHttpAnswer::silent());
        break;
    }
    wizard.fillAll();
    LogCapture log;
    MessageBoxAnswerer answerer("OK");
    QSignalSpy received(&wizard.service.server(), &FakeHttpServer::requestReceived);

    wizard.driver.click("FinnishButton");

    // Nothing is stored before the service has answered.
    QCOMPARE(stored("app_key").toString(), hadKey ? oldKey : QString());
    switch (outcome) {
    case Outcome::Refused:
        QTRY_VERIFY(answerer.answered());
        break;
    case Outcome::Accepted:
    case Outcome::Failed:
        QTRY_VERIFY(log.contains(notInitialized));
        break;
    case Outcome::Silent:
        QTRY_COMPARE(received.count(), 1);
        break;
    }
    const QByteArray sentKey = keyOf(wizard.service.bodies().at(0));
    QCOMPARE(sentKey.size(), 38);
    QVERIFY(sentKey != oldKey.toUtf8());
    if (outcome == Outcome::Accepted) {
        QCOMPARE(stored("app_key").toString().toUtf8(), sentKey);
        QCOMPARE(keyOf(wizard.service.bodies().at(1)), sentKey);
        QCOMPARE(stored("seen_RODO_info").toBool(), true);
    } else {
        QCOMPARE(stored("app_key").toString(), hadKey ? oldKey : QString());
        QVERIFY(!QSettings().contains("seen_RODO_info"));
        QCOMPARE(wizard.service.server().requestCount(), 1);
    }
    wizard.service.server().closeConnections();
}

void TestRegistrationChain::testConsentIsRequired()
{
    RegistrationWizardFixture wizard;
    wizard.fillAll();
    wizard.driver.checkBox("Agreement1")->setChecked(false);

    const QStringList box = wizard.press("FinnishButton");

    QCOMPARE(box, (QStringList{"Brakujące dane!", "Proszę uzupełnić brakujące dane!"}));
    QCOMPARE(wizard.driver.checkBox("Agreement1")->styleSheet(), QString::fromLatin1(AccountForm::consentMissingStyle));
    QVERIFY(!wizard.form.isHidden() || !wizard.form.testAttribute(Qt::WA_WState_ExplicitShowHide));
    QCOMPARE(wizard.driver.page(), 3);

    wizard.driver.checkBox("Agreement1")->setChecked(true);
    QCOMPARE(wizard.press("FinnishButton"), QStringList());
    QCOMPARE(wizard.driver.checkBox("Agreement1")->styleSheet(), QString());
    QTRY_COMPARE(wizard.service.server().requestCount(), 4);
}

void TestRegistrationChain::testSystemKind_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("kind");
    QTest::newRow("NT") << 0x0010 << "Windows NT";
    QTest::newRow("2000") << 0x0020 << "Windows 2000";
    QTest::newRow("XP") << 0x0030 << "Windows XP";
    QTest::newRow("XP x64") << 0x0040 << "Windows XP Professional x64 Edition";
    QTest::newRow("Vista") << 0x0080 << "Windows Vista";
    QTest::newRow("7") << 0x0090 << "Windows 7";
    QTest::newRow("8") << 0x00a0 << "Windows 8";
    QTest::newRow("8.1") << 0x00b0 << "Windows 8.1";
    QTest::newRow("10") << 0x00c0 << "Windows 10";
    QTest::newRow("none") << 0 << "Nierozpoznany";
    QTest::newRow("between") << 0x0050 << "Nierozpoznany";
    QTest::newRow("later") << 0x00d0 << "Nierozpoznany";
}

void TestRegistrationChain::testSystemKind()
{
    QFETCH(int, value);
    QFETCH(QString, kind);
    QCOMPARE(RegistrationForm::windowsVersionName(value), kind);
}

void TestRegistrationChain::testThisSystemIsUnrecognised()
{
    RegistrationWizardFixture wizard;
    WindowsVersion::setProviderForTest(nullptr);
    wizard.service.setAnswer(ApiUrls::instance().userAdditionalUrl, FakeHttpAnswer::withStatus(500));
    wizard.fillAll();

    wizard.driver.click("FinnishButton");

    QTRY_COMPARE(wizard.service.server().requestCount(), 2);
    const QJsonObject newUser = QJsonDocument::fromJson(wizard.service.bodies().at(0)).object();
    QCOMPARE(newUser.value("system_kind").toString(), QStringLiteral("Nierozpoznany"));
}

void TestRegistrationChain::testOfferedOnlyWithoutAKey_data()
{
    QTest::addColumn<bool>("hasKey");
    QTest::newRow("no key") << false;
    QTest::newRow("a key") << true;
}

void TestRegistrationChain::testOfferedOnlyWithoutAKey()
{
    QFETCH(bool, hasKey);
    AccountService service;
    if (hasKey) {
        QSettings().setValue("app_key", oldKey);
    }
    MainWindowFixture fixture;
    MainWindow& window = fixture.build();

    window.offerRegistration();

    const QList<RegistrationForm*> wizards = window.findChildren<RegistrationForm*>();
    QCOMPARE(wizards.size(), hasKey ? 0 : 1);
    if (!hasKey) {
        QVERIFY(wizards.first()->isVisible());
        QVERIFY(wizards.first()->isWindow());
    }
}

// The first run's shortcut editor is application modal; a wizard shown beside it would be drawn over it and blocked.
void TestRegistrationChain::testWaitsForTheFirstRunShortcutEditor()
{
    AccountService service;
    QSettings().setValue("seen_shortcuts_page", false);
    MainWindowFixture fixture;
    MainWindow& window = fixture.build();
    window.display();
    const QList<ShortcutSettingsWindow*> editors = topLevelWindows<ShortcutSettingsWindow>();
    QCOMPARE(editors.size(), 1);
    QTRY_VERIFY(QApplication::activeModalWidget() == editors.first());

    window.offerRegistration();
    QVERIFY(window.findChildren<RegistrationForm*>().isEmpty());

    editors.first()->close();
    QTRY_COMPARE(window.findChildren<RegistrationForm*>().size(), 1);
    QVERIFY(window.findChildren<RegistrationForm*>().first()->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestRegistrationChain::testMenuShowsANewWizardEachTime()
{
    AccountService service;
    QSettings().setValue("app_key", oldKey);
    MainWindowFixture fixture;
    MainWindow& window = fixture.build();

    fixture.action("actionRejestracja")->trigger();
    fixture.action("actionRejestracja")->trigger();

    const QList<RegistrationForm*> wizards = window.findChildren<RegistrationForm*>();
    QCOMPARE(wizards.size(), 2);
    for (RegistrationForm* wizard : wizards) {
        QVERIFY(wizard->isVisible());
    }

    // "Zapisz" hands over to the main window and only hides the wizard, which the window keeps.
    AccountFormDriver driver(wizards.first());
    driver.fillUser();
    driver.fillPharmacy();
    driver.click("registerButton");
    QVERIFY(!window.isVisible());
    driver.click("FinnishButton");
    QVERIFY(window.isVisible());
    QVERIFY(wizards.first()->isHidden());
    QCOMPARE(window.findChildren<RegistrationForm*>().size(), 2);
    QTRY_COMPARE(service.server().requestCount(), 4);
}

void TestRegistrationChain::testRegistersWithTheDevelopmentService()
{
    AccountService accountKeys;
    DevServiceRun service;
    QVERIFY(service.start());
    service.applySettings();
    LogCapture log;
    {
        RegistrationForm form;
        AccountFormDriver driver(&form);
        driver.fillUser();
        driver.click("NextButton");
        QTRY_COMPARE(driver.page(), 1);
        driver.fillPharmacy();
        driver.click("NextButton");
        driver.click("NextButton");
        driver.click("FinnishButton");

        QTRY_VERIFY(QSettings().contains("agreements_info_json"));
        QTRY_VERIFY(service.output().contains("POST /api_desktop/registration/user_agreement.php"));
        QTRY_COMPARE(log.messages().filter(QRegularExpression("^Response: \\d+ bytes, accepted$")).size(), 5);
    }
    QCOMPARE(QSettings().value("app_key").toString().size(), 38);
    QVERIFY(QSettings().value("seen_RODO_info").toBool());
    QSettings settings;
    for (const QString& key : service.settings().keys()) {
        settings.remove(key);
    }
    settings.sync();
}

HALLMUREK_REGISTER_TEST(TestRegistrationChain);
#include "testregistrationchain.moc"
