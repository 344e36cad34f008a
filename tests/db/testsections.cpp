#include <functional>

#include <sqlite3.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>
#include <QtTest>

#include "db/database.h"
#include "db/databaseconnection.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
using Schema = TempProgramFolder::Schema;

// Every statement the drug-database connection runs while it lives.
class StatementTrace final
{
public:
    StatementTrace()
    {
        const QVariant handle = DatabaseConnection().database().driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
            m_db = *static_cast<sqlite3* const*>(handle.constData());
        }
        if (m_db) {
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementTrace::record, this);
        }
    }
    ~StatementTrace()
    {
        if (m_db) {
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        }
    }
    Q_DISABLE_COPY_MOVE(StatementTrace)

    bool isActive() const
    {
        return m_db != nullptr;
    }
    QStringList statements() const
    {
        return m_statements;
    }

private:
    static int record(unsigned, void* context, void*, void* sql)
    {
        static_cast<StatementTrace*>(context)->m_statements.append(QString::fromUtf8(static_cast<const char*>(sql)));
        return 0;
    }

    sqlite3* m_db = nullptr;
    QStringList m_statements;
};

QStringList fields(const QList<DrugCharacteristic>& sections)
{
    QStringList result;
    for (const DrugCharacteristic& section : sections) {
        result.append(section.caption() + "|" + section.value());
    }
    return result;
}

QStringList fields(const QList<Warning>& warnings)
{
    QStringList result;
    for (const Warning& warning : warnings) {
        result.append(QStringList{warning.id(), warning.parentId(), warning.name(), warning.descr(),
                                  warning.isFood() ? "food" : "-"}
                          .join("|"));
    }
    // The database's row order is no promise.
    result.sort();
    return result;
}

QStringList fields(const QList<GifEntry>& entries)
{
    QStringList result;
    for (const GifEntry& entry : entries) {
        result.append(QStringList{QString::number(entry.id()), QString::number(entry.versionId()), entry.date(),
                                  entry.path(), entry.name(), entry.descr()}
                          .join("|"));
    }
    return result;
}

// Both fixture variants, each without and with the program's lookup indexes, which must change no result.
void addSchemaRows(const std::function<void(const char* variant, Schema schema, bool indexed)>& addRows)
{
    addRows("typed", Schema::Typed, false);
    addRows("untyped", Schema::Untyped, false);
    addRows("typed indexed", Schema::Typed, true);
    addRows("untyped indexed", Schema::Untyped, true);
}

const QStringList alcohol{"11|0|Alkohol|Nie spożywać alkoholu w trakcie leczenia.|-"};
const QStringList driving{"12|0|Prowadzenie pojazdów|Może upośledzać zdolność prowadzenia pojazdów.|-"};
const QStringList grapefruit{"13|1|Grejpfrut|Sok grejpfrutowy zwiększa stężenie leku.|food"};
const QStringList dairy{"14|1|Nabiał|Nie popijać mlekiem.|food"};
} // namespace

class TestSections final : public QObject
{
    Q_OBJECT

private slots:
    void testCharacteristics_data();
    void testCharacteristics();
    void testWarnings_data();
    void testWarnings();
    void testGifEntries_data();
    void testGifEntries();
    void testFileWithoutTablesGivesEmptyLists();
    void testClosedDatabaseGivesEmptyLists();
};

void TestSections::testCharacteristics_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QStringList>("sections");

    addSchemaRows([](const char* variant, Schema schema, bool indexed) {
        QTest::addRow("%s three sections in table order, empty row dropped", variant)
            << schema << indexed << "601"
            << QStringList{"Wskazania|Epizody dużej depresji.", "|Tekst bez tytułu.",
                           "Dawkowanie|Jedna tabletka na dobę."};
        QTest::addRow("%s group without sections", variant) << schema << indexed << "603" << QStringList{};
        QTest::addRow("%s group missing from g", variant) << schema << indexed << "606" << QStringList{};
        QTest::addRow("%s unknown version", variant) << schema << indexed << "9999" << QStringList{};
        QTest::addRow("%s vid not a number", variant) << schema << indexed << "601'" << QStringList{};
    });
}

void TestSections::testCharacteristics()
{
    QFETCH(Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QString, vid);
    QFETCH(QStringList, sections);
    TempProgramFolder folder(schema, {"sections.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QVERIFY(!indexed || Database::createLookupIndexes(folder.drugDatabasePath()));

    QCOMPARE(fields(Database::getCharacteristics(vid)), sections);
}

void TestSections::testWarnings_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QStringList>("warnings");
    // Two when there are ids to look up: the version's warns text, then the warnings.
    QTest::addColumn<int>("statements");

    addSchemaRows([](const char* variant, Schema schema, bool indexed) {
        QTest::addRow("%s three ids, one about food", variant)
            << schema << indexed << "601" << alcohol + driving + grapefruit << 2;
        QTest::addRow("%s blanks and a trailing comma", variant)
            << schema << indexed << "602" << alcohol + driving + grapefruit << 2;
        QTest::addRow("%s two food rows twice, unknown id nothing", variant)
            << schema << indexed << "606" << dairy + dairy << 2;
        QTest::addRow("%s empty text", variant) << schema << indexed << "603" << QStringList{} << 1;
        QTest::addRow("%s NULL text", variant) << schema << indexed << "604" << QStringList{} << 1;
        QTest::addRow("%s only blanks and commas", variant) << schema << indexed << "605" << QStringList{} << 1;
        QTest::addRow("%s unknown version", variant) << schema << indexed << "9999" << QStringList{} << 1;
    });
}

void TestSections::testWarnings()
{
    QFETCH(Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QString, vid);
    QFETCH(QStringList, warnings);
    QFETCH(int, statements);
    TempProgramFolder folder(schema, {"sections.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QVERIFY(!indexed || Database::createLookupIndexes(folder.drugDatabasePath()));
    const StatementTrace trace;
    if (!trace.isActive()) {
        QSKIP("the connection is not one of the SQLite driver");
    }

    QCOMPARE(fields(Database::getWarnings(vid)), warnings);
    QCOMPARE(trace.statements().size(), statements);
}

void TestSections::testGifEntries_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QStringList>("entries");

    addSchemaRows([](const char* variant, Schema schema, bool indexed) {
        QTest::addRow("%s newest first, unknown kind left out", variant)
            << schema << indexed << "601"
            << QStringList{"2|601|2023-07-15|gif/2023/decyzja-2.pdf|Wycofanie|Decyzja o wycofaniu z obrotu",
                           "1|601|2021-03-04|gif/2021/decyzja-1.pdf|Wstrzymanie|Decyzja o wstrzymaniu obrotu"};
        QTest::addRow("%s one decision", variant)
            << schema << indexed << "602"
            << QStringList{"4|602|2022-02-02|gif/2022/decyzja-4.pdf|Wstrzymanie|Decyzja o wstrzymaniu obrotu"};
        QTest::addRow("%s no decisions", variant) << schema << indexed << "603" << QStringList{};
    });
}

void TestSections::testGifEntries()
{
    QFETCH(Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QString, vid);
    QFETCH(QStringList, entries);
    TempProgramFolder folder(schema, {"sections.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QVERIFY(!indexed || Database::createLookupIndexes(folder.drugDatabasePath()));

    QCOMPARE(fields(Database::getGifEntries(vid)), entries);
}

void TestSections::testFileWithoutTablesGivesEmptyLists()
{
    TempProgramFolder folder(Schema::None);
    QVERIFY(folder.execute("CREATE TABLE v (vid INTEGER, warns TEXT)"));
    // Warnings to look up, but no table to find them in.
    QVERIFY(folder.execute("INSERT INTO v VALUES (1, '1,2')"));

    QVERIFY(Database::getCharacteristics("1").isEmpty());
    QVERIFY(Database::getWarnings("1").isEmpty());
    QVERIFY(Database::getGifEntries("1").isEmpty());
}

void TestSections::testClosedDatabaseGivesEmptyLists()
{
    TempProgramFolder folder(Schema::None);
    // SQLite cannot open a folder as its file; off the GUI thread that leaves the connection closed.
    QVERIFY(QDir(folder.path()).mkdir(DatabaseConnection::drugDatabaseName()));
    const LogCapture log;

    int found = -1;
    QThread* worker = QThread::create([&] {
        found = Database::getCharacteristics("601").size() + Database::getWarnings("601").size() +
                Database::getGifEntries("601").size();
        Database::unregisterConnectionsForTest();
    });
    worker->start();
    QVERIFY(worker->wait(30000));
    delete worker;

    QCOMPARE(found, 0);
    QCOMPARE(log.count("Database is closed"), 3);
}

HALLMUREK_REGISTER_TEST(TestSections);
#include "testsections.moc"
