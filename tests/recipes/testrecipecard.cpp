#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "db/recipequeries.h"
#include "recipes/drugrecipeitem.h"
#include "recipes/recipesubstanceitem.h"
#include "shownlabels.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
const QString hidden = ShownLabels::hidden();

// A text block of the card: its heading and its text, or hidden as a whole.
QString section(const QWidget* card, const char* frame, const char* heading, const char* text)
{
    const auto* block = card->findChild<QWidget*>(frame);
    if (block == nullptr || !block->isVisibleTo(card)) {
        return hidden;
    }
    return ShownLabels::text(card, heading) + ": " + ShownLabels::text(card, text);
}

QList<const RecipeSubstanceItem*> substanceRows(const DrugRecipeItem& card)
{
    QList<const RecipeSubstanceItem*> rows;
    const auto* list = card.findChild<QListWidget*>("substances");
    for (int i = 0; list != nullptr && i < list->count(); ++i) {
        rows.append(qobject_cast<const RecipeSubstanceItem*>(list->itemWidget(list->item(i))));
    }
    return rows;
}
} // namespace

class TestRecipeCard final : public QObject
{
    Q_OBJECT

private slots:
    void testShowsRecipeTexts_data();
    void testShowsRecipeTexts();
};

void TestRecipeCard::testShowsRecipeTexts_data()
{
    QTest::addColumn<int>("recipeId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("realization");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("sections");
    // name|note|amount, sorted: the order on the card is checked against the query's.
    QTest::addColumn<QStringList>("substances");

    QTest::newRow("every text, first card")
        << 1 << "Pasta cynkowa"
        << "Utrzeć."
        << "Na skórę."
        << "Chronić od światła." << 1 << QStringList{"Przepis", "1", "Pasta cynkowa"}
        << QStringList{"WYKONANIE: Utrzeć.", "STOSOWANIE: Na skórę.", "UWAGI: Chronić od światła."}
        << QStringList{"Aqua purificata|" + hidden + "|" + hidden, "Lanolina|" + hidden + "|30,0 g",
                       "Tlenek cynku|utrzeć|25,0 g", "Wazelina|q.s.|" + hidden};
    QTest::newRow("no name, no sections, no substances, twelfth card")
        << 2 << ""
        << ""
        << ""
        << "" << 12 << QStringList{"Przepis", "12", hidden} << QStringList{hidden, hidden, hidden} << QStringList{};
    QTest::newRow("blanks are texts") << 3 << " "
                                      << "   "
                                      << ""
                                      << "Uwaga" << 3 << QStringList{"Przepis", "3", " "}
                                      << QStringList{"WYKONANIE:    ", hidden, "UWAGI: Uwaga"}
                                      << QStringList{"Gliceryna| |  "};
}

void TestRecipeCard::testShowsRecipeTexts()
{
    QFETCH(int, recipeId);
    QFETCH(QString, name);
    QFETCH(QString, realization);
    QFETCH(QString, use);
    QFETCH(QString, comments);
    QFETCH(int, number);
    QFETCH(QStringList, header);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, substances);
    TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"recipecards.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    const QString drugName = QStringLiteral("niewidoczna nazwa leku");
    const DrugRecipe recipe(recipeId, drugName, name, realization, use, comments);
    const DrugRecipeItem card(recipe, number);

    QCOMPARE((QStringList{ShownLabels::text(&card, "label"), ShownLabels::text(&card, "recipeNum"),
                          ShownLabels::text(&card, "recipeName")}),
             header);
    QCOMPARE((QStringList{section(&card, "realization", "label_8", "realizationText"),
                          section(&card, "useFrame", "label_7", "useText"),
                          section(&card, "commentsFrame", "label_6", "commentsText")}),
             sections);
    QCOMPARE(ShownLabels::text(&card, "label_2"), QStringLiteral("SKŁAD"));
    QVERIFY(card.findChild<QListWidget*>("substances")->isVisibleTo(&card));

    const QList<RecipeSubstance> queried = Database::getRecipeSubstances(recipeId);
    const QList<const RecipeSubstanceItem*> rows = substanceRows(card);
    QCOMPARE(rows.size(), queried.size());
    QStringList shown;
    for (int i = 0; i < rows.size(); ++i) {
        QVERIFY(rows[i] != nullptr);
        QCOMPARE(rows[i]->substance().id(), queried[i].id());
        QCOMPARE(rows[i]->substance().effect(), queried[i].effect());
        QCOMPARE(rows[i]->substance().additional(), queried[i].additional());
        shown.append(QStringList{ShownLabels::text(rows[i], "name"), ShownLabels::text(rows[i], "note"),
                                 ShownLabels::text(rows[i], "amount")}
                         .join('|'));
    }
    shown.sort();
    QCOMPARE(shown, substances);

    // The drug's name, the effects and the additional texts travel with the records but are never shown.
    for (const QLabel* label : card.findChildren<QLabel*>()) {
        QVERIFY2(!label->text().contains("niewidoczn"), qPrintable(label->objectName()));
    }
    const DrugRecipe kept = card.recipe();
    QCOMPARE((QStringList{QString::number(kept.id()), kept.drugName(), kept.name(), kept.realization(), kept.use(),
                          kept.comments()}),
             (QStringList{QString::number(recipeId), drugName, name, realization, use, comments}));
}

HALLMUREK_REGISTER_TEST(TestRecipeCard);
#include "testrecipecard.moc"
