#include <QtTest>

#include "db/database.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
using Schema = TempProgramFolder::Schema;

const QString warning = QStringLiteral("Drug search without its trigram index:");

const QStringList syllables{"ka", "Lo", "mi", "DOR", "zen",  "pra", "ła", "Łu",  "że", "ŻÓ",
                            "ść", "ąt", "ń",  "mar", "Para", "AM",  "ol", "ćma", "x",  "Ę"};

// Some thousands of versions and codes: names of two or three syllables in every case, some with a second word
// or a number, and codes spread over the range; every tenth version has no code, some codes no version.
QStringList generatedFile()
{
    QStringList versions;
    QStringList codes;
    for (int i = 1; i <= 3000; ++i) {
        const int count = syllables.size();
        QString name = syllables.at(i % count) + syllables.at(i / count % count).toLower();
        if (i % 3 == 0) {
            name += syllables.at(i / 7 % count);
        }
        if (i % 5 == 0) {
            name += ' ' + syllables.at(i / 3 % count);
        }
        if (i % 11 == 0) {
            name += ' ' + QString::number(i % 1000) + " mg";
        }
        versions.append(QString("(%1, '%2', 'tabletki')").arg(i).arg(name));
        if (i % 10 != 0) {
            codes.append(QString("(%1, '590%2')").arg(i).arg(qlonglong(i) * 7919 % 10000000000, 10, 10, QChar('0')));
        }
        if (i % 4 == 0) {
            codes.append(
                QString("(%1, '590%2')").arg(i + 5000).arg(qlonglong(i) * 104729 % 10000000000, 10, 10, QChar('0')));
        }
    }
    return {"INSERT INTO v (vid, name, kind) VALUES " + versions.join(", "),
            "INSERT INTO ve (vid, ekd) VALUES " + codes.join(", ")};
}

QStringList rowsOf(const QList<Drug>& drugs)
{
    QStringList rows;
    for (const Drug& drug : drugs) {
        rows.append(drug.vid() + '|' + drug.name());
    }
    return rows;
}

const QStringList trigramTables{"hallmurek_v_name_trigram", "hallmurek_ve_ekd_trigram", "hallmurek_trigram_source"};
} // namespace

class TestTrigramSearch final : public QObject
{
    Q_OBJECT

private slots:
    void testSameRowsWithAndWithoutTheIndex_data();
    void testSameRowsWithAndWithoutTheIndex();
    void testSearchReadsTheIndex();
    void testIndexNotFittingTheFileIsLeftAside_data();
    void testIndexNotFittingTheFileIsLeftAside();
    void testRunsBetweenWildcards_data();
    void testRunsBetweenWildcards();
};

void TestTrigramSearch::testSameRowsWithAndWithoutTheIndex_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<bool>("generated");

    QTest::newRow("search fixture typed") << Schema::Typed << false;
    QTest::newRow("search fixture untyped") << Schema::Untyped << false;
    QTest::newRow("generated typed") << Schema::Typed << true;
    QTest::newRow("generated untyped") << Schema::Untyped << true;
}

// Every search is run through the index, then on the same file once its trigram tables are gone: the rows, their
// number and their order must be the same.
void TestTrigramSearch::testSameRowsWithAndWithoutTheIndex()
{
    QFETCH(Schema, schema);
    QFETCH(bool, generated);
    TempProgramFolder folder(schema, generated ? QStringList{} : QStringList{"search.sql"});
    if (generated) {
        for (const QString& statement : generatedFile()) {
            QVERIFY2(folder.execute(statement), qPrintable(folder.errorString()));
        }
    }
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QVERIFY(Database::createLookupIndexes(folder.drugDatabasePath()));
    LogCapture log;

    const QList<QStringList> searches{
        {"para"},        {"PARA"},     {"Par"},         {"ara"},
        {"dor"},         {"lom"},      {"a"},           {"pa"},
        {"ła"},          {"Ła"},       {"ŁU"},          {"łu"},
        {"że"},          {"ŻÓ"},       {"żó"},          {"ść"},
        {"Łuka"},        {"łuka"},     {"%"},           {"%%"},
        {"%ar%"},        {"p_ra"},     {"_ara"},        {"___"},
        {"%mg"},         {"100%"},     {"5909"},        {"00012"},
        {"7919"},        {"0"},        {"zen mar"},     {"ka ", " lo"},
        {"para", "mg"},  {"dor", "5"}, {"dor", "0001"}, {"ka", "lo", "mi"},
        {"qqxzyv"},      {"q%q"},      {"a\"b"},        {"\"\""},
        {"'"},           {""},         {"", "para"},    {},
        {"Paramed 500"}, {"%0 mg"},    {"ćma"},         {"ĘĘĘ"},
        {"ęka"},
    };
    QList<QStringList> through;
    for (const QStringList& words : searches) {
        through.append(rowsOf(Database::searchDrugs(words, 100000)));
        through.append(rowsOf(Database::searchDrugs(words, 20)));
    }

    Database::close();
    for (const QString& table : trigramTables) {
        QVERIFY2(folder.execute("DROP TABLE " + table), qPrintable(folder.errorString()));
    }
    for (int i = 0; i < searches.size(); ++i) {
        const QStringList& words = searches.at(i);
        const QString question = '"' + words.join("\", \"") + '"';
        QVERIFY2(rowsOf(Database::searchDrugs(words, 100000)) == through.at(2 * i), qPrintable(question));
        QVERIFY2(rowsOf(Database::searchDrugs(words, 20)) == through.at(2 * i + 1), qPrintable(question + " limit 20"));
    }
    // The index fitted the file, and a file without one is no fault.
    QVERIFY(!log.anyStartsWith(warning));
    QVERIFY(!through.at(0).isEmpty());
}

void TestTrigramSearch::testSearchReadsTheIndex()
{
    TempProgramFolder folder(Schema::Typed, {"search.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QVERIFY(Database::createLookupIndexes(folder.drugDatabasePath()));
    // Taken out of the index alone, so that only a search reading the index misses them.
    QVERIFY(folder.execute("INSERT INTO hallmurek_v_name_trigram (hallmurek_v_name_trigram, rowid, name)"
                           " SELECT 'delete', rowid, name FROM v WHERE vid = 2"));
    QVERIFY(folder.execute("INSERT INTO hallmurek_ve_ekd_trigram (hallmurek_ve_ekd_trigram, rowid, ekd)"
                           " SELECT 'delete', rowid, ekd FROM ve WHERE vid = 7"));

    QCOMPARE(rowsOf(Database::searchDrugs({"para"}, 20)), QStringList({"1|Paramed 500", "1|Paramed 500"}));
    QCOMPARE(rowsOf(Database::searchDrugs({"777"}, 20)), QStringList());
    // Words without three characters in a row are no question for the index.
    QCOMPARE(rowsOf(Database::searchDrugs({"pa"}, 20)), QStringList({"1|Paramed 500", "1|Paramed 500", "2|Apap Para"}));
    QCOMPARE(rowsOf(Database::searchDrugs({"77"}, 20)), QStringList({"7|"}));
}

void TestTrigramSearch::testIndexNotFittingTheFileIsLeftAside_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("paraRows");

    const QStringList para{"1|Paramed 500", "1|Paramed 500", "2|Apap Para"};
    QTest::newRow("version added") << "INSERT INTO v (vid, name) VALUES (8, 'Paraxyl')"
                                   << para + QStringList{"8|Paraxyl"};
    QTest::newRow("code removed") << "DELETE FROM ve WHERE ekd = '5909990000050'"
                                  << QStringList{"1|Paramed 500", "2|Apap Para"};
    QTest::newRow("record of the source missing")
        << "DELETE FROM hallmurek_trigram_source WHERE content = 've'" << para;
    QTest::newRow("one index missing") << "DROP TABLE hallmurek_ve_ekd_trigram" << para;
    QTest::newRow("index broken") << "DROP TABLE hallmurek_v_name_trigram_data" << para;
}

void TestTrigramSearch::testIndexNotFittingTheFileIsLeftAside()
{
    QFETCH(QString, change);
    QFETCH(QStringList, paraRows);
    TempProgramFolder folder(Schema::Untyped, {"search.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QVERIFY(Database::createLookupIndexes(folder.drugDatabasePath()));
    QVERIFY2(folder.execute(change), qPrintable(folder.errorString()));
    LogCapture log;

    QCOMPARE(rowsOf(Database::searchDrugs({"para"}, 20)), paraRows);
    QCOMPARE(rowsOf(Database::searchDrugs({"Para"}, 20)), paraRows);

    int warnings = 0;
    for (const QString& message : log.messages(QtWarningMsg)) {
        warnings += message.startsWith(warning) ? 1 : 0;
    }
    QCOMPARE(warnings, 1);
}

void TestTrigramSearch::testRunsBetweenWildcards_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("codes");

    QTest::newRow("short") << QStringList{"pa"} << ""
                           << "";
    QTest::newRow("three letters") << QStringList{"par"} << "\"par\""
                                   << "(\"par\")";
    QTest::newRow("runs around wildcards") << QStringList{"par%ted_xy"} << "\"par\" AND \"ted\""
                                           << "(\"par\" AND \"ted\")";
    QTest::newRow("Polish letters count once") << QStringList{"łąż"} << "\"łąż\""
                                               << "(\"łąż\")";
    QTest::newRow("quote doubled") << QStringList{"a\"bc"} << "\"a\"\"bc\""
                                   << "(\"a\"\"bc\")";
    QTest::newRow("blank kept") << QStringList{"o b"} << "\"o b\""
                                << "(\"o b\")";
    QTest::newRow("every word on the name") << QStringList{"para", "500"} << "\"para\" AND \"500\""
                                            << "(\"para\") OR (\"500\")";
    // The code may hold what the name lacks of the short word: the codes cannot be narrowed.
    QTest::newRow("one short word") << QStringList{"para", "5"} << "\"para\""
                                    << "";
    QTest::newRow("no words") << QStringList{} << ""
                              << "";
}

void TestTrigramSearch::testRunsBetweenWildcards()
{
    QFETCH(QStringList, words);
    QFETCH(QString, names);
    QFETCH(QString, codes);

    QCOMPARE(Database::Sql::nameTrigramQuery(words), names);
    QCOMPARE(Database::Sql::codeTrigramQuery(words), codes);
}

HALLMUREK_REGISTER_TEST(TestTrigramSearch);
#include "testtrigramsearch.moc"
