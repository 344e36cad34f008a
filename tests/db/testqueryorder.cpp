#include <QtTest>

#include "db/database.h"
#include "queryvariants.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
QString fieldsOf(const Drug& drug)
{
    return QStringList{drug.vid(), drug.name(),    drug.status(), drug.inn(), drug.kind(), drug.dose(),
                       drug.box(), drug.company(), drug.prices(), drug.iid(), drug.gid()}
        .join('|');
}

template <typename Record, typename Fields> QString joined(const QList<Record>& records, Fields fields)
{
    QStringList parts;
    for (const Record& record : records) {
        parts.append(fields(record));
    }
    return parts.join(" ; ");
}

QString drugs(const QList<Drug>& list)
{
    return joined(list, fieldsOf);
}

QStringList column(TempProgramFolder& folder, const QString& statement)
{
    QStringList values;
    for (const QVariantList& row : folder.select(statement)) {
        values.append(row.value(0).toString());
    }
    return values;
}

const QList<QStringList> searchWords{{},       {""},          {"a"},     {"%"},   {"5909"},      {"para"},
                                     {"am"},   {"%o%"},       {"00"},    {"tab"}, {"ser", "50"}, {"Ł"},
                                     {"_mlo"}, {"amlo", "5"}, {"syrop"}, {"100%"}};

// Every query of the drug data layer, asked about every row the file holds, one line per answer.
QStringList answersOf(TempProgramFolder& folder)
{
    QStringList answers;
    const auto add = [&answers](const QString& question, const QString& answer) {
        answers.append(question + " = " + answer);
    };
    // And a version the file does not hold.
    const QStringList versions = column(folder, "SELECT vid FROM v ORDER BY rowid") + QStringList{"424242"};
    for (const QString& vid : versions) {
        const Drug drug = Database::getDrug(vid);
        add("getDrug " + vid, fieldsOf(drug));
        add("getIndication " + vid, Database::getIndication(drug.iid()));
        add("getLeafletPath " + vid, Database::getLeafletPath(vid));
        add("getSubstitutes " + vid, drugs(Database::getSubstitutes(drug)));
        add("getCharacteristics " + vid, joined(Database::getCharacteristics(vid), [](const DrugCharacteristic& c) {
                return c.caption() + '|' + c.value();
            }));
        add("getWarnings " + vid, joined(Database::getWarnings(vid), [](const Warning& w) {
                return QStringList{w.id(), w.parentId(), w.name(), w.descr(), QString::number(w.isFood())}.join('|');
            }));
        add("getGifEntries " + vid, joined(Database::getGifEntries(vid), [](const GifEntry& e) {
                return QStringList{
                    QString::number(e.id()), QString::number(e.versionId()), e.date(), e.path(), e.name(), e.descr()}
                    .join('|');
            }));
    }
    for (const QString& gid :
         column(folder, "SELECT gid FROM g ORDER BY rowid") + column(folder, "SELECT gid FROM v ORDER BY rowid")) {
        add("getDrugsOfGroup " + gid, drugs(Database::getDrugsOfGroup(gid)));
        add("getFirstDrugOfGroup " + gid, fieldsOf(Database::getFirstDrugOfGroup(gid)));
    }
    for (const QString& code : column(folder, "SELECT ekd FROM ve ORDER BY rowid")) {
        add("getDrugByEan " + code, fieldsOf(Database::getDrugByEan(code)));
    }
    for (const QStringList& words : searchWords) {
        for (const int limit : {20, 3}) {
            add(QString("searchDrugs %1 %2").arg(words.join(',')).arg(limit),
                drugs(Database::searchDrugs(words, limit)));
        }
    }
    add("data version", Database::getDataVersion() + '|' + Database::getListDate());

    add("getRecipeGroups", joined(Database::getRecipeGroups(),
                                  [](const RecipeGroup& g) { return QString::number(g.id()) + '|' + g.name(); }));
    const auto recipeDrugs = [](const QList<RecipeDrug>& list) {
        return joined(list, [](const RecipeDrug& d) {
            return QStringList{
                QString::number(d.id()),   d.name(), QString::number(d.groupId()), d.synonym(), d.substances(),
                QString::number(d.conId())}
                .join('|');
        });
    };
    for (const QString& group : column(folder, "SELECT id FROM rec_group ORDER BY rowid")) {
        add("getRecipeDrugs " + group, recipeDrugs(Database::getRecipeDrugs(group.toInt())));
        for (const QString& text : {"", "a", "ł", "%a"}) {
            add("searchRecipeDrugs " + group + ' ' + text,
                recipeDrugs(Database::searchRecipeDrugs(group.toInt(), text)));
        }
    }
    for (const QString& drug : column(folder, "SELECT id FROM rec_drug ORDER BY rowid")) {
        add("getDrugRecipes " + drug, joined(Database::getDrugRecipes(drug.toInt()), [](const DrugRecipe& r) {
                return QStringList{QString::number(r.id()), r.drugName(), r.name(),
                                   r.realization(),         r.use(),      r.comments()}
                    .join('|');
            }));
    }
    for (const QString& recipe : column(folder, "SELECT id FROM rec_recipe ORDER BY rowid")) {
        add("getRecipeSubstances " + recipe,
            joined(Database::getRecipeSubstances(recipe.toInt()), [](const RecipeSubstance& s) {
                return QStringList{QString::number(s.id()), s.name(), s.effect(), s.amount(), s.additional()}.join('|');
            }));
    }

    for (const QString& text : {"", "a", "ul", "%d%"}) {
        for (const int limit : {50, 2}) {
            add(QString("searchPharmacies %1 %2").arg(text).arg(limit),
                joined(Database::searchPharmacies(text, limit), [](const Pharmacy& p) {
                    return QStringList{
                        QString::number(p.id()), p.name(), p.street(), p.zip(), p.city(), p.phone(), p.email(), p.www()}
                        .join('|');
                }));
        }
    }
    add("getOpenHoursTypes", joined(Database::getOpenHoursTypes(),
                                    [](const PharmacyOpenHoursType& t) { return t.name() + '|' + t.namePl(); }));
    for (const QString& pharmacy : column(folder, "SELECT id FROM pharmacy ORDER BY rowid")) {
        add("getOpenHours " + pharmacy,
            joined(Database::getOpenHours(pharmacy.toInt()), [](const PharmacyOpenHours& h) {
                return QString::number(h.typeId()) + '|' + h.startHour() + '|' + h.endHour();
            }));
    }
    return answers;
}
} // namespace

class TestQueryOrder final : public QObject
{
    Q_OBJECT

private slots:
    void testSameAnswersOnEveryFile_data();
    void testSameAnswersOnEveryFile();
    void testTableOrder_data();
    void testTableOrder();
};

void TestQueryOrder::testSameAnswersOnEveryFile_data()
{
    QTest::addColumn<QStringList>("dataFiles");
    // A typed id is the rowid, so rows inserted out of id order stand in another table order in the untyped file.
    QTest::addColumn<bool>("sameTableOrder");

    QTest::newRow("look-ups") << QStringList{"druglookups.sql"} << false;
    QTest::newRow("drugs") << QStringList{"refunds.sql", "drugs.sql"} << true;
    QTest::newRow("substitutes") << QStringList{"refunds.sql", "substitutes.sql"} << true;
    QTest::newRow("sections") << QStringList{"sections.sql"} << true;
    QTest::newRow("search") << QStringList{"search.sql"} << true;
    QTest::newRow("order") << QStringList{"order.sql"} << true;
    QTest::newRow("recipes") << QStringList{"recipes.sql"} << true;
    QTest::newRow("pharmacies") << QStringList{"pharmacies.sql"} << true;
    QTest::newRow("sample") << QStringList{HALLMUREK_DATA_DIR "/sample.sql"} << true;
}

// Whatever order the plain typed file gives, making the lookup indexes must not change it, nor must the untyped
// file where its table order is the same.
void TestQueryOrder::testSameAnswersOnEveryFile()
{
    QFETCH(QStringList, dataFiles);
    QFETCH(bool, sameTableOrder);

    QMap<TempProgramFolder::Schema, QStringList> plain;
    for (const QueryVariant& variant : queryVariants()) {
        TempProgramFolder folder(variant.schema, dataFiles);
        QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
        QVERIFY(!variant.indexed || Database::createLookupIndexes(folder.drugDatabasePath()));
        const QStringList answers = answersOf(folder);

        const bool compared =
            variant.indexed || (variant.schema == TempProgramFolder::Schema::Untyped && sameTableOrder);
        if (compared) {
            const QStringList reference =
                plain.value(variant.indexed ? variant.schema : TempProgramFolder::Schema::Typed);
            for (int i = 0; i < reference.size(); ++i) {
                QVERIFY2(
                    answers.value(i) == reference.at(i),
                    qPrintable(
                        QString("%1:\n  %2\nexpected\n  %3").arg(variant.name, answers.value(i), reference.at(i))));
            }
            QCOMPARE(answers.size(), reference.size());
        }
        if (!variant.indexed) {
            plain.insert(variant.schema, answers);
        }
    }
}

void TestQueryOrder::testTableOrder_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<bool>("indexed");

    for (const QueryVariant& variant : queryVariants()) {
        QTest::newRow(variant.name) << variant.schema << variant.indexed;
    }
}

// Groups, names, codes and titles sort the other way round than the rows stand in their tables.
void TestQueryOrder::testTableOrder()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(bool, indexed);
    TempProgramFolder folder(schema, {"order.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QVERIFY(!indexed || Database::createLookupIndexes(folder.drugDatabasePath()));
    const auto vids = [](const QList<Drug>& list) {
        QStringList ids;
        for (const Drug& drug : list) {
            ids.append(drug.vid());
        }
        return ids;
    };

    QCOMPARE(vids(Database::searchDrugs({}, 2)), QStringList({"10", "20"}));
    QCOMPARE(vids(Database::searchDrugs({}, 20)), QStringList({"10", "20", "20", "30"}));
    QCOMPARE(vids(Database::searchDrugs({"%tal"}, 20)), QStringList({"10", "20", "20", "30"}));
    // Found by their codes alone: in the order of the codes.
    QCOMPARE(vids(Database::searchDrugs({"59099900"}, 20)), QStringList({"10", "20", "30", "20"}));

    QStringList captions;
    for (const DrugCharacteristic& section : Database::getCharacteristics("10")) {
        captions.append(section.caption());
    }
    QCOMPARE(captions, QStringList({"Wskazania", "Przeciwwskazania", "Dawkowanie", ""}));
}

HALLMUREK_REGISTER_TEST(TestQueryOrder);
#include "testqueryorder.moc"
