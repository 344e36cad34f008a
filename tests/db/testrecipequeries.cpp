#include <QSqlDatabase>
#include <QtTest>

#include "db/database.h"
#include "db/databaseconnection.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
using Schema = TempProgramFolder::Schema;

const QList<QPair<const char*, Schema>> schemas{{"typed", Schema::Typed}, {"untyped", Schema::Untyped}};

QList<int> idsOf(const QList<RecipeDrug>& drugs)
{
    QList<int> ids;
    for (const RecipeDrug& drug : drugs) {
        ids.append(drug.id());
    }
    return ids;
}

// The substances text with its names sorted, since the database joins them in no fixed order.
QString sortedSubstances(const QString& substances)
{
    QStringList names = substances.split(QLatin1Char(','));
    names.sort();
    return names.join(QLatin1Char(','));
}

QStringList fieldsOf(const QList<RecipeDrug>& drugs)
{
    QStringList fields;
    for (const RecipeDrug& drug : drugs) {
        fields.append(QStringList{QString::number(drug.id()), drug.name(), QString::number(drug.groupId()),
                                  drug.synonym(), sortedSubstances(drug.substances()), QString::number(drug.conId())}
                          .join(QLatin1Char('|')));
    }
    return fields;
}

QStringList fieldsOf(const QList<DrugRecipe>& recipes)
{
    QStringList fields;
    for (const DrugRecipe& recipe : recipes) {
        fields.append(QStringList{QString::number(recipe.id()), recipe.drugName(), recipe.name(), recipe.realization(),
                                  recipe.use(), recipe.comments()}
                          .join(QLatin1Char('|')));
    }
    fields.sort();
    return fields;
}

QStringList fieldsOf(const QList<RecipeSubstance>& substances)
{
    QStringList fields;
    for (const RecipeSubstance& substance : substances) {
        fields.append(QStringList{QString::number(substance.id()), substance.name(), substance.effect(),
                                  substance.amount(), substance.additional(), substance.note()}
                          .join(QLatin1Char('|')));
    }
    fields.sort();
    return fields;
}
} // namespace

class TestRecipeQueries final : public QObject
{
    Q_OBJECT

private slots:
    void testListsGroups_data();
    void testListsGroups();
    void testListsDrugsWithSubstancesInNameOrder_data();
    void testListsDrugsWithSubstancesInNameOrder();
    void testSearchesBeginningsFoldedByUnicodeRules_data();
    void testSearchesBeginningsFoldedByUnicodeRules();
    void testSearchMatchesFirstSubstanceOnly_data();
    void testSearchMatchesFirstSubstanceOnly();
    void testSearchFoldsAfterReopen();
    void testListsRecipesOfDrug_data();
    void testListsRecipesOfDrug();
    void testListsSubstancesOfRecipe_data();
    void testListsSubstancesOfRecipe();
    void testFileWithoutTablesGivesEmptyLists();
};

void TestRecipeQueries::testListsGroups_data()
{
    QTest::addColumn<Schema>("schema");
    for (const auto& [name, schema] : schemas) {
        QTest::newRow(name) << schema;
    }
}

void TestRecipeQueries::testListsGroups()
{
    QFETCH(Schema, schema);
    TempProgramFolder folder(schema, {"recipes.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QStringList groups;
    for (const RecipeGroup& group : Database::getRecipeGroups()) {
        groups.append(QString::number(group.id()) + "|" + group.name());
    }
    groups.sort();
    // An id beyond int range reads as 0, never as a truncated number.
    QCOMPARE(groups, (QStringList{"0|Grupa poza zakresem", "1|Maści i kremy", "2|Syropy"}));
}

void TestRecipeQueries::testListsDrugsWithSubstancesInNameOrder_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<int>("groupId");
    QTest::addColumn<QStringList>("drugs");

    struct Case
    {
        const char* name;
        int groupId;
        QStringList drugs;
    };
    // Drugs 4 (no recipe) and 5 (its only ingredient has no substance) are left out; Aqua's substance comes once
    // per recipe and its lowest ingredient id is that of its second recipe.
    const QList<Case> cases{
        {"group with drugs",
         1,
         {"2|Aqua|1|Woda|Aqua purificata,Aqua purificata|12",
          "6|Syrop 'Prawoślaz'; dla dzieci|1||Prawoślaz,Sacharoza|50", "3|ZAŻÓŁĆ GĘŚLĄ JAŹŃ|1||Tlenek cynku|40",
          "1|Łagodny balsam|1|Balsamum lene|Lanolina,Wazelina|20"}},
        {"other group", 2, {"7|Łagodny syrop|2|Sirupus lenis|Sacharoza|60"}},
        {"unknown group", 99, {}},
    };
    for (const auto& [schemaName, schema] : schemas) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", schemaName, c.name) << schema << c.groupId << c.drugs;
        }
    }
}

void TestRecipeQueries::testListsDrugsWithSubstancesInNameOrder()
{
    QFETCH(Schema, schema);
    QFETCH(int, groupId);
    QFETCH(QStringList, drugs);
    TempProgramFolder folder(schema, {"recipes.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(fieldsOf(Database::getRecipeDrugs(groupId)), drugs);
}

void TestRecipeQueries::testSearchesBeginningsFoldedByUnicodeRules_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<int>("groupId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");

    struct Case
    {
        const char* name;
        int groupId;
        QString text;
        QList<int> ids;
    };
    const QList<Case> cases{
        {"lower-case text, capital Ł in the name", 1, "łagodny", {1}},
        {"capital text", 1, "ŁAGODNY", {1}},
        {"mixed-case prefix", 1, "Łag", {1}},
        {"whole name", 1, "łagodny balsam", {1}},
        {"every Polish letter lower-case against capitals", 1, "zażółć gęślą jaźń", {3}},
        {"every Polish letter capitalised", 1, "Zażółć Gęślą Jaźń", {3}},
        {"Polish capitals against lower-case name", 1, "SYROP 'PRAWOŚLAZ'", {6}},
        {"synonym", 1, "wo", {2}},
        {"capital synonym text", 1, "BALSAMUM", {1}},
        {"first substance", 1, "tlenek", {3}},
        {"name beginning", 1, "aq", {2}},
        {"inside the name is no beginning", 1, "qua", {}},
        {"inside the name after a capital", 1, "agodny", {}},
        {"drug of another group", 2, "łagodny", {7}},
        {"drugs without substances are not searched", 1, "bez", {}},
        {"percent matches any run", 1, "%cynku", {3}},
        {"percent alone matches all in name order", 1, "%", {2, 6, 3, 1}},
        {"underscore matches one letter", 1, "_qua", {2}},
        {"underscore matches one Polish letter", 1, "_agodny", {1}},
        {"underscore needs a letter", 1, "_aqua", {}},
        {"quote and semicolon are plain text", 1, "syrop 'prawoślaz'; dla", {6}},
        {"statement text stays plain text", 1, "'; DROP TABLE rec_drug; --", {}},
        {"lone quote", 1, "'", {}},
        // A NUL would end the pattern for SQLite.
        {"NUL after a match", 1, QString("aq") + QChar() + "zzz", {}},
        {"NUL alone", 1, QString(QChar()), {}},
    };
    for (const auto& [schemaName, schema] : schemas) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", schemaName, c.name) << schema << c.groupId << c.text << c.ids;
        }
    }
}

void TestRecipeQueries::testSearchesBeginningsFoldedByUnicodeRules()
{
    QFETCH(Schema, schema);
    QFETCH(int, groupId);
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    TempProgramFolder folder(schema, {"recipes.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(idsOf(Database::searchRecipeDrugs(groupId, text)), ids);
    // Whatever the text held, the tables are as they were.
    QCOMPARE(idsOf(Database::getRecipeDrugs(1)), (QList<int>{2, 6, 3, 1}));
}

void TestRecipeQueries::testSearchMatchesFirstSubstanceOnly_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<int>("groupId");
    QTest::addColumn<int>("drugId");
    QTest::addColumn<QStringList>("substances");

    for (const auto& [name, schema] : schemas) {
        QTest::addRow("%s ointment", name) << schema << 1 << 1 << QStringList{"Lanolina", "Wazelina"};
        QTest::addRow("%s syrup", name) << schema << 1 << 6 << QStringList{"Prawoślaz", "Sacharoza"};
    }
}

void TestRecipeQueries::testSearchMatchesFirstSubstanceOnly()
{
    QFETCH(Schema, schema);
    QFETCH(int, groupId);
    QFETCH(int, drugId);
    QFETCH(QStringList, substances);
    TempProgramFolder folder(schema, {"recipes.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    // Which name the database puts first is its own choice; only that one is a beginning of the text.
    QStringList found;
    for (const QString& substance : substances) {
        for (const RecipeDrug& drug : Database::searchRecipeDrugs(groupId, substance.toLower())) {
            if (drug.id() == drugId) {
                QVERIFY(drug.substances().startsWith(substance + ","));
                found.append(substance);
            }
        }
    }
    QCOMPARE(found.size(), 1);
}

void TestRecipeQueries::testSearchFoldsAfterReopen()
{
    TempProgramFolder folder(Schema::Typed, {"recipes.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QCOMPARE(idsOf(Database::searchRecipeDrugs(1, "łag")), QList<int>{1});

    // A connection opened again has forgotten the functions of the one before.
    Database::close();
    QVERIFY(!QSqlDatabase::database(DatabaseConnection::drugDatabaseName(), false).isOpen());
    QCOMPARE(idsOf(Database::searchRecipeDrugs(1, "łag")), QList<int>{1});
    QCOMPARE(idsOf(Database::searchRecipeDrugs(1, "ŁAG")), QList<int>{1});
}

void TestRecipeQueries::testListsRecipesOfDrug_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<int>("drugId");
    QTest::addColumn<QStringList>("recipes");

    struct Case
    {
        const char* name;
        int drugId;
        QStringList recipes;
    };
    const QList<Case> cases{
        {"two recipes",
         2,
         {"2|Aqua|Woda do receptur|Odmierzyć.|Do sporządzania leków.|",
          "3|Aqua|Woda jałowa|Wyjałowić.|Do przemywania.|"}},
        {"one recipe",
         1,
         {"1|Łagodny balsam|Balsam łagodzący|Stopić lanolinę z wazeliną.|Na skórę 2 razy dziennie.|Chronić od "
          "światła."}},
        {"recipe without ingredients", 5, {"5|Bez substancji|Bez składników|Brak.|Brak.|"}},
        {"drug without recipes", 4, {}},
        {"unknown drug", 99, {}},
    };
    for (const auto& [schemaName, schema] : schemas) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", schemaName, c.name) << schema << c.drugId << c.recipes;
        }
    }
}

void TestRecipeQueries::testListsRecipesOfDrug()
{
    QFETCH(Schema, schema);
    QFETCH(int, drugId);
    QFETCH(QStringList, recipes);
    TempProgramFolder folder(schema, {"recipes.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(fieldsOf(Database::getDrugRecipes(drugId)), recipes);
}

void TestRecipeQueries::testListsSubstancesOfRecipe_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<int>("recipeId");
    QTest::addColumn<QStringList>("substances");

    struct Case
    {
        const char* name;
        int recipeId;
        QStringList substances;
    };
    const QList<Case> cases{
        {"two ingredients", 1, {"1|Lanolina|Natłuszcza|30,0 g|ad|stopić", "2|Wazelina|Osłania skórę|70,0 g||"}},
        {"substance used by another recipe too", 3, {"3|Aqua purificata|Rozpuszczalnik|50,0 ml|jałowa|"}},
        {"ingredient without substance", 5, {}},
        {"unknown recipe", 99, {}},
    };
    for (const auto& [schemaName, schema] : schemas) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", schemaName, c.name) << schema << c.recipeId << c.substances;
        }
    }
}

void TestRecipeQueries::testListsSubstancesOfRecipe()
{
    QFETCH(Schema, schema);
    QFETCH(int, recipeId);
    QFETCH(QStringList, substances);
    TempProgramFolder folder(schema, {"recipes.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(fieldsOf(Database::getRecipeSubstances(recipeId)), substances);
}

void TestRecipeQueries::testFileWithoutTablesGivesEmptyLists()
{
    TempProgramFolder folder(Schema::None);
    QVERIFY(folder.execute("CREATE TABLE unrelated (id INTEGER)"));

    QVERIFY(Database::getRecipeGroups().isEmpty());
    QVERIFY(Database::getRecipeDrugs(1).isEmpty());
    QVERIFY(Database::searchRecipeDrugs(1, "a").isEmpty());
    QVERIFY(Database::getDrugRecipes(1).isEmpty());
    QVERIFY(Database::getRecipeSubstances(1).isEmpty());
}

HALLMUREK_REGISTER_TEST(TestRecipeQueries);
#include "testrecipequeries.moc"
