#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include "db/databaseconnection.h"
#include "db/statisticsconnection.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
bool insertEvent(const QSqlDatabase& db, const QString& url)
{
    QSqlQuery query(db);
    query.prepare("INSERT INTO json (url, data) VALUES (?, ?)");
    query.addBindValue(url);
    query.addBindValue(QStringLiteral("{\"phrase\":\"it's\"}"));
    return query.exec();
}

QStringList perThreadConnections()
{
    QStringList names = QSqlDatabase::connectionNames();
    names.removeAll(StatisticsConnection::fileName());
    names.removeAll(DatabaseConnection::drugDatabaseName());
    return names;
}

bool logsStillInUse(const LogCapture& log)
{
    const QStringList messages = log.messages();
    return std::any_of(messages.cbegin(), messages.cend(), [](const QString& m) { return m.contains("still in use"); });
}
} // namespace

class TestStatisticsConnection final : public QObject
{
    Q_OBJECT

private slots:
    void testWorkerRowIsSeenOnGuiThread();
    void testConcurrentWorkersEachGetTheirOwn();
    void testWorkerOpenFailureIsDatabaseClosed();
};

void TestStatisticsConnection::testWorkerRowIsSeenOnGuiThread()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    // Declared after the folder: its handle must be gone when the folder unregisters the connections.
    DatabaseConnection shared;
    const LogCapture log;
    QString guiConnection;
    QVERIFY(StatisticsConnection::run(shared, [&](const QSqlDatabase& db) {
        guiConnection = db.connectionName();
        QSqlQuery(db).exec("CREATE TABLE json (url TEXT NOT NULL, data TEXT NOT NULL)");
    }));

    bool ran = false;
    bool inserted = false;
    QString workerConnection;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ran = StatisticsConnection::run(shared, [&](const QSqlDatabase& db) {
            workerConnection = db.connectionName();
            inserted = insertEvent(db, "https://api.invalid/usage/search.php");
        });
    }));
    worker->start();
    QVERIFY(worker->wait(30000));

    QVERIFY(ran);
    QVERIFY(inserted);
    QCOMPARE(guiConnection, StatisticsConnection::fileName());
    QVERIFY(workerConnection.startsWith(StatisticsConnection::fileName()));
    QVERIFY(workerConnection != guiConnection);
    QStringList rows;
    StatisticsConnection::run(shared, [&](const QSqlDatabase& db) {
        QSqlQuery query("SELECT url, data FROM json", db);
        while (query.next()) {
            rows.append(query.value(0).toString() + " " + query.value(1).toString());
        }
    });
    QCOMPARE(rows, QStringList{"https://api.invalid/usage/search.php {\"phrase\":\"it's\"}"});
    QVERIFY(perThreadConnections().isEmpty());
    QVERIFY(QSqlDatabase::database(StatisticsConnection::fileName(), false).isOpen());
    QVERIFY(log.messages(QtWarningMsg).isEmpty());
}

void TestStatisticsConnection::testConcurrentWorkersEachGetTheirOwn()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    DatabaseConnection shared;
    const LogCapture log;
    StatisticsConnection::run(shared, [](const QSqlDatabase& db) {
        QSqlQuery(db).exec("CREATE TABLE json (url TEXT NOT NULL, data TEXT NOT NULL)");
    });

    constexpr int count = 4;
    std::vector<std::unique_ptr<QThread>> workers;
    std::atomic<int> inserted{0};
    for (int i = 0; i < count; ++i) {
        workers.emplace_back(QThread::create([&, i] {
            StatisticsConnection::run(shared, [&](const QSqlDatabase& db) {
                if (insertEvent(db, QString::number(i))) {
                    ++inserted;
                }
            });
        }));
    }
    for (const auto& worker : workers) {
        worker->start();
    }
    for (const auto& worker : workers) {
        QVERIFY(worker->wait(30000));
    }

    QCOMPARE(inserted.load(), count);
    int rows = 0;
    StatisticsConnection::run(shared, [&](const QSqlDatabase& db) {
        QSqlQuery query("SELECT count(*) FROM json", db);
        rows = query.next() ? query.value(0).toInt() : -1;
    });
    QCOMPARE(rows, count);
    QVERIFY(perThreadConnections().isEmpty());
    QVERIFY(!logsStillInUse(log));
    QVERIFY(log.messages(QtWarningMsg).isEmpty());
}

void TestStatisticsConnection::testWorkerOpenFailureIsDatabaseClosed()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    QVERIFY(QDir(folder.path()).mkdir(StatisticsConnection::fileName()));
    DatabaseConnection shared;
    const LogCapture log;

    bool ran = true;
    bool called = false;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { ran = StatisticsConnection::run(shared, [&](const QSqlDatabase&) { called = true; }); }));
    worker->start();
    QVERIFY(worker->wait(30000));

    QVERIFY(!ran);
    QVERIFY(!called);
    QCOMPARE(log.count("Database is closed"), 1);
    QVERIFY(perThreadConnections().isEmpty());
    QVERIFY(!logsStillInUse(log));
}

HALLMUREK_REGISTER_TEST(TestStatisticsConnection);
#include "teststatisticsconnection.moc"
