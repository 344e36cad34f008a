#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include "services/apiurls.h"
#include "support/accountformdriver.h"
#include "support/accountservice.h"
#include "support/logcapture.h"
#include "support/messageboxanswerer.h"
#include "support/registrationwizardfixture.h"
#include "support/testregistry.h"

namespace
{
// Text only the service's answers carry, so that it shows whether an answer reached the log.
const QByteArray answerMarker = "odpowiedz-uslugi-7731";

const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions othersOrGroup = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

class TestAccountPrivacy final : public QObject
{
    Q_OBJECT

private slots:
    void testLogHoldsNoPersonalDataKeyOrAnswer();
    void testServiceTextIsShownLiterally_data();
    void testServiceTextIsShownLiterally();
    void testSettingsFileIsOwnerOnly();
};

void TestAccountPrivacy::testLogHoldsNoPersonalDataKeyOrAnswer()
{
    RegistrationWizardFixture wizard;
    wizard.service.server().setDefaultAnswer(
        FakeHttpAnswer::ok(R"({"status":"success","is_available":"true","message":")" + answerMarker + R"("})"));
    LogCapture log;
    wizard.driver.fillUser();
    wizard.driver.click("NextButton");
    QTRY_COMPARE(wizard.driver.page(), 1);
    wizard.driver.fillPharmacy();
    wizard.driver.click("NextButton");
    wizard.driver.click("NextButton");
    QCOMPARE(wizard.driver.page(), 3);

    wizard.driver.click("FinnishButton");

    QTRY_COMPARE(wizard.service.server().requestCount(), 5);
    const auto acceptedAnswers = [&log] {
        int count = 0;
        for (const QString& message : log.messages()) {
            count += message.startsWith("Response: ") && message.endsWith(" bytes, accepted") ? 1 : 0;
        }
        return count;
    };
    QTRY_COMPARE(acceptedAnswers(), 5);
    const QString key = QSettings().value("app_key").toString();
    QCOMPARE(key.size(), 38);
    const QStringList secrets{key,
                              QString::fromLatin1(answerMarker),
                              AccountFormDriver::login,
                              AccountFormDriver::name,
                              AccountFormDriver::surname,
                              AccountFormDriver::pharmacyName,
                              AccountFormDriver::street,
                              AccountFormDriver::phone,
                              AccountFormDriver::email};
    for (const QString& message : log.messages()) {
        for (const QString& secret : secrets) {
            QVERIFY2(!message.contains(secret), qPrintable(message));
        }
    }
    // What the log does say: the names of the keys, the system kind and the version.
    QVERIFY(log.contains("json login"));
    QVERIFY(log.contains("SysVersion Windows 10"));
    QVERIFY(log.contains("appVersion 1.6.5.0"));
}

void TestAccountPrivacy::testServiceTextIsShownLiterally_data()
{
    QTest::addColumn<bool>("loginCheck");
    QTest::newRow("login check") << true;
    QTest::newRow("new user") << false;
}

void TestAccountPrivacy::testServiceTextIsShownLiterally()
{
    QFETCH(bool, loginCheck);
    RegistrationWizardFixture wizard;
    const QByteArray refusal = R"({"status":"error","message":"<a href='x'>p</a>"})";
    wizard.service.server().setDefaultAnswer(FakeHttpAnswer::ok(refusal));
    MessageBoxAnswerer answerer("OK");
    if (loginCheck) {
        wizard.driver.fillUser();
        wizard.driver.click("NextButton");
    } else {
        wizard.fillAll();
        wizard.driver.click("FinnishButton");
    }

    QTRY_VERIFY(answerer.answered());

    const QString message = QStringLiteral("<a href='x'>p</a>");
    QCOMPARE(answerer.boxText(), loginCheck ? message + QString::fromUtf8(refusal) : message);
    QCOMPARE(answerer.boxTextFormat(), Qt::PlainText);
}

void TestAccountPrivacy::testSettingsFileIsOwnerOnly()
{
    RegistrationWizardFixture wizard;
    QSettings settings;
    settings.setValue("seen_shortcuts_page", true);
    settings.sync();
    const QString fileName = settings.fileName();
    QVERIFY(QFile::setPermissions(fileName, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    wizard.fillAll();

    wizard.driver.click("FinnishButton");

    QTRY_COMPARE(wizard.service.server().requestCount(), 4);
    QTRY_VERIFY(QSettings().contains("agreements_info_json"));
    const QFileDevice::Permissions permissions = QFileInfo(fileName).permissions();
    QCOMPARE(permissions & ownerOnly, ownerOnly);
    QCOMPARE(permissions & othersOrGroup, QFileDevice::Permissions());
}

HALLMUREK_REGISTER_TEST(TestAccountPrivacy);
#include "testaccountprivacy.moc"
