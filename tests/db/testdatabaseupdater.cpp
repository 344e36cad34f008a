#include <memory>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "db/database.h"
#include "db/databaseupdater.h"
#include "services/apiurls.h"
#include "services/raven.h"
#include "support/fakehttpserver.h"
#include "support/fakesentry.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "support/zipmaker.h"
#include "utils/clock.h"

Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace
{
const QByteArray checkPath = "/mobile/check.php";
const QString dbName = QStringLiteral("dorvalo_halmurek_desktop.sqlite3");
constexpr int shortTimeoutMs = 250;

QByteArray refundTarget(const QString& version)
{
    return "/mobile/check.php?a=info_refund&app=halmurek&kind=desktop&version=2_file_header&db=" + version.toUtf8();
}

QByteArray versionTarget(const QString& version)
{
    return "/mobile/check.php?a=info&app=halmurek&kind=desktop&version=2_file_header&db=" + version.toUtf8();
}

QByteArray getTarget(const QString& version)
{
    return "/mobile/check.php?a=get&app=halmurek_desktop&kind=windows&version=2_file_header&db=" + version.toUtf8();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The local database as the service would publish it anew, with another data version.
QByteArray publishedDatabase(const TempProgramFolder& local, const QString& dataVersion)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("published.sqlite3"));
    if (!QFile::copy(local.drugDatabasePath(), path)) {
        return {};
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("published"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (!db.open() || !query.prepare("UPDATE cfg SET val = ? WHERE key = 'data_version'")) {
            return {};
        }
        query.addBindValue(dataVersion);
        query.exec();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("published"));
    return readFile(path);
}

// The updater's service on 127.0.0.1 and a program folder with a local database, run from a working folder of
// its own where "temp.zip" goes.
class UpdaterSetup final
{
public:
    explicit UpdaterSetup(const QString& localVersion = QStringLiteral("100"),
                          const QString& listDate = QStringLiteral("2024-03-01"))
    {
        QSettings().setValue(QStringLiteral("mobileApiUrl"), server.baseUrl());
        ApiUrls::reloadForTest();
        folder.execute("INSERT INTO cfg (key, val) VALUES ('data_version', ?), ('list_date', ?)",
                       {localVersion, listDate});
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(working.path());
        updater = std::make_unique<DatabaseUpdater>();
        updater->setLocalVersion(localVersion);
    }

    ~UpdaterSetup()
    {
        updater.reset();
        QDir::setCurrent(m_previousFolder);
        QSettings().remove(QStringLiteral("mobileApiUrl"));
        ApiUrls::reloadForTest();
        Database::release();
    }
    Q_DISABLE_COPY_MOVE(UpdaterSetup)

    QList<QByteArray> targets() const
    {
        QList<QByteArray> all;
        for (const FakeHttpRequest& request : server.requests()) {
            all.append(request.target);
        }
        return all;
    }

    QString zipPath() const
    {
        return working.filePath(QStringLiteral("temp.zip"));
    }

    QByteArray published(const QString& dataVersion = QStringLiteral("1700000000")) const
    {
        return publishedDatabase(folder, dataVersion);
    }

    // Downloads the archive and replaces the local database with it as the main window does.
    void downloadAndReplace(const FakeHttpAnswer& answer, const QString& dbPath)
    {
        server.setAnswer(getTarget(QStringLiteral("100")), answer);
        QObject::connect(updater.get(), &DatabaseUpdater::downloaded, updater.get(), [this, dbPath] {
            Database::close();
            updater->replaceDatabase(dbPath);
        });
        updater->download();
    }

    FakeHttpServer server;
    TempProgramFolder folder;
    QTemporaryDir working;
    std::unique_ptr<DatabaseUpdater> updater;

private:
    QString m_previousFolder;
};

// Waits for the end of a chain: `checked()` or `error()`.
bool waitForEnd(QSignalSpy& checked, QSignalSpy& failed)
{
    return QTest::qWaitFor([&] { return checked.count() + failed.count() > 0; }, 10000);
}
} // namespace

class TestDatabaseUpdater final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void testRefundBody_data();
    void testRefundBody();
    void testVersionBody_data();
    void testVersionBody();
    void testCheckEndsOnce_data();
    void testCheckEndsOnce();
    void testReportCulprits_data();
    void testReportCulprits();
    void testArchives_data();
    void testArchives();
    void testUnwritableTarget_data();
    void testUnwritableTarget();
    void testHoldUntilReplaced();
    void testBusyGuard();
    void testDailyDelay_data();
    void testDailyDelay();
};

void TestDatabaseUpdater::cleanup()
{
    DatabaseUpdater::setTimeoutsForTest(0, 0);
    Clock::setNowForTest(QDateTime());
}

void TestDatabaseUpdater::testRefundBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("localDate");
    QTest::addColumn<bool>("refund");
    QTest::newRow("later") << QByteArray("x#2024-04-01") << "2024-03-01" << true;
    QTest::newRow("equal") << QByteArray("x#2024-03-01") << "2024-03-01" << false;
    QTest::newRow("earlier") << QByteArray("x#2024-02-01") << "2024-03-01" << false;
    QTest::newRow("no #") << QByteArray("2024-04-01") << "2024-03-01" << false;
    QTest::newRow("two #") << QByteArray("x#2024-04-01#y") << "2024-03-01" << false;
    QTest::newRow("empty") << QByteArray() << "2024-03-01" << false;
    QTest::newRow("carriage return, line feed") << QByteArray("x#2024-04-01\r\n") << "2024-03-01" << true;
    QTest::newRow("tab and line feed inside") << QByteArray("x#2024-\t04-\n01") << "2024-03-01" << true;
    QTest::newRow("inner blank") << QByteArray("x#2024-04 -01") << "2024-03-01" << false;
    QTest::newRow("empty local date") << QByteArray("#2024-04-01") << "" << true;
    QTest::newRow("text after a zero byte") << QByteArray("x#2024-04-01\0#", 14) << "2024-03-01" << true;
}

void TestDatabaseUpdater::testRefundBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, localDate);
    QFETCH(bool, refund);
    UpdaterSetup setup(QStringLiteral("100"), localDate);
    setup.server.setAnswer(refundTarget("100"), FakeHttpAnswer::ok(body));
    setup.server.setAnswer(versionTarget("100"), FakeHttpAnswer::ok("100"));
    QSignalSpy checked(setup.updater.get(), &DatabaseUpdater::checked);
    QSignalSpy failed(setup.updater.get(), &DatabaseUpdater::error);

    setup.updater->check();
    QVERIFY(waitForEnd(checked, failed));

    QCOMPARE(checked.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(setup.updater->isRefundUpdate(), refund);
    QCOMPARE(setup.updater->isUpdateAvailable(), refund);
    const QList<QByteArray> expected =
        refund ? QList<QByteArray>{refundTarget("100")} : QList<QByteArray>{refundTarget("100"), versionTarget("100")};
    QCOMPARE(setup.targets(), expected);
}

void TestDatabaseUpdater::testVersionBody_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QByteArray>("online");
    QTest::addColumn<bool>("update");
    QTest::newRow("one more digit") << "999999999" << QByteArray("1000000000") << true;
    QTest::newRow("one digit less") << "1000000000" << QByteArray("999999999") << false;
    QTest::newRow("one newer, blanks and line feed") << "1699999999" << QByteArray(" 1700000000\n") << true;
    QTest::newRow("equal") << "1700000000" << QByteArray("1700000000") << false;
    QTest::newRow("not a number") << "5" << QByteArray("abc") << false;
    QTest::newRow("not a number, negative local") << "-5" << QByteArray("abc") << true;
    QTest::newRow("beyond 32 bits") << "1700000000" << QByteArray("4102444800") << true;
    QTest::newRow("local beyond 32 bits") << "4102444800" << QByteArray("1700000000") << false;
    QTest::newRow("local empty") << "" << QByteArray("1") << true;
    QTest::newRow("local zero") << "0" << QByteArray("1700000000") << true;
}

void TestDatabaseUpdater::testVersionBody()
{
    QFETCH(QString, local);
    QFETCH(QByteArray, online);
    QFETCH(bool, update);
    UpdaterSetup setup(local);
    setup.server.setAnswer(refundTarget(local), FakeHttpAnswer::ok("x#2000-01-01"));
    setup.server.setAnswer(versionTarget(local), FakeHttpAnswer::ok(online));
    QSignalSpy checked(setup.updater.get(), &DatabaseUpdater::checked);
    QSignalSpy failed(setup.updater.get(), &DatabaseUpdater::error);

    setup.updater->check();
    QVERIFY(waitForEnd(checked, failed));

    QCOMPARE(checked.count(), 1);
    QCOMPARE(setup.updater->isUpdateAvailable(), update);
    QCOMPARE(setup.updater->isRefundUpdate(), false);
    QCOMPARE(setup.targets(), (QList<QByteArray>{refundTarget(local), versionTarget(local)}));
}

void TestDatabaseUpdater::testCheckEndsOnce_data()
{
    QTest::addColumn<FakeHttpAnswer>("refund");
    QTest::addColumn<FakeHttpAnswer>("version");
    QTest::addColumn<bool>("fails");
    const FakeHttpAnswer current = FakeHttpAnswer::ok("100");
    const FakeHttpAnswer noRefund = FakeHttpAnswer::ok("x#2000-01-01");
    QTest::newRow("refund list 500") << FakeHttpAnswer::withStatus(500) << current << false;
    QTest::newRow("refund list silent") << FakeHttpAnswer::silent() << current << false;
    QTest::newRow("refund list cut short") << FakeHttpAnswer::ok("x#2099-01-01").cutAfter(3) << current << false;
    QTest::newRow("version 500") << noRefund << FakeHttpAnswer::withStatus(500) << true;
    QTest::newRow("version silent") << noRefund << FakeHttpAnswer::silent() << true;
    QTest::newRow("version cut short") << noRefund << FakeHttpAnswer::ok("1700000000").cutAfter(2) << true;
    QTest::newRow("version 204") << noRefund << FakeHttpAnswer::withStatus(204) << true;
}

void TestDatabaseUpdater::testCheckEndsOnce()
{
    QFETCH(FakeHttpAnswer, refund);
    QFETCH(FakeHttpAnswer, version);
    QFETCH(bool, fails);
    DatabaseUpdater::setTimeoutsForTest(shortTimeoutMs, shortTimeoutMs);
    UpdaterSetup setup;
    setup.server.setAnswer(refundTarget("100"), refund);
    setup.server.setAnswer(versionTarget("100"), version);
    QSignalSpy checked(setup.updater.get(), &DatabaseUpdater::checked);
    QSignalSpy failed(setup.updater.get(), &DatabaseUpdater::error);
    LogCapture log;

    setup.updater->check();
    QVERIFY(waitForEnd(checked, failed));
    // Long enough for a second end, from a late answer or a second time-out, to arrive.
    QTest::qWait(3 * shortTimeoutMs);

    QCOMPARE(checked.count(), fails ? 0 : 1);
    QCOMPARE(failed.count(), fails ? 1 : 0);
    QCOMPARE(log.count(QStringLiteral("DatabaseUpdater error")), fails ? 1 : 0);
    QCOMPARE(setup.updater->isRefundUpdate(), false);
    QVERIFY(!setup.updater->isBusy());
    QCOMPARE(setup.targets(), (QList<QByteArray>{refundTarget("100"), versionTarget("100")}));
}

void TestDatabaseUpdater::testReportCulprits_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<FakeHttpAnswer>("answer");
    QTest::addColumn<QString>("culprit");
    QTest::addColumn<QString>("message");
    QTest::newRow("check") << false << FakeHttpAnswer::withStatus(500) << "db/databaseupdater in onCheckResult at 97"
                           << "Check error";
    QTest::newRow("download") << true << FakeHttpAnswer::withStatus(404) << "db/databaseupdater in onDbResult at 145"
                              << "Error:";
    QTest::newRow("unzip") << true << FakeHttpAnswer::ok("not a zip") << "db/databaseupdater in unzipFinished at 164"
                           << "Unzip error";
}

void TestDatabaseUpdater::testReportCulprits()
{
    QFETCH(bool, download);
    QFETCH(FakeHttpAnswer, answer);
    QFETCH(QString, culprit);
    QFETCH(QString, message);
    FakeSentry sentry;
    Raven::createTestInstance();
    QVERIFY(Raven::instance()->initialize(sentry.dsn()));
    UpdaterSetup setup;
    setup.server.setAnswer(refundTarget("100"), FakeHttpAnswer::ok("x#2000-01-01"));
    setup.server.setAnswer(versionTarget("100"), answer);
    QSignalSpy failed(setup.updater.get(), &DatabaseUpdater::error);

    if (download) {
        setup.downloadAndReplace(answer, setup.folder.drugDatabasePath());
    } else {
        setup.updater->check();
    }
    QVERIFY(failed.wait());
    QTRY_VERIFY(std::any_of(sentry.events().cbegin(), sentry.events().cend(),
                            [&](const auto& event) { return event.json.value("culprit").toString() == culprit; }));
    Raven::instance()->waitForIdle();

    for (const FakeSentry::Event& event : sentry.events()) {
        if (event.json.value("culprit").toString() == culprit) {
            QVERIFY2(event.json.value("message").toString().startsWith(message),
                     qPrintable(event.json.value("message").toString()));
        }
    }
    QCOMPARE(failed.count(), 1);
    Raven::createTestInstance();
}

void TestDatabaseUpdater::testArchives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("good") << "good" << true;
    QTest::newRow("name in other letter case") << "other case" << true;
    QTest::newRow("not a zip") << "not a zip" << false;
    QTest::newRow("truncated") << "truncated" << false;
    QTest::newRow("bad CRC") << "bad crc" << false;
    QTest::newRow("entry missing") << "missing" << false;
    QTest::newRow("entry in a folder") << "folder" << false;
    QTest::newRow("entry empty") << "empty" << false;
}

void TestDatabaseUpdater::testArchives()
{
    QFETCH(QString, kind);
    QFETCH(bool, replaces);
    UpdaterSetup setup;
    const QByteArray published = setup.published();
    QByteArray archive;
    if (kind == "good" || kind == "truncated") {
        archive = ZipMaker::make({{"readme.txt", "nic"}, {dbName, published}});
    } else if (kind == "other case") {
        archive = ZipMaker::make({{"Dorvalo_HALMUREK_desktop.SQLITE3", published}});
    } else if (kind == "not a zip") {
        archive = published;
    } else if (kind == "bad crc") {
        archive = ZipMaker::withDamagedEntry(ZipMaker::make({{dbName, published, true}}), published);
    } else if (kind == "missing") {
        archive = ZipMaker::make({{"other.sqlite3", published}});
    } else if (kind == "folder") {
        archive = ZipMaker::make({{"data/" + dbName, published}});
    } else if (kind == "empty") {
        archive = ZipMaker::make({{dbName, QByteArray()}});
    }
    if (kind == "truncated") {
        archive.chop(archive.size() / 3);
    }
    QVERIFY(!archive.isEmpty());
    const QByteArray old = readFile(setup.folder.drugDatabasePath());
    QSignalSpy replaced(setup.updater.get(), &DatabaseUpdater::replaced);
    QSignalSpy failed(setup.updater.get(), &DatabaseUpdater::error);
    bool zipThereAtReplaced = false;
    connect(setup.updater.get(), &DatabaseUpdater::replaced, this,
            [&] { zipThereAtReplaced = QFile::exists(setup.zipPath()); });

    setup.downloadAndReplace(FakeHttpAnswer::ok(archive), setup.folder.drugDatabasePath());
    QVERIFY(QTest::qWaitFor([&] { return replaced.count() + failed.count() > 0; }, 20000));

    QCOMPARE(replaced.count(), replaces ? 1 : 0);
    QCOMPARE(failed.count(), replaces ? 0 : 1);
    QVERIFY(!QFile::exists(setup.zipPath()));
    QVERIFY(!QFile::exists(setup.folder.drugDatabasePath() + ".new"));
    QVERIFY(!setup.updater->isUpdateAvailable());
    QVERIFY(!setup.updater->isBusy());
    if (replaces) {
        QVERIFY(zipThereAtReplaced);
        QCOMPARE(Database::getDataVersion(), QStringLiteral("1700000000"));
        // The lookup indexes were made on the new file before it took the old one's place.
        QVERIFY(!setup.folder.select("SELECT name FROM sqlite_master WHERE type = 'index'").isEmpty());
    } else {
        QCOMPARE(readFile(setup.folder.drugDatabasePath()), old);
    }
}

void TestDatabaseUpdater::testUnwritableTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "missing/" + dbName;
    QTest::newRow("target is a folder") << "folder";
}

void TestDatabaseUpdater::testUnwritableTarget()
{
    QFETCH(QString, target);
    UpdaterSetup setup;
    const QString path = setup.folder.filePath(target);
    if (target == "folder") {
        QVERIFY(QDir(setup.folder.path()).mkdir(target));
    }
    const QByteArray old = readFile(setup.folder.drugDatabasePath());
    QSignalSpy replaced(setup.updater.get(), &DatabaseUpdater::replaced);
    QSignalSpy failed(setup.updater.get(), &DatabaseUpdater::error);
    LogCapture log;

    setup.downloadAndReplace(FakeHttpAnswer::ok(ZipMaker::make({{dbName, setup.published()}})), path);
    QVERIFY(failed.wait(20000));

    QCOMPARE(replaced.count(), 0);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!log.contains(QStringLiteral("New database in place")));
    QVERIFY(!QFile::exists(setup.zipPath()));
    QVERIFY(!QFile::exists(path + ".new"));
    QCOMPARE(readFile(setup.folder.drugDatabasePath()), old);
    QVERIFY(QFileInfo(path).isDir() == (target == "folder"));
}

void TestDatabaseUpdater::testHoldUntilReplaced()
{
    UpdaterSetup setup;
    QCOMPARE(Database::getDataVersion(), QStringLiteral("100"));
    QString versionWhileHeld = QStringLiteral("not asked");
    connect(setup.updater.get(), &DatabaseUpdater::downloaded, this, [&] {
        // Queued behind the caller's own slot, which closes the file and starts the replacement.
        QMetaObject::invokeMethod(
            this, [&] { versionWhileHeld = Database::getDataVersion(); }, Qt::QueuedConnection);
    });
    QString versionAtReplaced;
    connect(setup.updater.get(), &DatabaseUpdater::replaced, this, [&] {
        versionAtReplaced = Database::getDataVersion();
        setup.updater->setLocalVersion(versionAtReplaced);
    });
    QSignalSpy replaced(setup.updater.get(), &DatabaseUpdater::replaced);
    LogCapture log;

    setup.downloadAndReplace(FakeHttpAnswer::ok(ZipMaker::make({{dbName, setup.published()}})),
                             setup.folder.drugDatabasePath());
    QVERIFY(replaced.wait(20000));

    QCOMPARE(versionWhileHeld, QString());
    QVERIFY(log.contains(QStringLiteral("Database is closed")));
    QCOMPARE(versionAtReplaced, QStringLiteral("1700000000"));
    setup.server.setAnswer(checkPath, FakeHttpAnswer::ok("x#2000-01-01"));
    setup.updater->check();
    QTRY_VERIFY(setup.targets().contains(refundTarget("1700000000")));
}

void TestDatabaseUpdater::testBusyGuard()
{
    UpdaterSetup setup;
    setup.server.setAnswer(getTarget("100"), FakeHttpAnswer::silent());
    setup.updater->download();
    QTRY_COMPARE(setup.server.requestCount(), 1);
    LogCapture log;

    setup.updater->check();
    QVERIFY(QMetaObject::invokeMethod(setup.updater.get(), "updateTimerElapsed"));
    QTest::qWait(200);

    QCOMPARE(setup.targets(), QList<QByteArray>{getTarget("100")});
    QCOMPARE(log.count(QStringLiteral("Database check skipped: an update step is running")), 2);
    QVERIFY(setup.updater->dailyTimer().isActive());
    QCOMPARE(setup.updater->dailyTimer().interval(), DatabaseUpdater::dayMs);
    setup.server.closeConnections();
}

void TestDatabaseUpdater::testDailyDelay_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("10:00:00") << QTime(10, 0) << 61200000;
    QTest::newRow("02:59:59.500") << QTime(2, 59, 59, 500) << 1000;
    QTest::newRow("03:00:00") << QTime(3, 0) << 0;
    QTest::newRow("03:00:00.900") << QTime(3, 0, 0, 900) << 0;
    QTest::newRow("03:00:01") << QTime(3, 0, 1) << 86399000;
}

void TestDatabaseUpdater::testDailyDelay()
{
    QFETCH(QTime, now);
    QFETCH(int, delayMs);
    Clock::setNowForTest(QDateTime(QDate(2024, 3, 3), now));
    DatabaseUpdater updater;
    QCOMPARE(updater.dailyTimer().interval(), delayMs);
    QVERIFY(updater.dailyTimer().isActive());
    QVERIFY(updater.dailyTimer().isSingleShot());
}

HALLMUREK_REGISTER_TEST(TestDatabaseUpdater);
#include "testdatabaseupdater.moc"
