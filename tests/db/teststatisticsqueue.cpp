#include <QSet>
#include <QSqlDatabase>
#include <QThread>
#include <QtTest>

#include "db/database.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "utils/programfolder.h"

namespace
{
const QString searchUrl = QStringLiteral("https://api.hallmurek.invalid/api_desktop/usage/search.php");
const QString clickUrl = QStringLiteral("https://api.hallmurek.invalid/api_desktop/usage/click.php");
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

        QCOMPARE(Database::takeStatistics().data, QByteArray("{\"a\":\"1\"}"));
        QCOMPARE(Database::takeStatistics().data, QByteArray("{\"b\":\"2\"}"));
        QVERIFY(Database::isStatisticsEmpty());
    }

    void testQueueOutlivesTheRun()
    {
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        Database::createStatisticsTable();
        Database::storeStatistics(searchUrl, "{\"kept\":\"yes\"}");

        // The next run registers the connection afresh and creates the table again, which keeps the rows.
        Database::unregisterConnectionsForTest();
        Database::createStatisticsTable();

        QVERIFY(!Database::isStatisticsEmpty());
        QCOMPARE(Database::takeStatistics().data, QByteArray("{\"kept\":\"yes\"}"));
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
};

HALLMUREK_REGISTER_TEST(TestStatisticsQueue);
#include "teststatisticsqueue.moc"
