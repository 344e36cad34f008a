#include <QSqlDatabase>
#include <QtTest>

#include "db/database.h"
#include "db/databaseconnection.h"
#include "queryvariants.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "support/timezone.h"

namespace
{
QStringList fieldsOf(const Drug& drug)
{
    return {drug.vid(), drug.name(),    drug.status(), drug.inn(), drug.kind(), drug.dose(),
            drug.box(), drug.company(), drug.prices(), drug.iid(), drug.gid()};
}

// The eleven fields of a Drug, separated by ";".
QStringList fields(const QString& text)
{
    return text.split(';');
}

const QStringList noDrug = fields(";;;;;;;;;;");

QStringList sortedVids(const QList<Drug>& drugs)
{
    QStringList vids;
    for (const Drug& drug : drugs) {
        vids.append(drug.vid());
    }
    std::sort(vids.begin(), vids.end());
    return vids;
}
} // namespace

class TestDrugQueries final : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void testFindsOneDrug_data();
    void testFindsOneDrug();
    void testListsVersionsOfGroup_data();
    void testListsVersionsOfGroup();
    void testReadsIndicationAndLeaflet_data();
    void testReadsIndicationAndLeaflet();
    void testNoIndicationOpensTheDatabaseAndAsksNothing();
    void testReadsDataFacts_data();
    void testReadsDataFacts();
    void testFileWithoutTablesGivesEmptyResults();

private:
    VariantFolder m_folders;
};

void TestDrugQueries::cleanupTestCase()
{
    m_folders.reset();
}

void TestDrugQueries::testFindsOneDrug_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("zeroRows");

    const QStringList first = fields("1;Amlodorin;Rp;Amlodipinum;tabletki;5 mg;30 szt.;Farmex Wola;1|12,50|5|7;40;100");
    const QStringList large = fields("3000000000;Ibumax;;Ibuprofenum;kapsułki miękkie;400 mg;10 szt.;Medika Sopot;"
                                     "-1|14,99|-1|-1;-1;3000000001");
    const QStringList minusOne = fields("-1;Paramed 500;OTC;Paracetamolum;tabletki powlekane;500 mg;20 szt.;"
                                        "Zakłady Lekowe Brzeg;-1|7,99|-1|-1;-1;200");
    // The group row is missing, so the group fields come out empty: gid is read from the group, not the version.
    const QStringList withoutGroup = fields("8;Bezgrupin;OTC;;maść;5%;30 g;Medika Sopot;;-1;");
    QStringList allNull = noDrug;
    allNull[0] = "7";

    struct Case
    {
        const char* name;
        QString by;
        QString key;
        QStringList expected;
        bool zeroRows;
    };
    const QList<Case> cases{
        {"vid", "vid", "1", first, false},
        {"unknown vid", "vid", "99", noDrug, false},
        {"vid above 2^31", "vid", "3000000000", large, false},
        {"vid -1", "vid", "-1", minusOne, false},
        {"vid of NULL columns", "vid", "7", allNull, false},
        {"vid without group row", "vid", "8", withoutGroup, false},
        {"vid that is no number", "vid", "1a", noDrug, false},
        {"empty vid", "vid", "", noDrug, false},
        {"code", "ean", "5909990000012", first, false},
        {"code of a large vid", "ean", "5909990000104", large, false},
        {"code of vid -1", "ean", "5909990000043", minusOne, false},
        {"unknown code", "ean", "5909990000999", noDrug, true},
        // The code row is there, so it is found, but every field of the missing version is empty.
        {"code without version", "ean", "5909990004242", noDrug, false},
        {"code one digit short", "ean", "590999000001", noDrug, true},
        {"lowest vid of group inserted out of order", "first", "100", first, false},
        {"first of a large group id", "first", "3000000001", large, false},
        {"first of a group without its row", "first", "999", noDrug, true},
        {"first of an unknown group", "first", "555", noDrug, true},
    };
    for (const QueryVariant& variant : queryVariants()) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", variant.name, c.name)
                << variant.schema << variant.indexed << c.by << c.key << c.expected << c.zeroRows;
        }
    }
}

void TestDrugQueries::testFindsOneDrug()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QString, by);
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    QFETCH(bool, zeroRows);
    TempProgramFolder* folder = m_folders.get(schema, indexed, {"druglookups.sql"});
    QVERIFY2(folder, qPrintable(m_folders.errorString()));
    const LogCapture log;

    Drug drug;
    if (by == "vid") {
        drug = Database::getDrug(key);
    } else if (by == "ean") {
        drug = Database::getDrugByEan(key);
    } else {
        drug = Database::getFirstDrugOfGroup(key);
    }

    QCOMPARE(fieldsOf(drug), expected);
    QCOMPARE(log.count("0 rows"), zeroRows ? 1 : 0);
}

void TestDrugQueries::testListsVersionsOfGroup_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("gid");
    QTest::addColumn<QStringList>("vids");

    for (const QueryVariant& variant : queryVariants()) {
        QTest::addRow("%s three versions", variant.name)
            << variant.schema << variant.indexed << "100" << QStringList{"1", "2", "3"};
        QTest::addRow("%s large group id", variant.name)
            << variant.schema << variant.indexed << "3000000001" << QStringList{"3000000000"};
        // Unlike the first of a group, the versions are found by their own group id.
        QTest::addRow("%s group without its row", variant.name)
            << variant.schema << variant.indexed << "999" << QStringList{"8"};
        QTest::addRow("%s unknown group", variant.name) << variant.schema << variant.indexed << "555" << QStringList{};
        QTest::addRow("%s empty group id", variant.name) << variant.schema << variant.indexed << "" << QStringList{};
    }
}

void TestDrugQueries::testListsVersionsOfGroup()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QString, gid);
    QFETCH(QStringList, vids);
    TempProgramFolder* folder = m_folders.get(schema, indexed, {"druglookups.sql"});
    QVERIFY2(folder, qPrintable(m_folders.errorString()));

    const QList<Drug> drugs = Database::getDrugsOfGroup(gid);

    QCOMPARE(sortedVids(drugs), vids);
    for (const Drug& drug : drugs) {
        QCOMPARE(fieldsOf(drug), fieldsOf(Database::getDrug(drug.vid())));
    }
}

void TestDrugQueries::testReadsIndicationAndLeaflet_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("indication");
    QTest::addColumn<QString>("leaflet");

    for (const QueryVariant& variant : queryVariants()) {
        // For the indication the id is an iid, for the leaflet a vid.
        QTest::addRow("%s 10 characters", variant.name) << variant.schema << variant.indexed << "1"
                                                        << ""
                                                        << "000001/345";
        QTest::addRow("%s 7 characters", variant.name) << variant.schema << variant.indexed << "2"
                                                       << ""
                                                       << "123456/";
        QTest::addRow("%s 6 characters", variant.name) << variant.schema << variant.indexed << "3"
                                                       << ""
                                                       << "123456/";
        QTest::addRow("%s 5 characters", variant.name) << variant.schema << variant.indexed << "3000000000"
                                                       << ""
                                                       << "12345";
        QTest::addRow("%s empty", variant.name) << variant.schema << variant.indexed << "-1"
                                                << ""
                                                << "";
        QTest::addRow("%s NULL", variant.name) << variant.schema << variant.indexed << "7"
                                               << ""
                                               << "";
        QTest::addRow("%s indication", variant.name) << variant.schema << variant.indexed << "40"
                                                     << "Leczenie nadciśnienia tętniczego."
                                                     << "";
        QTest::addRow("%s unknown", variant.name) << variant.schema << variant.indexed << "41"
                                                  << ""
                                                  << "";
    }
}

void TestDrugQueries::testReadsIndicationAndLeaflet()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QString, id);
    QFETCH(QString, indication);
    QFETCH(QString, leaflet);
    TempProgramFolder* folder = m_folders.get(schema, indexed, {"druglookups.sql"});
    QVERIFY2(folder, qPrintable(m_folders.errorString()));

    QCOMPARE(Database::getIndication(id), indication);
    QCOMPARE(Database::getLeafletPath(id), leaflet);
}

void TestDrugQueries::testNoIndicationOpensTheDatabaseAndAsksNothing()
{
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"druglookups.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    Database::getDrug("1");
    Database::close();

    // The fixture holds a row of id -1; its text would show that a query ran.
    QCOMPARE(Database::getIndication("-1"), QString());
    QVERIFY(QSqlDatabase::database(DatabaseConnection::drugDatabaseName(), false).isOpen());
}

void TestDrugQueries::testReadsDataFacts_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<QByteArray>("zone");
    // A null text leaves the row out.
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("listDate");
    QTest::addColumn<QString>("versionDate");

    struct Case
    {
        const char* name;
        QByteArray zone;
        QString version;
        QString listDate;
        QString versionDate;
    };
    const QList<Case> cases{
        {"UTC", "UTC", "1700000000", "2024-07-01", "2023-11-14 22:13:20"},
        {"local time", "Europe/Warsaw", "1700000000", "2024-07-01", "2023-11-14 23:13:20"},
        {"beyond 32 bits", "UTC", "4294967296", "2024-07-01", "2106-02-07 06:28:16"},
        {"missing", "UTC", QString(), QString(), "1970-01-01 00:00:00"},
        {"missing, local epoch", "Europe/Warsaw", QString(), QString(), "1970-01-01 01:00:00"},
        {"not a number", "UTC", "wersja 7", "2024-07-01", "1970-01-01 00:00:00"},
        {"negative", "UTC", "-5", "2024-07-01", "1970-01-01 00:00:00"},
        {"beyond 64 bits", "UTC", "18446744073709551616", "2024-07-01", "1970-01-01 00:00:00"},
        // No date holds it: nothing rather than a wrapped-around one.
        {"beyond every date", "UTC", "18446744073709551615", "2024-07-01", ""},
    };
    const QList<QPair<const char*, TempProgramFolder::Schema>> schemas{{"typed", TempProgramFolder::Schema::Typed},
                                                                       {"untyped", TempProgramFolder::Schema::Untyped}};
    for (const auto& [schemaName, schema] : schemas) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", schemaName, c.name) << schema << c.zone << c.version << c.listDate << c.versionDate;
        }
    }
}

void TestDrugQueries::testReadsDataFacts()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(QByteArray, zone);
    QFETCH(QString, version);
    QFETCH(QString, listDate);
    QFETCH(QString, versionDate);
    TempProgramFolder folder(schema);
    QVERIFY(folder.execute("INSERT INTO cfg (key, val) VALUES ('other', '1')"));
    if (!version.isNull()) {
        QVERIFY(folder.execute("INSERT INTO cfg (key, val) VALUES ('data_version', ?)", {version}));
    }
    if (!listDate.isNull()) {
        QVERIFY(folder.execute("INSERT INTO cfg (key, val) VALUES ('list_date', ?)", {listDate}));
    }
    const TimeZone timeZone(zone);

    QCOMPARE(Database::getDataVersion(), version);
    QCOMPARE(Database::getListDate(), listDate);
    QCOMPARE(Database::getDataVersionDate(), versionDate);
}

void TestDrugQueries::testFileWithoutTablesGivesEmptyResults()
{
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    QVERIFY(folder.execute("CREATE TABLE unrelated (id INTEGER)"));
    const TimeZone timeZone("UTC");
    const LogCapture log;

    QCOMPARE(fieldsOf(Database::getDrug("1")), noDrug);
    QCOMPARE(fieldsOf(Database::getDrugByEan("5909990000012")), noDrug);
    QCOMPARE(fieldsOf(Database::getFirstDrugOfGroup("100")), noDrug);
    QVERIFY(Database::getDrugsOfGroup("100").isEmpty());
    QVERIFY(Database::searchDrugs({"para"}, 20).isEmpty());
    QVERIFY(Database::searchDrugs({}, 20).isEmpty());
    QCOMPARE(Database::getIndication("40"), QString());
    QCOMPARE(Database::getLeafletPath("1"), QString());
    QCOMPARE(Database::getDataVersion(), QString());
    QCOMPARE(Database::getListDate(), QString());
    QCOMPARE(Database::getDataVersionDate(), QString("1970-01-01 00:00:00"));
    // A statement that fails says nothing more: no "0 rows", and the database is not closed.
    QVERIFY(!log.contains("0 rows"));
    QVERIFY(!log.contains("Database is closed"));
}

HALLMUREK_REGISTER_TEST(TestDrugQueries);
#include "testdrugqueries.moc"
