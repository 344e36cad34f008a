#include <QLabel>
#include <QtTest>

#include "browser/drugsubstituteitem.h"
#include "records/drug.h"
#include "support/packagelinecases.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
// Built with the prices text, so its refund levels are looked up in the fixture (1 "ryczałt", 2 "30%",
// 10 "bezpłatny"; "-1" is the built-in full payment "100%").
Drug substitute(const QString& prices, const QString& name = QStringLiteral("Sertagen"))
{
    return Drug(QStringLiteral("701"), name, QStringLiteral("Rp"), QStringLiteral("Sertralinum"),
                QStringLiteral("tabletki"), QStringLiteral("50 mg"), QStringLiteral("28 szt."),
                QStringLiteral("Farmex Wola"), prices, QStringLiteral("-1"), QStringLiteral("600"));
}

QString price(const QString& levelId, const QString& value)
{
    return levelId + QLatin1Char('|') + value + QStringLiteral("|-1|-1");
}

QLabel* label(const DrugSubstituteItem& row, const char* name)
{
    return row.findChild<QLabel*>(QLatin1String(name));
}
} // namespace

class TestDrugSubstituteItem final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
    }

    void testShownPrice_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("shown");

        QTest::newRow("full payment comes first")
            << QStringList{price("1", "3,20"), price("-1", "12,50")} << "100% 12,50 zł";
        QTest::newRow("cheaper of one level") << QStringList{price("2", "7,99"), price("2", "5,10")} << "30% 5,10 zł";
        QTest::newRow("zero last") << QStringList{price("2", "0"), price("2", "5,10")} << "30% 5,10 zł";
        QTest::newRow("dash last") << QStringList{price("2", "-"), price("2", "5,10")} << "30% 5,10 zł";
        QTest::newRow("nan beside 5,10") << QStringList{price("2", "nan"), price("2", "5,10")} << "30% 5,10 zł";
        QTest::newRow("inf beside 5,10") << QStringList{price("2", "inf"), price("2", "5,10")} << "30% 5,10 zł";
        QTest::newRow("ids compare as text")
            << QStringList{price("2", "5,00"), price("10", "9,00")} << "bezpłatny 9,00 zł";
        QTest::newRow("level 30%") << QStringList{price("2", "12,50")} << "30% 12,50 zł";
        QTest::newRow("dash alone") << QStringList{price("2", "-")} << "bd.";
        QTest::newRow("upper-case X") << QStringList{price("2", "12X")} << "bd.";
        QTest::newRow("lower-case x is a text") << QStringList{price("2", "x")} << "30% x zł";
        QTest::newRow("bez, any case") << QStringList{price("2", "BEZpłatnie")} << "30% BEZpłatnie";
        QTest::newRow("bez with a dash") << QStringList{price("2", "bez-limitu")} << "bd.";
        QTest::newRow("no price") << QStringList{} << "bd.";
        QTest::newRow("empty price text") << QStringList{price("-1", "")} << "bd.";
    }

    void testShownPrice()
    {
        QFETCH(QStringList, prices);
        QFETCH(QString, shown);

        const DrugSubstituteItem row(substitute(prices.join(QLatin1Char('|'))));

        QCOMPARE(label(row, "labelPrice")->text(), shown);
    }

    void testPackageLine_data()
    {
        addPackageLineCases();
    }

    void testPackageLine()
    {
        const DrugSubstituteItem row(packageLineDrug());

        comparePackageLine(row);
        QCOMPARE(label(row, "labelName")->text(), QStringLiteral("Dormivil"));
    }

    void testFillsTheRow()
    {
        const DrugSubstituteItem row(substitute(price("2", "5,10")));

        QCOMPARE(label(row, "labelName")->text(), QStringLiteral("Sertagen"));
        QCOMPARE(label(row, "labelStatus")->text(), QStringLiteral("Rp"));
        QCOMPARE(label(row, "labelCompany")->text(), QStringLiteral("Farmex Wola"));
        QCOMPARE(label(row, "labelBox")->text(), QStringLiteral("28 szt. |"));
        QCOMPARE(label(row, "labelDose")->text(), QStringLiteral("50 mg |"));
        QCOMPARE(label(row, "labelForm")->text(), QStringLiteral("tabletki"));
        QCOMPARE(row.size(), QSize(196, 93));
        QCOMPARE(row.drug().vid(), QStringLiteral("701"));
    }

    // Names come from the database and must read as they stand.
    void testTextsArePlain()
    {
        const DrugSubstituteItem row(substitute(price("2", "5,10"), QStringLiteral("<b>x</b>")));

        const QList<QLabel*> labels = row.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 7);
        for (const QLabel* each : labels) {
            QCOMPARE(each->textFormat(), Qt::PlainText);
        }
        QCOMPARE(label(row, "labelName")->text(), QStringLiteral("<b>x</b>"));
    }

    // NaN compares neither less nor more than anything; counted as 0 it keeps the order strict and weak.
    void testOrderTreatsNonFiniteAsZero()
    {
        const Drug drug = substitute(
            QStringList{price("2", "nan"), price("2", "5,10"), price("2", "0"), price("2", "inf"), price("2", "3,00")}
                .join(QLatin1Char('|')));
        QList<Price> prices = drug.refunds();
        QCOMPARE(prices.size(), 5);

        std::sort(prices.begin(), prices.end(), itemPriceLessThan);

        QCOMPARE(prices.at(0).value(), QStringLiteral("3,00"));
        QCOMPARE(prices.at(1).value(), QStringLiteral("5,10"));
        for (int i = 2; i < prices.size(); ++i) {
            QVERIFY(!itemPriceLessThan(prices.at(i), prices.at(0)));
            QVERIFY(!itemPriceLessThan(prices.at(i), prices.at(2)));
        }
    }

private:
    TempProgramFolder m_folder{TempProgramFolder::Schema::Typed, {"refunds.sql"}};
};

HALLMUREK_REGISTER_TEST(TestDrugSubstituteItem);
#include "testdrugsubstituteitem.moc"
