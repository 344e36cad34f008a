#include <memory>

#include <QtTest>

#include "records/drug.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
Drug drugWithPrices(const QString& prices)
{
    return Drug("1", "Amlodorin", "Rp", "Amlodipinum", "tabletki", "5 mg", "30 szt.", "Farmex Wola", prices, "40",
                "100");
}

// Level, value, scope and indication of each price; the ids are those of the records found.
QStringList describe(const QList<Price>& prices)
{
    QStringList result;
    for (const Price& price : prices) {
        result.append(QStringList{price.refundLevel().id(), price.value(), price.refundScope().id(),
                                  price.refundIndication().id()}
                          .join('|'));
    }
    return result;
}
} // namespace

class TestDrug final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testBuildsOnePricePerCompleteGroup_data();
    void testBuildsOnePricePerCompleteGroup();
    void testPriceHoldsTheLookedUpRecords();
    void testKeepsEveryFieldAndTheRawPrices();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestDrug::init()
{
    m_folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Schema::Typed, QStringList{"refunds.sql"});
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->errorString()));
}

void TestDrug::cleanup()
{
    m_folder.reset();
}

void TestDrug::testBuildsOnePricePerCompleteGroup_data()
{
    QTest::addColumn<QString>("prices");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("four tokens") << "1|12,50|5|7" << QStringList{"1|12,50|5|7"};
    QTest::newRow("eight tokens, in text order")
        << "2|3,20|1|8|1|12,50|5|7" << QStringList{"2|3,20|1|8", "1|12,50|5|7"};
    QTest::newRow("five tokens") << "1|12,50|5|7|2" << QStringList{"1|12,50|5|7"};
    QTest::newRow("six tokens") << "1|12,50|5|7|2|3,20" << QStringList{"1|12,50|5|7"};
    QTest::newRow("trailing separator") << "1|12,50|5|7|" << QStringList{"1|12,50|5|7"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("three tokens") << "1|12,50|5" << QStringList{};
    QTest::newRow("built-in ids") << "-1|9,99|-1|-1" << QStringList{"-1|9,99|-1|-1"};
    // Empty tokens count, or the second group would start one token early.
    QTest::newRow("empty value kept") << "1||5|7|2|3,20|-1|-1" << QStringList{"1||5|7", "2|3,20|-1|-1"};
    QTest::newRow("empty ids kept") << "|12,50||" << QStringList{"|12,50||"};
    QTest::newRow("unknown ids") << "99|1,00|98|97" << QStringList{"|1,00||"};
    QTest::newRow("text in place of a price") << "1|nie dotyczy|5|7" << QStringList{"1|nie dotyczy|5|7"};
}

void TestDrug::testBuildsOnePricePerCompleteGroup()
{
    QFETCH(QString, prices);
    QFETCH(QStringList, expected);

    const Drug drug = drugWithPrices(prices);

    QCOMPARE(describe(drug.refunds()), expected);
    QCOMPARE(drug.prices(), prices);
}

void TestDrug::testPriceHoldsTheLookedUpRecords()
{
    const QList<Price> prices = drugWithPrices("1|12,50|5|7|-1|20,00|-1|-1").refunds();
    QCOMPARE(prices.size(), 2);

    const Price& price = prices.at(0);
    QCOMPARE(price.refundLevel().name(), QStringLiteral("ryczałt"));
    QCOMPARE(price.refundLevel().descr(), QStringLiteral("Odpłatność ryczałtowa"));
    QCOMPARE(price.value(), QStringLiteral("12,50"));
    QCOMPARE(price.refundScope().name(), QStringLiteral("Wskazania określone"));
    QCOMPARE(price.refundScope().descr(), QStringLiteral("Refundacja we wskazaniach określonych stanem klinicznym"));
    QCOMPARE(price.refundIndication().descr(), QStringLiteral("Nadciśnienie tętnicze pierwotne"));

    const Price& full = prices.at(1);
    QCOMPARE(full.refundLevel().descr(), QStringLiteral("Pełna odpłatność"));
    QCOMPARE(full.refundIndication().descr(), QStringLiteral("Brak wskazań"));
}

void TestDrug::testKeepsEveryFieldAndTheRawPrices()
{
    const Drug drug("7", "Paramed 500", "OTC", "Paracetamolum", "tabletki powlekane", "500 mg", "20 szt.",
                    "Zakłady Lekowe Brzeg", "-1|7,99|-1|-1|1", "-1", "200");

    const QStringList fields{drug.vid(), drug.name(),    drug.status(), drug.inn(), drug.kind(), drug.dose(),
                             drug.box(), drug.company(), drug.prices(), drug.iid(), drug.gid()};
    QCOMPARE(fields, (QStringList{"7", "Paramed 500", "OTC", "Paracetamolum", "tabletki powlekane", "500 mg", "20 szt.",
                                  "Zakłady Lekowe Brzeg", "-1|7,99|-1|-1|1", "-1", "200"}));
    QCOMPARE(drug.refunds().size(), 1);

    const Drug empty;
    QVERIFY(empty.vid().isEmpty());
    QVERIFY(empty.prices().isEmpty());
    QVERIFY(empty.refunds().isEmpty());
}

HALLMUREK_REGISTER_TEST(TestDrug);
#include "testdrug.moc"
