#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QThread>
#include <QtTest>

#include "db/database.h"
#include "db/databaseconnection.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
QString drugDatabaseName()
{
    return DatabaseConnection::drugDatabaseName();
}

bool registeredConnectionIsOpen()
{
    return QSqlDatabase::database(drugDatabaseName(), false).isOpen();
}
} // namespace

class TestDatabaseConnection final : public QObject
{
    Q_OBJECT

private slots:
    void testQueryAfterCloseReopensWithSameRows();
    void testHoldersShareOneConnection();
    void testMissingFileIsCreatedEmpty();
    void testFileWithoutTablesGivesEmptyResults();
    void testOpenLogsErrorTableCountAndPath();
    void testOpenFailureOnWorkerThreadOnlyLeavesItClosed();
};

void TestDatabaseConnection::testQueryAfterCloseReopensWithSameRows()
{
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"refunds.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(Database::getRefundLevel("2").name(), QStringLiteral("30%"));
    Database::close();
    QVERIFY(!registeredConnectionIsOpen());

    QCOMPARE(Database::getRefundLevel("2").name(), QStringLiteral("30%"));
    QVERIFY(registeredConnectionIsOpen());
    QCOMPARE(QSqlDatabase::database(drugDatabaseName(), false).databaseName(), folder.drugDatabasePath());
}

void TestDatabaseConnection::testHoldersShareOneConnection()
{
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"refunds.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    const LogCapture log;
    DatabaseConnection own;

    const QSqlDatabase ownHandle = own.database();
    QVERIFY(ownHandle.isOpen());
    QCOMPARE(Database::getRefundLevel("1").name(), QStringLiteral("ryczałt"));
    // The query found the registered connection: nothing was opened or registered a second time.
    QCOMPARE(log.count("Database path: " + folder.drugDatabasePath()), 1);
    QCOMPARE(QSqlDatabase::connectionNames().count(drugDatabaseName()), 1);

    Database::close();
    QVERIFY(!ownHandle.isOpen());
    QVERIFY(own.database().isOpen());
    QVERIFY(ownHandle.isOpen());
}

void TestDatabaseConnection::testMissingFileIsCreatedEmpty()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QVERIFY(!QFileInfo::exists(folder.drugDatabasePath()));
    const LogCapture log;

    const RefundLevel level = Database::getRefundLevel("1");

    QVERIFY(level.id().isEmpty());
    QVERIFY(level.name().isEmpty());
    QVERIFY(QFileInfo(folder.drugDatabasePath()).isFile());
    QVERIFY(log.contains("Table count: 0"));
    QVERIFY(!log.contains("Database is closed"));
}

void TestDatabaseConnection::testFileWithoutTablesGivesEmptyResults()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    QVERIFY(folder.execute("CREATE TABLE notes (id INTEGER, descr TEXT)"));
    QVERIFY(folder.execute("INSERT INTO notes VALUES (1, 'x')"));
    const LogCapture log;

    QVERIFY(Database::getRefundLevel("1").id().isEmpty());
    QVERIFY(Database::getRefundScope("1").id().isEmpty());
    QVERIFY(Database::getRefundIndication("1").id().isEmpty());

    // The connection is open; only the statements fail, and they say nothing.
    QVERIFY(registeredConnectionIsOpen());
    QVERIFY(!log.contains("Database is closed"));
    QVERIFY(log.messages(QtWarningMsg).isEmpty());
}

void TestDatabaseConnection::testOpenLogsErrorTableCountAndPath()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    QVERIFY(folder.execute("CREATE TABLE first (id INTEGER)"));
    // AUTOINCREMENT makes SQLite add its own table sqlite_sequence, which is not one of the file's tables.
    QVERIFY(folder.execute("CREATE TABLE second (id INTEGER PRIMARY KEY AUTOINCREMENT)"));
    QVERIFY(folder.execute("INSERT INTO second DEFAULT VALUES"));
    const LogCapture log;

    DatabaseConnection().database();

    const QStringList expected{"Database error", "Table count: 2", "Database path: " + folder.drugDatabasePath()};
    QCOMPARE(log.messages(QtDebugMsg), expected);

    // A reopen after close is the registry's: the three lines belong to the first open only.
    Database::close();
    DatabaseConnection().database();
    QCOMPARE(log.messages(QtDebugMsg), expected);
}

void TestDatabaseConnection::testOpenFailureOnWorkerThreadOnlyLeavesItClosed()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    // SQLite cannot open a folder as its file, also for root.
    QVERIFY(QDir(folder.path()).mkdir(drugDatabaseName()));
    const LogCapture log;

    bool open = true;
    RefundLevel level{"x", "x", "x"};
    RefundLevel none;
    QThread* worker = QThread::create([&] {
        {
            open = DatabaseConnection().database().isOpen();
            level = Database::getRefundLevel("1");
            none = Database::getRefundLevel("-1");
        }
        // The registration belongs to this thread; it must go here, not on the test's thread.
        Database::unregisterConnectionsForTest();
    });
    worker->start();
    QVERIFY(worker->wait(30000));
    delete worker;

    QVERIFY(!open);
    QVERIFY(level.id().isEmpty());
    QCOMPARE(none.name(), QStringLiteral("100%"));
    QCOMPARE(log.count("Database is closed"), 1);
    QVERIFY(!log.anyStartsWith("Table count: "));
}

HALLMUREK_REGISTER_TEST(TestDatabaseConnection);
#include "testdatabaseconnection.moc"
