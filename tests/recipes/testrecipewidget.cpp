#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>

#include "db/advertprovider.h"
#include "db/recipequeries.h"
#include "recipepage.h"
#include "recipes/drugrecipeitem.h"
#include "recipes/recipewidget.h"
#include "support/testregistry.h"

namespace
{
// Long enough never to fire while a test runs: the banner changes only when a test asks.
constexpr int quietMs = 3600 * 1000;

const QStringList syrupsWithAm{"Amarum", "Żelatyna"};
const QStringList ointmentsWithAm{"Amoniakalna maść"};

QString cardNumber(const DrugRecipeItem* card)
{
    const auto* number = card->findChild<QLabel*>("recipeNum");
    return number ? number->text() : QStringLiteral("<no number>");
}

} // namespace

class TestRecipeWidget final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void testStart();
    void testStyleSheets_data();
    void testStyleSheets();
    void testSelection();
    void testArrowKeysReportEveryGroupReached();
    void testDrugWithoutRecipesShowsEmptyCardArea();
    void testDeselectingGroup_data();
    void testDeselectingGroup();
    void testSearch_data();
    void testSearch();
    void testRefillKeepsTheFilter();
    void testRefillWithoutGroupsEmptiesEveryColumn();
    void testBlanksThenGroupChangeListTheNewGroup();
    void testRefillWithoutRecipeTables();
    void testDrugRowsAreAsTallAsTheyNeedAtEveryWidth();
    void testNoRecipePictureKeepsItsAspectRatio();
};

void TestRecipeWidget::initTestCase()
{
    AdvertProvider::setIntervalsForTest(quietMs, quietMs);
}

void TestRecipeWidget::init()
{
    AdvertProvider::createTestInstance();
}

void TestRecipeWidget::cleanupTestCase()
{
    AdvertProvider::setIntervalsForTest(0, 0);
}

void TestRecipeWidget::testStart()
{
    RecipePage page;
    QVERIFY(page.folder().isValid());

    QCOMPARE(page.groupNames(), RecipePage::groups);
    QCOMPARE(page.groupList()->currentRow(), 0);
    QCOMPARE(page.groupList()->selectedItems().size(), 1);
    QCOMPARE(page.groupReports(), QList<int>{1});
    QVERIFY(page.drugReports().isEmpty());
    QCOMPARE(page.label("groupName")->text(), QStringLiteral("Syropy"));
    QCOMPARE(page.drugNames(), RecipePage::syrups);
    QVERIFY(page.recipeColumnEmpty());

    QCOMPARE(page.drugBaseButton()->text(), QStringLiteral("Baza Leków"));
    QCOMPARE(page.label("label_2")->text(), QStringLiteral("Receptury"));
    QCOMPARE(page.label("label")->text(), QStringLiteral("Kategorie"));
    QCOMPARE(page.searchLine()->placeholderText(), QStringLiteral("Wyszukaj..."));
    QCOMPARE(page.page().size(), QSize(1126, 766));
    const auto* splitter = page.page().findChild<QSplitter*>("splitter_2");
    QVERIFY(!splitter->childrenCollapsible());
    QCOMPARE(page.widget("frame_3")->minimumWidth(), 400);
    QCOMPARE(page.widget("frame_3")->maximumWidth(), 700);

    // The page starts hidden behind the drug page, so its picture is decoded only when it is first shown; only
    // the banner stretches its picture.
    const QLabel* picture = page.label("label_3");
    QVERIFY(picture->pixmap(Qt::ReturnByValue).isNull());
    page.page().show();
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!picture->hasScaledContents());
    QVERIFY(page.label("advert")->hasScaledContents());
    QCOMPARE(page.label("advert")->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!page.drugList()->uniformItemSizes());
}

void TestRecipeWidget::testStyleSheets_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("sheet");

    const QString white = "background-color: rgb(255, 255, 255);";
    const QString header = "background-color: #de512d;\ncolor: #ffffff;\npadding: 0 9px;";
    QTest::newRow("page") << "RecipeWidget" << white;
    QTest::newRow("no-recipe picture") << "noRecipesImage" << white;
    QTest::newRow("header block") << "frame"
                                  << "QFrame#frame{\nbackground-color: #de512d;\n}";
    QTest::newRow("button block") << "frame_2"
                                  << "background-color: #355d8d;\nmargin: 9 9 0 9px;\nborder-radius: 10;";
    QTest::newRow("button") << "drugBaseButton"
                            << "color: #ffffff;\nmargin: 0 0px;";
    QTest::newRow("title") << "label_2"
                           << "background-color: #de512d;\ncolor: #ffffff;\nmargin: 0 0px;\nborder-radius: "
                              "0;\nborder-top-left-radius: 20;";
    QTest::newRow("search line") << "searchLineEdit"
                                 << "background-color: #ffffff;\nborder-radius: 20px;\nborder-style: "
                                    "solid;\nborder-width: 0px;\nheight: 40px;\nmargin: 0 9 9 9px;\npadding: 0 18px;";
    QTest::newRow("rule") << "line"
                          << "background-color: #355d8d;";
    QTest::newRow("groups header") << "label" << header;
    QTest::newRow("drugs header") << "groupName" << header;
    QTest::newRow("recipes header") << "drugName" << header;
}

void TestRecipeWidget::testStyleSheets()
{
    QFETCH(QString, object);
    QFETCH(QString, sheet);
    const RecipePage page;
    const QWidget* widget = object == page.page().objectName() ? &page.page() : page.widget(qPrintable(object));

    QVERIFY(widget);
    QCOMPARE(widget->styleSheet(), sheet);
}

void TestRecipeWidget::testSelection()
{
    const RecipePage page;

    page.selectGroup(1);
    QCOMPARE(page.groupReports(), (QList<int>{1, 2}));
    QCOMPARE(page.label("groupName")->text(), QStringLiteral("Maści"));
    QCOMPARE(page.drugNames(), RecipePage::ointments);

    page.selectGroup(2);
    QCOMPARE(page.groupReports(), (QList<int>{1, 2, 3}));
    QCOMPARE(page.label("groupName")->text(), QStringLiteral("Czopki"));
    QVERIFY(page.drugNames().isEmpty());

    page.selectGroup(0);
    page.selectDrug(2);
    QCOMPARE(page.drugReports(), QList<int>{13});
    QCOMPARE(page.label("drugName")->text(), QStringLiteral("Syrop prawoślazowy"));
    QVERIFY(page.shown("drugRecipes"));
    QVERIFY(!page.shown("noRecipesImage"));
    const QList<DrugRecipeItem*> cards = page.cards();
    const QList<DrugRecipe> recipes = Database::getDrugRecipes(13);
    QCOMPARE(cards.size(), 3);
    QCOMPARE(recipes.size(), 3);
    for (int i = 0; i < cards.size(); ++i) {
        QVERIFY(cards.at(i));
        QCOMPARE(cardNumber(cards.at(i)), QString::number(i + 1));
        QCOMPARE(cards.at(i)->recipe().id(), recipes.at(i).id());
    }

    page.selectDrug(0);
    QCOMPARE(page.drugReports(), (QList<int>{13, 12}));
    QCOMPARE(page.label("drugName")->text(), QStringLiteral("Amarum"));
    QCOMPARE(page.cards().size(), 1);

    page.selectGroup(1);
    QVERIFY(page.recipeColumnEmpty());
    QCOMPARE(page.drugReports(), (QList<int>{13, 12}));
    QCOMPARE(page.groupReports(), (QList<int>{1, 2, 3, 1, 2}));
}

void TestRecipeWidget::testArrowKeysReportEveryGroupReached()
{
    RecipePage page;
    page.page().show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.page()));
    page.groupList()->setFocus();

    QTest::keyClick(page.groupList(), Qt::Key_Down);
    QCOMPARE(page.drugNames(), RecipePage::ointments);
    QTest::keyClick(page.groupList(), Qt::Key_Down);
    QVERIFY(page.drugNames().isEmpty());
    QTest::keyClick(page.groupList(), Qt::Key_Up);

    QCOMPARE(page.groupReports(), (QList<int>{1, 2, 3, 2}));
    QCOMPARE(page.drugNames(), RecipePage::ointments);
}

void TestRecipeWidget::testDrugWithoutRecipesShowsEmptyCardArea()
{
    RecipePage page;
    // The list was read while the recipes were there; the recipe query now finds nothing.
    QVERIFY(page.folder().execute("DELETE FROM rec_recipe"));

    page.selectDrug(1);

    QCOMPARE(page.drugReports(), QList<int>{14});
    QCOMPARE(page.label("drugName")->text(), QStringLiteral("Aqua aromatica"));
    QVERIFY(page.shown("drugRecipes"));
    QVERIFY(!page.shown("noRecipesImage"));
    QVERIFY(page.cards().isEmpty());
}

void TestRecipeWidget::testDeselectingGroup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("empty line") << "" << QStringList{};
    QTest::newRow("blanks") << "  " << QStringList{};
    QTest::newRow("text") << "am" << syrupsWithAm;
}

void TestRecipeWidget::testDeselectingGroup()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const RecipePage page;
    page.searchLine()->setText(text);

    page.groupList()->clearSelection();

    QCOMPARE(page.drugNames(), names);
    QCOMPARE(page.label("groupName")->text(), QStringLiteral("Syropy"));
    QCOMPARE(page.groupReports(), QList<int>{1});
}

void TestRecipeWidget::testSearch_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("typed am") << QStringList{} << "am" << -1 << syrupsWithAm;
    QTest::newRow("typed Am") << QStringList{} << "Am" << -1 << syrupsWithAm;
    QTest::newRow("set am") << QStringList{"am"} << "" << -1 << syrupsWithAm;
    QTest::newRow("blanks around") << QStringList{" am "} << "" << -1 << syrupsWithAm;
    QTest::newRow("Polish capital typed in capitals") << QStringList{"ŻEL"} << "" << -1 << QStringList{"Żelatyna"};
    QTest::newRow("Polish capital typed small") << QStringList{} << "żel" << -1 << QStringList{"Żelatyna"};
    QTest::newRow("synonym prefix") << QStringList{"wo"} << "" << -1 << QStringList{"Aqua aromatica"};
    QTest::newRow("later substance") << QStringList{"amb"} << "" << -1 << QStringList{};
    QTest::newRow("no match after a match") << QStringList{"am"} << "x" << -1 << QStringList{};
    QTest::newRow("two blanks after a match") << QStringList{"am", "  "} << "" << -1 << syrupsWithAm;
    QTest::newRow("emptied") << QStringList{"am", ""} << "" << -1 << RecipePage::syrups;
    QTest::newRow("group change keeps the filter") << QStringList{"am"} << "" << 1 << ointmentsWithAm;
    QTest::newRow("wildcard as typed") << QStringList{"a_u"} << "" << -1 << QStringList{"Aqua aromatica"};
}

void TestRecipeWidget::testSearch()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, typed);
    QFETCH(int, group);
    QFETCH(QStringList, names);
    const RecipePage page;

    for (const QString& text : texts) {
        page.searchLine()->setText(text);
    }
    page.type(typed);
    if (group >= 0) {
        page.selectGroup(group);
    }

    QCOMPARE(page.drugNames(), names);
    QCOMPARE(page.label("groupName")->text(), RecipePage::groups.at(qMax(group, 0)));
    QVERIFY(page.drugReports().isEmpty());
}

void TestRecipeWidget::testRefillKeepsTheFilter()
{
    RecipePage page;
    page.selectGroup(1);
    page.type("am");

    page.page().fillRecipeGroups();

    QCOMPARE(page.groupNames(), RecipePage::groups);
    QCOMPARE(page.groupList()->currentRow(), 0);
    QCOMPARE(page.groupReports(), (QList<int>{1, 2, 1}));
    QCOMPARE(page.label("groupName")->text(), QStringLiteral("Syropy"));
    QCOMPARE(page.drugNames(), syrupsWithAm);
}

void TestRecipeWidget::testRefillWithoutGroupsEmptiesEveryColumn()
{
    RecipePage page;
    page.type("am");
    page.selectDrug(0);
    QVERIFY(!page.recipeColumnEmpty());
    QVERIFY(page.folder().execute("DELETE FROM rec_group"));

    page.page().fillRecipeGroups();

    QVERIFY(page.groupNames().isEmpty());
    QVERIFY(page.drugNames().isEmpty());
    QVERIFY(page.label("groupName")->text().isEmpty());
    QVERIFY(page.recipeColumnEmpty());
    QCOMPARE(page.searchLine()->text(), QStringLiteral("am"));
    QCOMPARE(page.groupReports(), QList<int>{1});
}

void TestRecipeWidget::testBlanksThenGroupChangeListTheNewGroup()
{
    RecipePage page;
    page.type("  ");
    QCOMPARE(page.drugNames(), RecipePage::syrups);

    page.selectGroup(1);
    QCOMPARE(page.label("groupName")->text(), QStringLiteral("Maści"));
    QCOMPARE(page.drugNames(), RecipePage::ointments);

    page.page().fillRecipeGroups();
    QCOMPARE(page.label("groupName")->text(), QStringLiteral("Syropy"));
    QCOMPARE(page.drugNames(), RecipePage::syrups);
}

void TestRecipeWidget::testRefillWithoutRecipeTables()
{
    RecipePage page;
    page.selectDrug(0);
    for (const char* table : {"rec_connection", "rec_substance", "rec_recipe", "rec_drug", "rec_group"}) {
        QVERIFY(page.folder().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))));
    }

    page.page().fillRecipeGroups();
    page.type("am");

    QVERIFY(page.groupNames().isEmpty());
    QVERIFY(page.drugNames().isEmpty());
    QVERIFY(page.recipeColumnEmpty());
}

void TestRecipeWidget::testDrugRowsAreAsTallAsTheyNeedAtEveryWidth()
{
    // Long texts wrap onto more lines as the column narrows.
    RecipePage page;
    QVERIFY(page.folder().execute("UPDATE rec_drug SET synon = ? WHERE id = 12",
                                  {QString("Sirupus amarus compositus ").repeated(6)}));
    QVERIFY(page.folder().execute("UPDATE rec_substance SET name = ? WHERE id = 1",
                                  {QString("Gencjana rozdrobniona ").repeated(8)}));
    page.page().fillRecipeGroups();
    page.page().show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.page()));
    QListWidget* list = page.drugList();

    QList<int> tallest;
    for (int width : {1800, 1250}) {
        const int before = list->viewport()->width();
        page.page().resize(width, 766);
        QTRY_VERIFY(list->viewport()->width() != before);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            const QWidget* row = list->itemWidget(item);
            const int shownWidth = list->visualItemRect(item).width();
            QTRY_COMPARE(item->sizeHint().height(), row->heightForWidth(shownWidth));
            QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
        }
        tallest.append(list->item(0)->sizeHint().height());
    }
    QVERIFY2(tallest.at(1) > tallest.at(0), "the wrapped row did not grow in the narrower list");
}

void TestRecipeWidget::testNoRecipePictureKeepsItsAspectRatio()
{
    RecipePage page;
    page.page().show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.page()));
    const QLabel* picture = page.label("label_3");
    const QSize original = QPixmap(":/icons/no-recipe").size();
    QCOMPARE(original, QSize(600, 500));

    for (const QSize& size : {QSize(1126, 766), QSize(1600, 500), QSize(1200, 1100)}) {
        page.page().resize(size);
        QTRY_COMPARE(picture->pixmap(Qt::ReturnByValue).size(), original.scaled(picture->size(), Qt::KeepAspectRatio));
        QVERIFY(!picture->hasScaledContents());
    }

    // Opened again, as after a visit to the drug page: the picture is there at once, at the page's size.
    page.page().hide();
    page.page().resize(QSize(1126, 766));
    page.page().show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.page()));
    QTRY_COMPARE(picture->pixmap(Qt::ReturnByValue).size(), original.scaled(picture->size(), Qt::KeepAspectRatio));
}

HALLMUREK_REGISTER_TEST(TestRecipeWidget);
#include "testrecipewidget.moc"
