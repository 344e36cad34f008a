#include <algorithm>
#include <memory>

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include "services/apiurls.h"
#include "services/programupdater.h"
#include "services/raven.h"
#include "support/fakehttpserver.h"
#include "support/fakesentry.h"
#include "support/logcapture.h"
#include "support/testregistry.h"
#include "utils/programfolder.h"

Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace
{
const QByteArray versionTarget = "/api_desktop/app_version.php?a=version";
const QByteArray listTarget = "/api_desktop/app_version.php?a=list";
const QByteArray installer = "#!/bin/sh\necho started > \"$(dirname \"$0\")/marker\"\n";
constexpr int shortTimeoutMs = 250;

QByteArray fileTarget(const QString& name)
{
    return "/api_desktop/app_version.php?a=file&f=" + name.toUtf8();
}

// The file list with `name` at index path 1, 0, 1, 1, 1.
QByteArray listBody(const QJsonValue& name)
{
    const QJsonArray innermost{"v", name};
    const QJsonArray inner{"d", innermost};
    const QJsonArray entry{"e", inner};
    return QJsonDocument(QJsonArray{"head", QJsonArray{entry}}).toJson(QJsonDocument::Compact);
}

struct KeyPair
{
    QByteArray publicKey = QByteArray(int(crypto_sign_PUBLICKEYBYTES), '\0');
    QByteArray secretKey = QByteArray(int(crypto_sign_SECRETKEYBYTES), '\0');

    KeyPair()
    {
        if (sodium_init() >= 0) {
            crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                                reinterpret_cast<unsigned char*>(secretKey.data()));
        }
    }

    QByteArray sign(const QByteArray& bytes) const
    {
        QByteArray signature(int(crypto_sign_BYTES), '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()), quint64(bytes.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature;
    }
};

// The desktop API on 127.0.0.1, a program folder (with a blank in its path) and a signing key that the
// settings trust. The installer is neither really started nor is the test ended: both are recorded.
class UpdaterSetup final
{
public:
    UpdaterSetup()
        : folder(root.filePath(QStringLiteral("Program Files")))
    {
        QDir().mkpath(folder);
        ProgramFolder::setPathForTest(folder);
        QSettings().setValue(QStringLiteral("apiDesktopUrl"), server.baseUrl());
        QSettings().setValue(QStringLiteral("installerPublicKey"), QString::fromLatin1(keys.publicKey.toBase64()));
        ApiUrls::reloadForTest();
        ProgramUpdater::setStarterForTest([this](const QString& path) {
            started.append(path);
            executableWhenStarted = QFileInfo(path).permissions().testFlag(QFile::ExeOwner);
            return startResult;
        });
        ProgramUpdater::setQuitForTest([this] { ++quits; });
        updater = std::make_unique<ProgramUpdater>();
    }

    ~UpdaterSetup()
    {
        updater.reset();
        ProgramUpdater::setStarterForTest({});
        ProgramUpdater::setQuitForTest({});
        ProgramUpdater::setTimeoutsForTest(0, 0);
        ProgramFolder::setPathForTest(QString());
        QSettings().remove(QStringLiteral("apiDesktopUrl"));
        QSettings().remove(QStringLiteral("installerPublicKey"));
        ApiUrls::reloadForTest();
    }
    Q_DISABLE_COPY_MOVE(UpdaterSetup)

    // A signed installer named `name` offered by the list.
    void offerInstaller(const QString& name, const QByteArray& bytes = installer)
    {
        server.setAnswer(listTarget, FakeHttpAnswer::ok(listBody(name)));
        server.setAnswer(fileTarget(name), FakeHttpAnswer::ok(bytes));
        server.setAnswer(fileTarget(name + ".sig"), FakeHttpAnswer::ok(keys.sign(bytes)));
    }

    QList<QByteArray> targets() const
    {
        QList<QByteArray> all;
        for (const FakeHttpRequest& request : server.requests()) {
            all.append(request.target);
        }
        return all;
    }

    QTemporaryDir root;
    QString folder;
    FakeHttpServer server;
    KeyPair keys;
    std::unique_ptr<ProgramUpdater> updater;
    QStringList started;
    bool executableWhenStarted = false;
    bool startResult = true;
    int quits = 0;
};
} // namespace

class TestProgramUpdater final : public QObject
{
    Q_OBJECT

private slots:
    void testVersionCheck_data();
    void testVersionCheck();
    void testInstallerNames_data();
    void testInstallerNames();
    void testFileList_data();
    void testFileList();
    void testSignatures_data();
    void testSignatures();
    void testInstallerStarts();
    void testReportCulprits_data();
    void testReportCulprits();
};

void TestProgramUpdater::testVersionCheck_data()
{
    QTest::addColumn<FakeHttpAnswer>("answer");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("same") << FakeHttpAnswer::ok("1.6.5.0") << "current";
    QTest::newRow("same, three parts") << FakeHttpAnswer::ok("1.6.5") << "current";
    QTest::newRow("older") << FakeHttpAnswer::ok("1.6.4.99") << "current";
    QTest::newRow("empty") << FakeHttpAnswer::ok("") << "current";
    QTest::newRow("unreadable") << FakeHttpAnswer::ok("nowa") << "current";
    QTest::newRow("revision newer") << FakeHttpAnswer::ok("1.6.5.1") << "old";
    QTest::newRow("revision newer, line end") << FakeHttpAnswer::ok("1.6.5.1\r\n") << "old";
    QTest::newRow("build newer as a number") << FakeHttpAnswer::ok("1.6.10.0") << "old";
    QTest::newRow("minor newer") << FakeHttpAnswer::ok("1.7") << "old";
    QTest::newRow("500") << FakeHttpAnswer::withStatus(500) << "error";
    QTest::newRow("cut short") << FakeHttpAnswer::ok("1.6.5.1").cutAfter(3) << "error";
    QTest::newRow("silent") << FakeHttpAnswer::silent() << "error";
}

void TestProgramUpdater::testVersionCheck()
{
    QFETCH(FakeHttpAnswer, answer);
    QFETCH(QString, outcome);
    ProgramUpdater::setTimeoutsForTest(shortTimeoutMs, shortTimeoutMs);
    UpdaterSetup setup;
    setup.server.setAnswer(versionTarget, answer);
    QSignalSpy current(setup.updater.get(), &ProgramUpdater::actVersion);
    QSignalSpy old(setup.updater.get(), &ProgramUpdater::oldVersion);
    QSignalSpy failed(setup.updater.get(), &ProgramUpdater::error);

    setup.updater->checkVersion();
    QVERIFY(QTest::qWaitFor([&] { return current.count() + old.count() + failed.count() > 0; }, 10000));
    // Room for a second end: a late answer, a second `result` of a broken transfer, a second time-out.
    QTest::qWait(3 * shortTimeoutMs);

    QCOMPARE(current.count(), outcome == "current" ? 1 : 0);
    QCOMPARE(old.count(), outcome == "old" ? 1 : 0);
    QCOMPARE(failed.count(), outcome == "error" ? 1 : 0);
    if (outcome == "old") {
        QCOMPARE(old.first(), (QVariantList{"1.6.5.0", QString::fromUtf8(answer.body)}));
    }
    QCOMPARE(setup.targets(), QList<QByteArray>{versionTarget});
}

void TestProgramUpdater::testInstallerNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Hallmurek-1.6.6.0.exe" << true;
    QTest::newRow("blank inside") << "setup 1.sh" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("folder part") << "bin/setup.exe" << false;
    QTest::newRow("parent reference") << "../setup.exe" << false;
    QTest::newRow("backslash") << "..\\setup.exe" << false;
    QTest::newRow("drive letter") << "C:setup.exe" << false;
    QTest::newRow("line feed") << "setup\n.exe" << false;
    QTest::newRow("zero byte") << QString::fromUtf8("setup\0.exe", 10) << false;
    QTest::newRow("drug database, other case") << "Dorvalo_Halmurek_Desktop.SQLITE3" << false;
    QTest::newRow("statistics file") << "statistics.sqlite3" << false;
    QTest::newRow("the program itself, other case")
        << QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper() << false;
}

void TestProgramUpdater::testInstallerNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(ProgramUpdater::isAcceptableInstallerName(name), accepted);
}

void TestProgramUpdater::testFileList_data()
{
    QTest::addColumn<FakeHttpAnswer>("list");
    QTest::addColumn<bool>("fetched");
    const QByteArray good = listBody("setup.sh");
    QTest::newRow("name at its place") << FakeHttpAnswer::ok(good) << true;
    QTest::newRow("one level shallower") << FakeHttpAnswer::ok(R"(["head",[["e",["d","setup.sh"]]]])") << false;
    QTest::newRow("number at its place") << FakeHttpAnswer::ok(listBody(7)) << false;
    QTest::newRow("not JSON") << FakeHttpAnswer::ok("setup.sh") << false;
    QTest::newRow("refused name") << FakeHttpAnswer::ok(listBody("../setup.sh")) << false;
    QTest::newRow("500") << FakeHttpAnswer::withStatus(500, good) << false;
    // The whole list is announced, so a parser could take what arrived; only a complete one counts.
    QTest::newRow("transfer breaks") << FakeHttpAnswer::ok(good + QByteArray(4000, ' ')).cutAfter(good.size()) << false;
}

void TestProgramUpdater::testFileList()
{
    QFETCH(FakeHttpAnswer, list);
    QFETCH(bool, fetched);
    UpdaterSetup setup;
    setup.offerInstaller("setup.sh");
    setup.server.setAnswer(listTarget, list);
    QSignalSpy failed(setup.updater.get(), &ProgramUpdater::error);

    setup.updater->downloadUpdate();
    if (fetched) {
        QTRY_COMPARE(setup.quits, 1);
        QCOMPARE(setup.targets(), (QList<QByteArray>{listTarget, fileTarget("setup.sh"), fileTarget("setup.sh.sig")}));
    } else {
        QVERIFY(failed.wait());
        QTest::qWait(100);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(setup.targets(), QList<QByteArray>{listTarget});
        QVERIFY(QDir(setup.folder).isEmpty());
    }
}

void TestProgramUpdater::testSignatures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("starts");
    QTest::newRow("good") << "good" << true;
    QTest::newRow("of other bytes") << "wrong" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("short") << "short" << false;
    QTest::newRow("silent") << "silent" << false;
    QTest::newRow("no key configured") << "no key" << false;
    QTest::newRow("key not Base64") << "bad key" << false;
    QTest::newRow("installer 500") << "installer 500" << false;
    QTest::newRow("start fails") << "start fails" << false;
}

void TestProgramUpdater::testSignatures()
{
    QFETCH(QString, kind);
    QFETCH(bool, starts);
    ProgramUpdater::setTimeoutsForTest(shortTimeoutMs, shortTimeoutMs);
    UpdaterSetup setup;
    setup.offerInstaller("setup.sh");
    const QByteArray signature = fileTarget("setup.sh.sig");
    if (kind == "wrong") {
        setup.server.setAnswer(signature, FakeHttpAnswer::ok(setup.keys.sign("#!/bin/sh\n")));
    } else if (kind == "missing") {
        setup.server.setAnswer(signature, FakeHttpAnswer::withStatus(404));
    } else if (kind == "short") {
        setup.server.setAnswer(signature, FakeHttpAnswer::ok(setup.keys.sign(installer).chopped(1)));
    } else if (kind == "silent") {
        setup.server.setAnswer(signature, FakeHttpAnswer::silent());
    } else if (kind == "no key") {
        QSettings().remove(QStringLiteral("installerPublicKey"));
    } else if (kind == "bad key") {
        QSettings().setValue(QStringLiteral("installerPublicKey"), QStringLiteral("not*base64"));
    } else if (kind == "installer 500") {
        setup.server.setAnswer(fileTarget("setup.sh"), FakeHttpAnswer::withStatus(500, installer));
    } else if (kind == "start fails") {
        setup.startResult = false;
    }
    QSignalSpy failed(setup.updater.get(), &ProgramUpdater::error);
    LogCapture log;

    setup.updater->downloadUpdate();
    QVERIFY(QTest::qWaitFor([&] { return failed.count() + setup.quits > 0; }, 10000));
    QTest::qWait(3 * shortTimeoutMs);

    const QString path = setup.folder + "/setup.sh";
    QCOMPARE(setup.quits, starts ? 1 : 0);
    QCOMPARE(failed.count(), starts ? 0 : 1);
    QCOMPARE(QFile::exists(path), starts);
    const bool verified = starts || kind == "start fails";
    QCOMPARE(setup.started, verified ? QStringList{path} : QStringList());
    if (verified) {
        QVERIFY(setup.executableWhenStarted);
        QVERIFY(log.contains(QStringLiteral("Start update detached ") + (starts ? "true" : "false")));
    }
}

void TestProgramUpdater::testInstallerStarts()
{
    UpdaterSetup setup;
    ProgramUpdater::setStarterForTest({});
    setup.offerInstaller("setup.sh");

    setup.updater->downloadUpdate();

    QTRY_COMPARE(setup.quits, 1);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(setup.folder + "/marker"), 10000);
}

void TestProgramUpdater::testReportCulprits_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("culprit");
    QTest::addColumn<QString>("message");
    QTest::newRow("version") << false << "programupdater in onVersionDownload at 45"
                             << "Version download error: ";
    QTest::newRow("installer") << true << "programupdater in onUpdaterDownload at 79"
                               << "Updater download error: ";
}

void TestProgramUpdater::testReportCulprits()
{
    QFETCH(bool, update);
    QFETCH(QString, culprit);
    QFETCH(QString, message);
    FakeSentry sentry;
    Raven::createTestInstance();
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    UpdaterSetup setup;
    setup.offerInstaller("setup.sh");
    setup.server.setAnswer(versionTarget, FakeHttpAnswer::withStatus(500));
    setup.server.setAnswer(fileTarget("setup.sh"), FakeHttpAnswer::withStatus(500));
    QSignalSpy failed(setup.updater.get(), &ProgramUpdater::error);

    update ? setup.updater->downloadUpdate() : setup.updater->checkVersion();
    QVERIFY(failed.wait());
    const auto reported = [&] {
        const QList<FakeSentry::Event> events = sentry.events();
        return std::any_of(events.cbegin(), events.cend(), [&](const FakeSentry::Event& event) {
            return event.json.value("culprit").toString() == culprit &&
                   event.json.value("message").toString().startsWith(message);
        });
    };
    QTRY_VERIFY(reported());
    Raven::instance()->waitForIdle();
    QCOMPARE(failed.count(), 1);
    Raven::createTestInstance();
}

HALLMUREK_REGISTER_TEST(TestProgramUpdater);
#include "testprogramupdater.moc"
