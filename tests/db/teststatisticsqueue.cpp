#include <memory>
#include <vector>

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include "db/database.h"
#include "db/statisticsconnection.h"
#include "support/logcapture.h"
#include "support/queuedreports.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "utils/programfolder.h"

namespace
{
const QString searchUrl = QStringLiteral("https://api.hallmurek.invalid/api_desktop/usage/search.php");
const QString clickUrl = QStringLiteral("https://api.hallmurek.invalid/api_desktop/usage/click.php");

using Threads = std::vector<std::unique_ptr<QThread>>;

// `writers` threads, each storing `each` reports whose data names the writer and the report.
Threads startWriters(int writers, int each)
{
    Threads threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back(QThread::create([w, each] {
            for (int i = 0; i < each; ++i) {
                Database::storeStatistics(searchUrl, QStringLiteral("{\"marker\":\"%1-%2\"}").arg(w).arg(i));
            }
        }));
        threads.back()->start();
    }
    return threads;
}

bool finish(const Threads& threads)
{
    return std::all_of(threads.cbegin(), threads.cend(), [](const auto& thread) { return thread->wait(60000); });
}
} // namespace

class TestStatisticsQueue final : public QObject
{
    Q_OBJECT

private slots:
    void testFreshFolderHasAnEmptyQueue()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();

        QVERIFY(QFileInfo::exists(folder.filePath("statistics.sqlite3")));
        QVERIFY(Database::isStatisticsEmpty());
        const StoredStatistic nothing = Database::takeStatistics();
        QVERIFY(nothing.url.isEmpty());
        QVERIFY(nothing.data.isEmpty());
    }

    void testReportsLeaveOldestFirstAndUnchanged()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();
        const QString first = QStringLiteral("{\"phrase\":\"O'Brien; DROP TABLE json\",\"window\":\" \"}");
        const QString second = QStringLiteral("{\"phrase\":\"Łagodny żółć\",\"type\":\"drug_list\"}");
        LogCapture log;

        Database::storeStatistics(searchUrl, first);
        Database::storeStatistics(clickUrl, second);

        QVERIFY(!Database::isStatisticsEmpty());
        const StoredStatistic taken = Database::takeStatistics();
        QCOMPARE(taken.url, searchUrl);
        QCOMPARE(taken.data, first.toUtf8());
        const StoredStatistic next = Database::takeStatistics();
        QCOMPARE(next.url, clickUrl);
        QCOMPARE(next.data, second.toUtf8());
        QVERIFY(Database::isStatisticsEmpty());
        // The report holds the installation key, so only the operation is logged.
        QCOMPARE(log.count("storeStatistics"), 2);
        for (const QString& line : log.messages()) {
            QVERIFY2(!line.contains("Brien") && !line.contains(QStringLiteral("Łagodny")), qPrintable(line));
        }
    }

    void testIdenticalReportsLeaveTogether()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();
        Database::storeStatistics(searchUrl, "{\"a\":\"1\"}");
        Database::storeStatistics(clickUrl, "{\"b\":\"2\"}");
        Database::storeStatistics(searchUrl, "{\"a\":\"1\"}");

        const StoredStatistic a = Database::takeStatistics();
        QCOMPARE(a.data, QByteArray("{\"a\":\"1\"}"));
        QCOMPARE(a.rows.size(), 2);
        const StoredStatistic b = Database::takeStatistics();
        QCOMPARE(b.data, QByteArray("{\"b\":\"2\"}"));
        QVERIFY(Database::isStatisticsEmpty());

        // Refused, the copies wait again as one report.
        Database::requeueStatistics(a);
        QCOMPARE(queuedBodies(), (QList<QByteArray>{"{\"b\":\"2\"}", "{\"a\":\"1\"}"}));
        Database::removeStatistics(b);
        QCOMPARE(queuedBodies(), QList<QByteArray>{"{\"a\":\"1\"}"});
    }

    void testReportLeavesTheFileOnlyWhenAccepted()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();
        const QByteArray queued = "{\"n\":\"queued\"}";
        const QByteArray live = "{\"n\":\"live\"}";
        Database::storeStatistics(searchUrl, queued);
        const StoredStatistic sending = Database::storeSendingStatistics(clickUrl, live);
        QCOMPARE(sending.rows.size(), 1);

        // A report on its way is in the file, but is not taken for a second post.
        const StoredStatistic resending = Database::takeStatistics();
        QCOMPARE(resending.data, queued);
        QVERIFY(Database::isStatisticsEmpty());
        QVERIFY(Database::takeStatistics().rows.isEmpty());
        QCOMPARE(queuedBodies(), (QList<QByteArray>{queued, live}));

        // Refused, it waits again behind the others; accepted, it is gone.
        Database::requeueStatistics(resending);
        QCOMPARE(queuedBodies(), (QList<QByteArray>{live, queued}));
        Database::removeStatistics(sending);
        QCOMPARE(queuedBodies(), QList<QByteArray>{queued});
        QVERIFY(!Database::isStatisticsEmpty());
        QCOMPARE(Database::takeStatistics().data, queued);
    }

    void testQueueOutlivesTheRun()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();
        Database::storeStatistics(searchUrl, "{\"kept\":\"yes\"}");

        Database::storeSendingStatistics(searchUrl, "{\"travelling\":\"yes\"}");

        // The next run registers the connection afresh and creates the table again, which keeps the rows;
        // whatever was on its way when the last run ended waits again.
        Database::unregisterConnectionsForTest();
        Database::createStatisticsTable();

        QVERIFY(!Database::isStatisticsEmpty());
        QCOMPARE(Database::takeStatistics().data, QByteArray("{\"kept\":\"yes\"}"));
        QCOMPARE(Database::takeStatistics().data, QByteArray("{\"travelling\":\"yes\"}"));
    }

    void testQueueThatCannotBeOpenedCountsAsEmpty()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        // Only a worker survives a file that cannot be opened; the answer comes from the same code.
        ProgramFolder::setPathForTest(folder.filePath("missing/folder"));
        bool empty = false;
        StoredStatistic taken{"x", "y"};
        QThread* worker = QThread::create([&] {
            empty = Database::isStatisticsEmpty();
            taken = Database::takeStatistics();
        });
        worker->start();
        QVERIFY(worker->wait(30000));
        delete worker;
        ProgramFolder::setPathForTest(folder.path());

        QVERIFY(empty);
        QVERIFY(taken.url.isEmpty() && taken.data.isEmpty());
    }

    void testConcurrentWritersLoseNothing()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();
        LogCapture log;
        constexpr int writers = 4;
        constexpr int reportsPerWriter = 40;
        QList<QThread*> threads;
        for (int w = 0; w < writers; ++w) {
            threads.append(QThread::create([w] {
                for (int i = 0; i < reportsPerWriter; ++i) {
                    Database::storeStatistics(searchUrl, QStringLiteral("{\"marker\":\"%1-%2\"}").arg(w).arg(i));
                }
            }));
        }
        for (QThread* thread : threads) {
            thread->start();
        }

        // The GUI thread drains while the workers write, as the sender does.
        QSet<QByteArray> taken;
        const auto allFinished = [&] {
            return std::all_of(threads.cbegin(), threads.cend(), [](QThread* t) { return t->isFinished(); });
        };
        QElapsedTimer limit;
        limit.start();
        while (limit.elapsed() < 60000) {
            const bool finished = allFinished();
            while (!Database::isStatisticsEmpty()) {
                const StoredStatistic report = Database::takeStatistics();
                if (!report.data.isEmpty()) {
                    QVERIFY2(!taken.contains(report.data), report.data.constData());
                    taken.insert(report.data);
                }
            }
            if (finished) {
                break;
            }
            QCoreApplication::processEvents();
        }
        for (QThread* thread : threads) {
            QVERIFY(thread->wait(30000));
            delete thread;
        }

        QCOMPARE(taken.size(), writers * reportsPerWriter);
        QVERIFY(Database::isStatisticsEmpty());
        for (const QString& line : log.messages()) {
            QVERIFY2(!line.contains("locked", Qt::CaseInsensitive) && !line.contains("still in use"), qPrintable(line));
        }
        QCOMPARE(QSqlDatabase::connectionNames().filter("statistics.sqlite3@").size(), 0);
    }

    void testManyWritersAllStore()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();
        LogCapture log;

        const Threads threads = startWriters(64, 20);
        QVERIFY(finish(threads));

        QSet<QByteArray> distinct;
        for (const QByteArray& body : queuedBodies()) {
            distinct.insert(body);
        }
        QCOMPARE(queuedReports().size(), 1280);
        QCOMPARE(distinct.size(), 1280);
        QVERIFY2(log.messages(QtWarningMsg).isEmpty(), qPrintable(log.messages(QtWarningMsg).join(" | ")));
    }

    void testBusyFileLosesNothingSilently()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();
        const QString holderName = QStringLiteral("another-process");
        int stored = 0;
        int logged = 0;
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
            other.setDatabaseName(folder.filePath(StatisticsConnection::fileName()));
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
            LogCapture log;
            const int writers = 4;
            const int each = 5;

            const Threads threads = startWriters(writers, each);
            // Held past the busy time-out of the first store, then let go.
            const auto lost = [&log] { return log.messages(QtWarningMsg).filter("Usage report lost").size(); };
            QTRY_VERIFY_WITH_TIMEOUT(lost() > 0, StatisticsConnection::busyTimeoutMs * 4);
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("COMMIT")));
            QVERIFY(finish(threads));

            const QStringList warnings = log.messages(QtWarningMsg);
            stored = int(queuedReports().size());
            logged = int(lost());
            QCOMPARE(queuedReports().size() + lost(), writers * each);
            QCOMPARE(warnings.size(), lost());
            for (const QString& warning : warnings) {
                QVERIFY2(warning.startsWith("Usage report lost: database is locked"), qPrintable(warning));
                QVERIFY2(!warning.contains("marker"), qPrintable(warning));
            }
            other.close();
        }
        QSqlDatabase::removeDatabase(holderName);
        qInfo("Busy file: 20 reports stored, %d in the file, %d logged as lost, %d silently gone", stored, logged,
              20 - stored - logged);
    }

    void testBrokenQueueFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("directory") << "directory" << false;
        QTest::newRow("read-only") << "read-only" << true;
        QTest::newRow("not a database") << "not a database" << false;
        QTest::newRow("other columns") << "other columns" << false;
    }

    void testBrokenQueueFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        QVERIFY(makeBrokenStatisticsFile(folder.path(), kind));
        LogCapture log;

        Database::createStatisticsTable();

        QStringList warnings = log.messages(QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith("Statistics file cannot be used, usage reports are not kept: "),
                 qPrintable(warnings.first()));
        log.clear();

        // Before a post a failed store is no loss yet; a report that could not be kept is.
        QVERIFY(Database::storeSendingStatistics(searchUrl, "{\"a\":\"1\"}").rows.isEmpty());
        QVERIFY(log.messages(QtWarningMsg).isEmpty());
        QVERIFY(!Database::storeStatistics(searchUrl, "{\"a\":\"1\"}"));
        QCOMPARE(log.messages(QtWarningMsg).filter(QRegularExpression("^Usage report lost: .+")).size(), 1);
        log.clear();

        QVERIFY(Database::isStatisticsEmpty());
        QVERIFY(Database::takeStatistics().rows.isEmpty());
        warnings = log.messages(QtWarningMsg);
        QCOMPARE(warnings.size(), readable ? 0 : 1);
        if (!readable) {
            QVERIFY2(warnings.first().startsWith("Queued usage report not taken: "), qPrintable(warnings.first()));
        }
    }
};

HALLMUREK_REGISTER_TEST(TestStatisticsQueue);
#include "teststatisticsqueue.moc"
