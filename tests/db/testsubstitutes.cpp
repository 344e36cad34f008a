#include <QtTest>

#include "db/database.h"
#include "db/drugsubstituteviewmodel.h"
#include "db/drugviewmodel.h"
#include "queryvariants.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
QStringList vidsOf(const QList<Drug>& drugs)
{
    QStringList vids;
    for (const Drug& drug : drugs) {
        vids.append(drug.vid());
    }
    return vids;
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Later tests find both models fresh and unconnected, however this one ends.
struct FreshModelsAfterwards final
{
    FreshModelsAfterwards() = default;
    ~FreshModelsAfterwards()
    {
        DrugViewModel::createTestInstance();
        DrugSubstituteViewModel::createTestInstance();
    }
    Q_DISABLE_COPY_MOVE(FreshModelsAfterwards)
};

Drug drugWithPrices(const QString& prices)
{
    return Drug("1", "Lek", "Rp", "", "tabletki", "5 mg", "30 szt.", "Farmex Wola", prices, "-1", "100");
}
} // namespace

class TestSubstitutes final : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void testFindsOneCandidatePerRule_data();
    void testFindsOneCandidatePerRule();
    void testOrdersPrices_data();
    void testOrdersPrices();
    void testOrdersDrugsByFirstPrice_data();
    void testOrdersDrugsByFirstPrice();
    void testFollowsTheSelectionBeforeQueuedReceivers();

private:
    VariantFolder m_folders;
};

void TestSubstitutes::cleanupTestCase()
{
    m_folders.reset();
}

void TestSubstitutes::testFindsOneCandidatePerRule_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QStringList>("substitutes");

    for (const QueryVariant& variant : queryVariants()) {
        // Not 14 (form group), 15 (dose spacing), 16 (scope), 17 and 18 (5 only as a level or an indication id),
        // 20 (another substance), nor 10 itself.
        QTest::addRow("%s one substance", variant.name)
            << variant.schema << variant.indexed << "10" << QStringList{"11", "12", "13", "30", "31", "40"};
        // 10 and 20 hold only part of the substances.
        QTest::addRow("%s two substances", variant.name)
            << variant.schema << variant.indexed << "30" << QStringList{"31"};
        QTest::addRow("%s holding Prep. złoż.", variant.name)
            << variant.schema << variant.indexed << "40" << QStringList{};
        // Not 52 nor 53, whose "-1" is an indication or a level.
        QTest::addRow("%s scope -1", variant.name) << variant.schema << variant.indexed << "50" << QStringList{"51"};
        QTest::addRow("%s no prices", variant.name) << variant.schema << variant.indexed << "60" << QStringList{};
    }
}

void TestSubstitutes::testFindsOneCandidatePerRule()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QString, vid);
    QFETCH(QStringList, substitutes);
    TempProgramFolder* folder = m_folders.get(schema, indexed, {"refunds.sql", "substitutes.sql"});
    QVERIFY2(folder, qPrintable(m_folders.errorString()));
    const Drug selected = Database::getDrug(vid);
    QCOMPARE(selected.vid(), vid);

    const QList<Drug> found = Database::getSubstitutes(selected);

    QCOMPARE(sorted(vidsOf(found)), substitutes);
    for (const Drug& drug : found) {
        QCOMPARE(drug.name(), Database::getDrug(drug.vid()).name());
    }
}

void TestSubstitutes::testOrdersPrices_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("aFirst");
    QTest::addColumn<bool>("bFirst");

    // Level id and price text; scope and indication do not count.
    QTest::newRow("lower price") << "1|12,50"
                                 << "1|20,00" << true << false;
    QTest::newRow("blanks around") << "1| 12,50 "
                                   << "1|20,00" << true << false;
    QTest::newRow("zero last") << "1|0,00"
                               << "1|12,50" << false << true;
    QTest::newRow("no number last") << "1|nie dotyczy"
                                    << "1|12,50" << false << true;
    QTest::newRow("infinity last") << "1|inf"
                                   << "1|12,50" << false << true;
    QTest::newRow("NaN last") << "1|nan"
                              << "1|12,50" << false << true;
    QTest::newRow("overflow last") << "1|1e999"
                                   << "1|12,50" << false << true;
    QTest::newRow("two zeros") << "1|0,00"
                               << "1|nie dotyczy" << false << false;
    QTest::newRow("level before price") << "-1|99,00"
                                        << "1|1,00" << true << false;
    QTest::newRow("levels as texts: 1 before 10") << "1|99,00"
                                                  << "10|1,00" << true << false;
    QTest::newRow("levels as texts: 10 before 2") << "10|99,00"
                                                  << "2|1,00" << true << false;
    QTest::newRow("level before a zero price") << "1|0,00"
                                               << "2|1,00" << true << false;
}

void TestSubstitutes::testOrdersPrices()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, aFirst);
    QFETCH(bool, bFirst);
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"refunds.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    const QStringList partsA = a.split('|');
    const QStringList partsB = b.split('|');
    const Price priceA(partsA.at(0), partsA.at(1), "5", "7");
    const Price priceB(partsB.at(0), partsB.at(1), "5", "7");

    QCOMPARE(priceLessThan(priceA, priceB), aFirst);
    QCOMPARE(priceLessThan(priceB, priceA), bFirst);
}

void TestSubstitutes::testOrdersDrugsByFirstPrice_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("aFirst");
    QTest::addColumn<bool>("bFirst");

    QTest::newRow("cheaper") << "1|12,50|5|7"
                             << "1|20,00|5|7" << true << false;
    QTest::newRow("no prices last") << ""
                                    << "1|20,00|5|7" << false << true;
    QTest::newRow("both without prices") << ""
                                         << "" << false << false;
    QTest::newRow("no number last") << "1|nie dotyczy|5|7"
                                    << "1|5,00|5|7" << false << true;
    QTest::newRow("zero first prices") << "1|0,00|5|7"
                                       << "1|0,00|5|7" << false << false;
    // The first price is the one of the smallest level id, not the first in the text.
    QTest::newRow("first price by level") << "2|5,00|5|7|1|30,00|5|7"
                                          << "1|20,00|5|7" << false << true;
    // Within the level a zero price comes after the others.
    QTest::newRow("first price skips a zero") << "1|0,00|5|7|1|9,00|5|7"
                                              << "1|10,00|5|7" << true << false;
}

void TestSubstitutes::testOrdersDrugsByFirstPrice()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, aFirst);
    QFETCH(bool, bFirst);
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"refunds.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(drugLessThan(drugWithPrices(a), drugWithPrices(b)), aFirst);
    QCOMPARE(drugLessThan(drugWithPrices(b), drugWithPrices(a)), bFirst);
}

void TestSubstitutes::testFollowsTheSelectionBeforeQueuedReceivers()
{
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"refunds.sql", "substitutes.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    DrugViewModel::createTestInstance();
    DrugSubstituteViewModel::createTestInstance();
    DrugSubstituteViewModel::connectToDrugViewModel();
    DrugSubstituteViewModel::connectToDrugViewModel();
    const FreshModelsAfterwards freshModels;
    DrugViewModel* drugs = DrugViewModel::instance();
    DrugSubstituteViewModel* model = DrugSubstituteViewModel::instance();

    // What the model holds when it announces a recomputation, and what a view connected queued then reads.
    QObject view;
    QList<QStringList> announced;
    connect(model, &DrugSubstituteViewModel::selectedDrugHasSubstitutes, &view,
            [&] { announced.append(vidsOf(model->substitutes())); });
    QList<QStringList> drawn;
    connect(
        drugs, &DrugViewModel::selectedDrugChanged, &view, [&] { drawn.append(vidsOf(model->substitutes())); },
        Qt::QueuedConnection);
    // Cheapest first: 9,40, 11,00, 15,00, 19,00, 22,00, 30,10.
    const QStringList ofTen{"12", "40", "13", "31", "30", "11"};

    drugs->addDrug(Database::getDrug("10"));
    QCOMPARE(vidsOf(model->substitutes()), ofTen);
    QTRY_COMPARE(drawn.size(), 1);
    QCOMPARE(drawn.last(), ofTen);

    drugs->addDrug(Database::getDrug("40"));
    QTRY_COMPARE(drawn.size(), 2);
    QCOMPARE(drawn.last(), QStringList{});

    drugs->selectDrug(1);
    drugs->selectDrug(1);
    drugs->selectDrug(5);
    QTRY_COMPARE(drawn.size(), 4);
    QCOMPARE(drawn.last(), ofTen);

    // Without a selection the list is emptied and nothing is announced.
    drugs->clearDrugs();
    QTRY_COMPARE(drawn.size(), 5);
    QCOMPARE(drawn.last(), QStringList{});
    QCOMPARE(announced, (QList<QStringList>{ofTen, {}, ofTen, ofTen}));
}

HALLMUREK_REGISTER_TEST(TestSubstitutes);
#include "testsubstitutes.moc"
