#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QtTest>

#include "recipes/recipedrugitem.h"
#include "recipes/recipegroupitem.h"
#include "shownlabels.h"
#include "support/testregistry.h"

namespace
{
const QString hidden = ShownLabels::hidden();

// The height a row needs at a width: wrapped rows tell it through their layout, the others have one height.
int neededHeight(const QWidget* row, int width)
{
    return row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height();
}

// Every shown label of the row lies inside it and has the height its text needs at the width it got.
void verifyNothingClipped(const QWidget* row)
{
    for (const QLabel* label : row->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(row)) {
            continue;
        }
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        QVERIFY2(label->height() >= needed, qPrintable(label->objectName()));
        QVERIFY2(row->rect().contains(label->geometry()), qPrintable(label->objectName()));
    }
}

const QString longName = QStringLiteral("Maść ochronna z tlenkiem cynku i lanoliną dla dzieci i dorosłych");
const QString longSynonym = QStringLiteral("Unguentum Zinci oxydati cum Lanolino et Vaselino albo");
const QString longSubstances =
    QStringLiteral("Tlenek cynku,Lanolina,Wazelina biała,Olej rycynowy,Gliceryna,Aqua purificata,Talk");
} // namespace

class TestRecipeRows final : public QObject
{
    Q_OBJECT

private slots:
    void testDrugRowTexts_data();
    void testDrugRowTexts();
    void testRowsKeepTheirRecords();
    void testItemsAreAsTallAsTheirRowsAtListWidth();
};

void TestRecipeRows::testDrugRowTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("synonym");
    QTest::addColumn<QString>("substances");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("synonym in brackets") << "Aqua"
                                         << "Woda"
                                         << "Aqua purificata,Aqua purificata"
                                         << QStringList{"Aqua", "(Woda)", "Aqua purificata,Aqua purificata"};
    QTest::newRow("no synonym") << "Pasta"
                                << ""
                                << "Tlenek cynku" << QStringList{"Pasta", hidden, "Tlenek cynku"};
    QTest::newRow("synonym of blanks") << "Aqua"
                                       << "  "
                                       << " Aqua" << QStringList{"Aqua", "(  )", " Aqua"};
    QTest::newRow("empty name and substances stay") << ""
                                                    << "Woda"
                                                    << "" << QStringList{"", "(Woda)", ""};
}

void TestRecipeRows::testDrugRowTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, synonym);
    QFETCH(QString, substances);
    QFETCH(QStringList, shown);

    const RecipeDrugItem row(RecipeDrug(1, name, 2, synonym, substances, 3));

    QCOMPARE((QStringList{ShownLabels::text(&row, "name"), ShownLabels::text(&row, "synonym"),
                          ShownLabels::text(&row, "substances")}),
             shown);
    if (synonym.isEmpty()) {
        // The hidden synonym takes no room.
        const RecipeDrugItem withSynonym(RecipeDrug(1, name, 2, "Woda", substances, 3));
        QVERIFY(row.height() < withSynonym.height());
    }
}

void TestRecipeRows::testRowsKeepTheirRecords()
{
    const RecipeGroupItem groupRow(RecipeGroup(7, "Syropy"));
    QCOMPARE(ShownLabels::text(&groupRow, "name"), QStringLiteral("Syropy"));
    QCOMPARE(groupRow.group().id(), 7);
    QCOMPARE(groupRow.group().name(), QStringLiteral("Syropy"));

    const RecipeDrugItem drugRow(RecipeDrug(11, "Aqua", 4, "Woda", "Aqua purificata", 30));
    const RecipeDrug drug = drugRow.drug();
    QCOMPARE((QStringList{QString::number(drug.id()), drug.name(), QString::number(drug.groupId()), drug.synonym(),
                          drug.substances(), QString::number(drug.conId())}),
             (QStringList{"11", "Aqua", "4", "Woda", "Aqua purificata", "30"}));
}

void TestRecipeRows::testItemsAreAsTallAsTheirRowsAtListWidth()
{
    const QList<RecipeDrug> drugs{RecipeDrug(1, longName, 1, longSynonym, longSubstances, 1),
                                  RecipeDrug(2, "Aqua", 1, "", "Aqua purificata", 2)};
    const RecipeGroup group(1, longName);
    QMap<int, QList<int>> heightsAt;

    for (const int width : {240, 700}) {
        QWidget window;
        window.resize(width, 600);
        auto* drugList = new QListWidget(&window);
        auto* groupList = new QListWidget(&window);
        drugList->setGeometry(0, 0, width, 400);
        groupList->setGeometry(0, 400, width, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QList<QWidget*> rows;
        const auto insert = [&rows](QListWidget* list, QWidget* row) {
            auto* item = new QListWidgetItem();
            list->addItem(item);
            list->setItemWidget(item, row);
            // Measured once in the list: as a window of its own the row has a window's wider margins.
            const int width = list->viewport()->width();
            item->setSizeHint(QSize(width, neededHeight(row, width)));
            rows.append(row);
        };
        for (const RecipeDrug& drug : drugs) {
            insert(drugList, new RecipeDrugItem(drug));
        }
        insert(groupList, new RecipeGroupItem(group));

        for (QWidget* row : rows) {
            const int viewportWidth = drugList->viewport()->width();
            QTRY_COMPARE(row->size(), QSize(viewportWidth, neededHeight(row, viewportWidth)));
            verifyNothingClipped(row);
            if (QTest::currentTestFailed()) {
                return;
            }
            heightsAt[width].append(row->height());
        }
    }

    // The long drug wraps onto more lines in the narrow list; the short one and the group keep one height.
    QVERIFY(heightsAt[240][0] > heightsAt[700][0]);
    QCOMPARE(heightsAt[240][1], heightsAt[700][1]);
    QCOMPARE(heightsAt[240][2], heightsAt[700][2]);
}

HALLMUREK_REGISTER_TEST(TestRecipeRows);
#include "testreciperows.moc"
