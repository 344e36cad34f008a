#include <QFile>
#include <QSqlDatabase>
#include <QtTest>

#include "db/database.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
QStringList indexesOf(TempProgramFolder& folder)
{
    QStringList names;
    for (const QVariantList& row :
         folder.select("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'hallmurek\\_%' ESCAPE '\\'"
                       " ORDER BY name")) {
        names.append(row.at(0).toString());
    }
    return names;
}

// The trigram indexes with the tables they keep their data in.
QStringList trigramTablesOf(TempProgramFolder& folder)
{
    QStringList names;
    for (const QVariantList& row : folder.select("SELECT name FROM sqlite_master WHERE type = 'table'"
                                                 " AND name LIKE 'hallmurek\\_%' ESCAPE '\\' ORDER BY name")) {
        names.append(row.at(0).toString());
    }
    return names;
}

QString planOf(TempProgramFolder& folder, const QString& statement, const QVariantList& values)
{
    QStringList steps;
    for (const QVariantList& row : folder.select("EXPLAIN QUERY PLAN " + statement, values)) {
        steps.append(row.last().toString());
    }
    return steps.join("; ");
}
} // namespace

class TestLookupIndexes final : public QObject
{
    Q_OBJECT

private slots:
    void testMakesEveryIndexOnce_data();
    void testMakesEveryIndexOnce();
    void testCodeLookUpSearchesTheIndex_data();
    void testCodeLookUpSearchesTheIndex();
    void testRefusesWhatIsNoDrugDatabase();
    void testFileLackingATableGetsTheOtherIndexes();
    void testTrigramIndexesComeAllOrNone();
};

void TestLookupIndexes::testMakesEveryIndexOnce_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("typed") << TempProgramFolder::Schema::Typed << QStringList{};
    QTest::newRow("untyped") << TempProgramFolder::Schema::Untyped << QStringList{};
    // The sample-database build runs the same statements.
    QTest::newRow("sample") << TempProgramFolder::Schema::Typed << QStringList{HALLMUREK_DATA_DIR "/sample.sql"};
}

void TestLookupIndexes::testMakesEveryIndexOnce()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(QStringList, files);
    TempProgramFolder folder(schema, files);
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    const QStringList connections = QSqlDatabase::connectionNames();
    const QStringList statements = Database::Sql::lookupIndexes();
    QVERIFY(!statements.isEmpty());

    QVERIFY(Database::createLookupIndexes(folder.drugDatabasePath()));
    const QStringList made = indexesOf(folder);
    QCOMPARE(made.size(), statements.size());
    const QStringList tables = trigramTablesOf(folder);
    for (const QString& table : {"hallmurek_trigram_source", "hallmurek_v_name_trigram", "hallmurek_ve_ekd_trigram"}) {
        QVERIFY2(tables.contains(table), qPrintable(tables.join(", ")));
    }
    // Made afresh, for the rows the file holds by then.
    QVERIFY(folder.execute("INSERT INTO v (vid, name) VALUES (424242, 'Dopisany')"));
    QVERIFY(Database::createLookupIndexes(folder.drugDatabasePath()));
    QCOMPARE(indexesOf(folder), made);
    QCOMPARE(trigramTablesOf(folder), tables);
    QCOMPARE(
        folder.select("SELECT rowid FROM hallmurek_v_name_trigram WHERE hallmurek_v_name_trigram MATCH 'dopisany'"),
        folder.select("SELECT rowid FROM v WHERE vid = 424242"));
    // Its connection is gone again, and it never touched the program's own.
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
}

void TestLookupIndexes::testCodeLookUpSearchesTheIndex_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");

    QTest::newRow("typed") << TempProgramFolder::Schema::Typed;
    QTest::newRow("untyped") << TempProgramFolder::Schema::Untyped;
}

void TestLookupIndexes::testCodeLookUpSearchesTheIndex()
{
    QFETCH(TempProgramFolder::Schema, schema);
    TempProgramFolder folder(schema);
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    const QVariantList code{QString("5909990000012")};
    QVERIFY2(planOf(folder, Database::Sql::drugByEan, code).contains("SCAN ve"),
             qPrintable(planOf(folder, Database::Sql::drugByEan, code)));

    QVERIFY(Database::createLookupIndexes(folder.drugDatabasePath()));

    // The LIKE stays, and SQLite turns the code into a range of the index.
    const QString plan = planOf(folder, Database::Sql::drugByEan, code);
    QVERIFY2(plan.contains("SEARCH ve USING INDEX hallmurek_ve_ekd (ekd>? AND ekd<?)"), qPrintable(plan));
}

void TestLookupIndexes::testRefusesWhatIsNoDrugDatabase()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    const QString missing = folder.filePath("missing.sqlite3");
    QVERIFY(!Database::createLookupIndexes(missing));
    QVERIFY(!QFile::exists(missing));

    const QString text = folder.filePath("text.sqlite3");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    QVERIFY(!Database::createLookupIndexes(text));

    QVERIFY(folder.execute("CREATE TABLE unrelated (id INTEGER)"));
    QVERIFY(!Database::createLookupIndexes(folder.drugDatabasePath()));
    QVERIFY(indexesOf(folder).isEmpty());
}

void TestLookupIndexes::testFileLackingATableGetsTheOtherIndexes()
{
    TempProgramFolder folder(TempProgramFolder::Schema::Typed);
    QVERIFY(folder.execute("DROP TABLE z"));

    QVERIFY(!Database::createLookupIndexes(folder.drugDatabasePath()));

    const QStringList made = indexesOf(folder);
    QCOMPARE(made.size(), Database::Sql::lookupIndexes().size() - 1);
    QVERIFY(made.contains("hallmurek_ve_ekd"));
    QVERIFY(!made.contains("hallmurek_z_gid"));
}

void TestLookupIndexes::testTrigramIndexesComeAllOrNone()
{
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"search.sql"});
    QVERIFY(folder.execute("DROP TABLE ve"));

    QVERIFY(!Database::createLookupIndexes(folder.drugDatabasePath()));

    // The index of the names could be made, but the search reads both or neither.
    QCOMPARE(trigramTablesOf(folder), QStringList());
    QVERIFY(indexesOf(folder).contains("hallmurek_v_gid"));
}

HALLMUREK_REGISTER_TEST(TestLookupIndexes);
#include "testlookupindexes.moc"
