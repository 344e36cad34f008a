#include <memory>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "support/fakehttpserver.h"
#include "support/programrun.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "support/zipmaker.h"

namespace
{
const QString dbName = QStringLiteral("dorvalo_halmurek_desktop.sqlite3");
const QString newVersion = QStringLiteral("1700000000");
constexpr int runTimeoutMs = 120000;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A drug database with `rows` versions and codes, large enough that unpacking, writing and indexing it take
// a while.
QByteArray drugDatabase(const QString& dataVersion, int rows)
{
    TempProgramFolder folder;
    folder.execute("INSERT INTO cfg (key, val) VALUES ('data_version', ?)", {dataVersion});
    folder.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO v (vid, name, gid, prices) SELECT i, hex(randomblob(24)), i % 997, "
                   "hex(randomblob(40)) FROM n",
                   {rows});
    folder.execute("INSERT INTO ve (vid, ekd) SELECT vid, printf('590%010d', vid) FROM v");
    return readFile(folder.drugDatabasePath());
}

// The file's data version and whether SQLite finds it whole; an empty version when it does not open.
QPair<QString, QString> inspect(const QString& path)
{
    QPair<QString, QString> found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspected"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec("PRAGMA integrity_check") && query.next()) {
                found.second = query.value(0).toString();
            }
            if (query.exec("SELECT val FROM cfg WHERE key = 'data_version'") && query.next()) {
                found.first = query.value(0).toString();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspected"));
    return found;
}

bool waitForEnd(ProgramRun& run)
{
    // The service answers on this thread, so the wait keeps the event loop running.
    QSignalSpy finished(&run.process(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    return run.process().state() == QProcess::NotRunning || finished.wait(runTimeoutMs);
}
} // namespace

class TestDatabaseReplaceKills final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testKilledWhileReplacing_data();
    void testKilledWhileReplacing();

private:
    QByteArray m_old;
    QByteArray m_archive;
};

void TestDatabaseReplaceKills::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    m_old = drugDatabase(QStringLiteral("100"), 2000);
    m_archive = ZipMaker::make({{dbName, drugDatabase(newVersion, 150000)}});
    QVERIFY(!m_old.isEmpty());
    QVERIFY(m_archive.size() > 10 * 1024 * 1024);
}

void TestDatabaseReplaceKills::testKilledWhileReplacing_data()
{
    QTest::addColumn<QString>("point");
    QTest::newRow("unpacking") << "Unpacking database";
    QTest::newRow("writing the new file") << "Writing new database";
    QTest::newRow("making its indexes") << "Making lookup indexes";
    QTest::newRow("in place") << "New database in place";
}

void TestDatabaseReplaceKills::testKilledWhileReplacing()
{
    QFETCH(QString, point);
    FakeHttpServer server;
    server.setDefaultAnswer(FakeHttpAnswer::ok(m_archive));
    ProgramRun run(QString(), QStringLiteral(HALLMUREK_DBREPLACER_PATH));
    run.setSetting("mobileApiUrl", server.baseUrl());
    const QString dbPath = run.programFolder() + "/" + dbName;
    {
        QFile file(dbPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(m_old) == m_old.size());
    }

    run.start();
    QTRY_VERIFY_WITH_TIMEOUT(run.log().contains(point) || run.process().state() == QProcess::NotRunning, runTimeoutMs);
    run.stop();

    // Whenever it was killed, the database is the old file or the whole new one.
    const QByteArray after = readFile(dbPath);
    if (after != m_old) {
        QCOMPARE(inspect(dbPath), qMakePair(newVersion, QStringLiteral("ok")));
    } else {
        QVERIFY2(point != "New database in place", "killed after the swap, yet the old file is there");
    }

    // What the killed run left behind does not stand in the way of the next one.
    server.clearRequests();
    run.start();
    QVERIFY(waitForEnd(run));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.process().exitCode() == 0, qPrintable(run.log().right(2000)));
    QCOMPARE(inspect(dbPath), qMakePair(newVersion, QStringLiteral("ok")));
    QVERIFY(run.log().contains("Replaced, data version " + newVersion));
    QVERIFY(!QFile::exists(run.workingFolder() + "/temp.zip"));
}

HALLMUREK_REGISTER_TEST(TestDatabaseReplaceKills);
#include "testdatabasereplacekills.moc"
