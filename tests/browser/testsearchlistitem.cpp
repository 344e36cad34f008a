#include <QCheckBox>
#include <QLabel>
#include <QtTest>

#include "browser/searchlistitem.h"
#include "support/drugbuilder.h"
#include "support/packagelinecases.h"
#include "support/testregistry.h"

class TestSearchListItem final : public QObject
{
    Q_OBJECT

private slots:
    void testFillsLabelsWithSeparators_data()
    {
        addPackageLineCases();
    }

    void testFillsLabelsWithSeparators()
    {
        const SearchListItem row(packageLineDrug());

        comparePackageLine(row);
        QCOMPARE(label(row, "labelName"), QStringLiteral("Dormivil"));
        QCOMPARE(label(row, "labelStatus"), QStringLiteral("Rp"));
        QCOMPARE(label(row, "labelInn"), QString());
        QCOMPARE(row.size(), QSize(148, 112));
    }

    void testCheckBoxReportsVidAndState()
    {
        SearchListItem row(DrugBuilder("42").build());
        auto* box = row.findChild<QCheckBox*>(QStringLiteral("checkBox"));
        QVERIFY(box);
        QVERIFY(box->isHidden());
        QSignalSpy checked(&row, &SearchListItem::checked);

        box->setCheckState(Qt::Checked);
        QVERIFY(row.isChecked());
        box->setCheckState(Qt::Unchecked);
        QVERIFY(!row.isChecked());
        box->setCheckState(Qt::PartiallyChecked);
        QVERIFY(!row.isChecked());

        QCOMPARE(checked.size(), 3);
        QCOMPARE(checked.at(0), QVariantList({QStringLiteral("42"), 2}));
        QCOMPARE(checked.at(1), QVariantList({QStringLiteral("42"), 0}));
        QCOMPARE(checked.at(2), QVariantList({QStringLiteral("42"), 1}));
    }

    void testNameLabelIsTheNameRow()
    {
        const SearchListItem row(DrugBuilder("1").name("Dormivil").build());
        QCOMPARE(row.nameLabel(), row.nameLabel());
        QCOMPARE(row.nameLabel()->text(), QStringLiteral("Dormivil"));
        QCOMPARE(row.drug().vid(), QStringLiteral("1"));
    }

private:
    static QString label(const SearchListItem& row, const char* name)
    {
        auto* found = row.findChild<QLabel*>(QLatin1String(name));
        return found ? found->text() : QStringLiteral("<no label>");
    }
};

HALLMUREK_REGISTER_TEST(TestSearchListItem);
#include "testsearchlistitem.moc"
