#include <QtTest>

#include "db/database.h"
#include "queryvariants.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
QStringList fieldsOf(const Drug& drug)
{
    return {drug.vid(), drug.name(),    drug.status(), drug.inn(), drug.kind(), drug.dose(),
            drug.box(), drug.company(), drug.prices(), drug.iid(), drug.gid()};
}

// Every row of versions joined with their codes; vid 7 has a code but no name, vid 6 a name but no code.
const QStringList everyRow{"1", "1", "2", "3", "4", "5", "6", "7"};
} // namespace

class TestDrugSearch final : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void testEveryWordMustHold_data();
    void testEveryWordMustHold();

private:
    VariantFolder m_folders;
};

void TestDrugSearch::cleanupTestCase()
{
    m_folders.reset();
}

void TestDrugSearch::testEveryWordMustHold_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("limit");
    // The vids of every matching row, one per matching code; the result is these, or as many of them as the limit
    // allows.
    QTest::addColumn<QStringList>("matches");

    struct Case
    {
        const char* name;
        QStringList words;
        int limit;
        QStringList matches;
    };
    const QList<Case> cases{
        // Two codes: the version comes twice.
        {"name start", {"para"}, 20, {"1", "1", "2"}},
        {"A-Z in any case", {"PARA"}, 20, {"1", "1", "2"}},
        {"word start", {"syrop"}, 20, {"4"}},
        {"inside a word", {"ratol"}, 20, {}},
        {"two words, each on the name", {"para", "500"}, 20, {"1", "1"}},
        // A word held by a code picks that code's row only.
        {"on the name or a code", {"500"}, 20, {"1", "1", "5"}},
        {"inside one of two codes", {"0043"}, 20, {"1"}},
        {"one on the name, one on a code", {"para", "0043"}, 20, {"1"}},
        {"code of a version without name", {"777"}, 20, {"7"}},
        {"code without version", {"9999"}, 20, {}},
        {"capital Polish letter", {"Łagodny"}, 20, {"4"}},
        {"capitals after a Polish capital", {"ŁAGODNY"}, 20, {"4"}},
        {"Polish letters fold A-Z only", {"łagodny"}, 20, {}},
        {"empty word", {""}, 20, everyRow},
        {"empty word does not narrow", {"", "para"}, 20, {"1", "1", "2"}},
        {"no words", {}, 20, everyRow},
        {"percent is a wildcard", {"%"}, 20, everyRow},
        {"underscore is a wildcard", {"p_ra"}, 20, {"1", "1", "2"}},
        {"percent inside a word", {"100%"}, 20, {"5"}},
        {"quote and semicolon are text", {"o'brien;"}, 20, {"6"}},
        {"statement in a word", {"'; DROP TABLE v; --"}, 20, {}},
        // A NUL would end the pattern for SQLite.
        {"NUL after a match", {QString("para") + QChar() + "zzz"}, 20, {}},
        {"NUL alone", {QString(QChar())}, 20, {}},
        {"NUL in one of two words", {"para", QString(QChar())}, 20, {}},
        {"limit reached exactly", {"para"}, 3, {"1", "1", "2"}},
        {"limit below the matches", {"para"}, 2, {"1", "1", "2"}},
        {"limit without words", {}, 3, everyRow},
        {"limit 0", {"para"}, 0, {"1", "1", "2"}},
    };
    for (const QueryVariant& variant : queryVariants()) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", variant.name, c.name)
                << variant.schema << variant.indexed << c.words << c.limit << c.matches;
        }
    }
}

void TestDrugSearch::testEveryWordMustHold()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QStringList, words);
    QFETCH(int, limit);
    QFETCH(QStringList, matches);
    TempProgramFolder* folder = m_folders.get(schema, indexed, {"search.sql"});
    QVERIFY2(folder, qPrintable(m_folders.errorString()));

    const QList<Drug> found = Database::searchDrugs(words, limit);

    QStringList vids;
    for (const Drug& drug : found) {
        // Every row carries the whole version, whichever way it matched.
        QCOMPARE(fieldsOf(drug), fieldsOf(Database::getDrug(drug.vid())));
        vids.append(drug.vid());
    }
    std::sort(vids.begin(), vids.end());
    QCOMPARE(vids.size(), std::min(limit, int(matches.size())));
    QStringList left = matches;
    for (const QString& vid : vids) {
        QVERIFY2(left.removeOne(vid), qPrintable(vids.join(",")));
    }
    QCOMPARE(folder->select("SELECT COUNT(*) FROM v").value(0).value(0).toInt(), 7);
}

HALLMUREK_REGISTER_TEST(TestDrugSearch);
#include "testdrugsearch.moc"
