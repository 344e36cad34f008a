#include <QDate>
#include <QRegularExpression>
#include <QtTest>

#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
// Table, column and declared type of every column, in schema order.
QStringList columnsOf(TempProgramFolder& folder)
{
    QStringList columns;
    const auto tables = folder.select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (const QVariantList& table : tables) {
        const QString name = table.at(0).toString();
        for (const QVariantList& column : folder.select("SELECT name, type FROM pragma_table_info(?)", {name})) {
            columns.append(name + "." + column.at(0).toString() + " " + column.at(1).toString());
        }
    }
    return columns;
}

bool isValidEan13(const QString& code)
{
    static const QRegularExpression digits("^[0-9]{13}$");
    if (!digits.match(code).hasMatch()) {
        return false;
    }
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        sum += code.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    }
    return (10 - sum % 10) % 10 == code.at(12).digitValue();
}

QString sampleFile()
{
    return QStringLiteral(HALLMUREK_DATA_DIR "/sample.sql");
}
} // namespace

class TestFixtures final : public QObject
{
    Q_OBJECT

private slots:
    void testUntypedSchemaOnlyDropsIdTypes();
    void testDataFilesLoadIntoBothSchemas_data();
    void testDataFilesLoadIntoBothSchemas();
    void testSampleReferencesResolve_data();
    void testSampleReferencesResolve();
    void testSamplePricesCodesAndFacts();
};

void TestFixtures::testUntypedSchemaOnlyDropsIdTypes()
{
    QStringList typed;
    {
        TempProgramFolder folder(TempProgramFolder::Schema::Typed);
        QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
        typed = columnsOf(folder);
    }
    QStringList untyped;
    {
        TempProgramFolder folder(TempProgramFolder::Schema::Untyped);
        QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
        untyped = columnsOf(folder);
    }

    QVERIFY(!typed.isEmpty());
    QVERIFY(typed != untyped);
    QCOMPARE(untyped.size(), typed.size());
    for (int i = 0; i < typed.size(); ++i) {
        QString expected = typed.at(i);
        expected.replace(QRegularExpression(" INTEGER$"), " ");
        QCOMPARE(untyped.at(i), expected);
    }
}

void TestFixtures::testDataFilesLoadIntoBothSchemas_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<QStringList>("files");

    const QStringList fixtures{"refunds.sql", "drugs.sql"};
    QTest::newRow("typed fixtures") << TempProgramFolder::Schema::Typed << fixtures;
    QTest::newRow("untyped fixtures") << TempProgramFolder::Schema::Untyped << fixtures;
    QTest::newRow("untyped sample") << TempProgramFolder::Schema::Untyped << QStringList{sampleFile()};
}

void TestFixtures::testDataFilesLoadIntoBothSchemas()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(QStringList, files);

    TempProgramFolder folder(schema, files);

    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    // Ids are stored as numbers in both, which is what makes the untyped variant tell bindings apart.
    const auto kinds = folder.select("SELECT DISTINCT typeof(id) FROM xs");
    QCOMPARE(kinds, (QList<QVariantList>{{"integer"}}));
}

void TestFixtures::testSampleReferencesResolve_data()
{
    QTest::addColumn<QString>("orphans");

    QTest::newRow("pack code to version") << "SELECT ve.vid FROM ve LEFT JOIN v ON v.vid = ve.vid WHERE v.vid IS NULL";
    QTest::newRow("version to group") << "SELECT v.vid FROM v LEFT JOIN g ON g.gid = v.gid WHERE g.gid IS NULL";
    QTest::newRow("version to status") << "SELECT v.vid FROM v LEFT JOIN xp ON xp.id = v.pid WHERE xp.id IS NULL";
    QTest::newRow("version to indication")
        << "SELECT v.vid FROM v LEFT JOIN i ON i.id = v.iid WHERE i.id IS NULL AND v.iid <> -1";
    QTest::newRow("version without code") << "SELECT v.vid FROM v LEFT JOIN ve ON ve.vid = v.vid WHERE ve.vid IS NULL";
    QTest::newRow("substance link")
        << "SELECT vm.vid FROM vm LEFT JOIN v ON v.vid = vm.vid LEFT JOIN m ON m.id = vm.mid "
           "WHERE v.vid IS NULL OR m.id IS NULL";
    QTest::newRow("form without group")
        << "SELECT v.vid FROM v LEFT JOIN postac_match p ON p.postac = v.kind WHERE p.postac IS NULL";
    QTest::newRow("section to group") << "SELECT z.gid FROM z LEFT JOIN g ON g.gid = z.gid WHERE g.gid IS NULL";
    QTest::newRow("food to warning") << "SELECT food.wid FROM food LEFT JOIN w ON w.id = food.wid WHERE w.id IS NULL";
    QTest::newRow("decision") << "SELECT vg.id FROM vg LEFT JOIN v ON v.vid = vg.version_id "
                                 "LEFT JOIN gk ON gk.id = vg.kind_id WHERE v.vid IS NULL OR gk.id IS NULL";
    QTest::newRow("recipe chain")
        << "SELECT c.id FROM rec_connection c LEFT JOIN rec_recipe r ON r.id = c.id_rec "
           "LEFT JOIN rec_substance s ON s.id = c.id_sub LEFT JOIN rec_drug d ON d.id = r.id_drug "
           "LEFT JOIN rec_group g ON g.id = d.id_group WHERE s.id IS NULL OR g.id IS NULL";
    QTest::newRow("opening hours")
        << "SELECT h.pharmacy_id FROM pharmacy_open_hours h LEFT JOIN pharmacy p ON p.id = h.pharmacy_id "
           "LEFT JOIN pharmacy_open_hours_type t ON t.id = h.type_id WHERE p.id IS NULL OR t.id IS NULL";
}

void TestFixtures::testSampleReferencesResolve()
{
    QFETCH(QString, orphans);
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {sampleFile()});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(folder.select(orphans), QList<QVariantList>{});
    QVERIFY2(folder.errorString().isEmpty(), qPrintable(folder.errorString()));
}

void TestFixtures::testSamplePricesCodesAndFacts()
{
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {sampleFile()});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    for (const QVariantList& row : folder.select("SELECT ekd FROM ve")) {
        QVERIFY2(isValidEan13(row.at(0).toString()), qPrintable(row.at(0).toString()));
    }

    // Tables of the ids at each position of a price group; the second token is the price itself.
    const QStringList idTables{"xs", "", "d", "x"};
    const auto exists = [&](const QString& table, const QString& id) {
        return folder.select("SELECT count(*) FROM " + table + " WHERE id = ?", {id.toInt()}).value(0).value(0) == 1;
    };
    for (const QVariantList& row : folder.select("SELECT vid, prices, warns FROM v")) {
        const QString vid = row.at(0).toString();
        const QStringList tokens = row.at(1).toString().split('|');
        QVERIFY2(tokens.size() % 4 == 0, qPrintable(vid));
        for (int i = 0; i < tokens.size(); ++i) {
            const QString& table = idTables.at(i % 4);
            if (!table.isEmpty() && tokens.at(i) != "-1") {
                QVERIFY2(exists(table, tokens.at(i)), qPrintable(vid + ": " + table + " " + tokens.at(i)));
            }
        }
        for (const QString& warning : row.at(2).toString().split(',', Qt::SkipEmptyParts)) {
            QVERIFY2(exists("w", warning), qPrintable(vid + ": w " + warning));
        }
    }

    const auto dataVersion = folder.select("SELECT val FROM cfg WHERE key = 'data_version'");
    QCOMPARE(dataVersion.size(), 1);
    QVERIFY(QRegularExpression("^[0-9]+$").match(dataVersion.at(0).at(0).toString()).hasMatch());
    const auto listDate = folder.select("SELECT val FROM cfg WHERE key = 'list_date'");
    QCOMPARE(listDate.size(), 1);
    QVERIFY(QDate::fromString(listDate.at(0).at(0).toString(), "yyyy-MM-dd").isValid());
}

HALLMUREK_REGISTER_TEST(TestFixtures);
#include "testfixtures.moc"
