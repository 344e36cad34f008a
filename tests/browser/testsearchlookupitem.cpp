#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QtTest>

#include "browser/searchlookupitem.h"
#include "support/drugbuilder.h"
#include "support/packagelinecases.h"
#include "support/testregistry.h"

namespace
{
QLabel* label(const QWidget& row, const char* name)
{
    return row.findChild<QLabel*>(name);
}

QColor frameColour(SearchLookupItem& row)
{
    const QImage image = row.grab().toImage();
    return image.pixelColor(image.width() - 3, image.height() / 2);
}
} // namespace

class TestSearchLookupItem final : public QObject
{
    Q_OBJECT

private slots:
    void testFillsLabelsWithSeparators_data()
    {
        addPackageLineCases();
    }

    void testFillsLabelsWithSeparators()
    {
        const SearchLookupItem row(packageLineDrug());

        comparePackageLine(row);
        QCOMPARE(label(row, "labelName")->text(), QStringLiteral("Dormivil"));
        QCOMPARE(label(row, "labelStatus")->text(), QStringLiteral("Rp"));
        QCOMPARE(row.size(), QSize(310, 70));
        QCOMPARE(row.drug().vid(), QStringLiteral("7"));
    }

    // Stored texts are never markup, so no name can show a link or hide what it says.
    void testShowsStoredTextsLiterally()
    {
        const QString markup = QStringLiteral("<a href=\"file:///etc/passwd\">p</a> <b>x</b>");
        const SearchLookupItem row(DrugBuilder("7").name(markup).box(markup).dose(markup).kind(markup).build());

        for (const char* name : {"labelName", "labelStatus", "labelBox", "labelDose", "labelForm"}) {
            QCOMPARE(label(row, name)->textFormat(), Qt::PlainText);
        }
        QCOMPARE(label(row, "labelName")->text(), markup);
    }

    void testFirstRowLeavesRoomAbove()
    {
        SearchLookupItem row(DrugBuilder("7").build());
        QLayout* layout = row.findChild<QFrame*>("mainFrame")->layout();
        QCOMPARE(layout->contentsMargins(), QMargins(9, 9, 9, 0));

        row.setFirst();

        QCOMPARE(layout->contentsMargins(), QMargins(9, 29, 9, 9));
    }

    void testHoverTurnsTheRowPink()
    {
        SearchLookupItem row(DrugBuilder("7").build());
        row.show();
        QCOMPARE(frameColour(row), QColor("#ffffff"));

        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&row, &enter);
        QCOMPARE(frameColour(row), QColor("#fad9d4"));

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&row, &leave);
        QCOMPARE(frameColour(row), QColor("#ffffff"));
    }
};

HALLMUREK_REGISTER_TEST(TestSearchLookupItem);

#include "testsearchlookupitem.moc"
