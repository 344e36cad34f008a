#include "recipepage.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "recipes/drugrecipeitem.h"
#include "recipes/recipedrugitem.h"
#include "recipes/recipegroupitem.h"
#include "recipes/recipewidget.h"

namespace
{
QList<int> reportedIds(const QList<StatisticsRecorder::Report>& reports, const QString& key)
{
    QList<int> ids;
    for (const StatisticsRecorder::Report& report : reports) {
        const QJsonObject json = report.json();
        if (json.contains(key)) {
            ids.append(json.value(key).toInt());
        }
    }
    return ids;
}

template <typename Row, typename Name> QStringList rowNames(const QListWidget* list, Name name)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        const auto* row = qobject_cast<Row*>(list->itemWidget(list->item(i)));
        names.append(row ? name(row) : QStringLiteral("<no row>"));
    }
    return names;
}
} // namespace

const QStringList RecipePage::groups{"Syropy", "Maści", "Czopki"};
const QStringList RecipePage::syrups{"Amarum", "Aqua aromatica", "Syrop prawoślazowy", "Żelatyna"};
const QStringList RecipePage::ointments{"Amoniakalna maść", "Cynkowa"};

RecipePage::RecipePage(const QStringList& dataFiles)
    : m_folder(TempProgramFolder::Schema::Typed, dataFiles)
    , m_page(std::make_unique<RecipeWidget>())
{
}

RecipePage::~RecipePage() = default;

TempProgramFolder& RecipePage::folder()
{
    return m_folder;
}

RecipeWidget& RecipePage::page() const
{
    return *m_page;
}

QListWidget* RecipePage::groupList() const
{
    return m_page->findChild<QListWidget*>("recipeGroups");
}

QListWidget* RecipePage::drugList() const
{
    return m_page->findChild<QListWidget*>("recipeDrugs");
}

QLineEdit* RecipePage::searchLine() const
{
    return m_page->findChild<QLineEdit*>("searchLineEdit");
}

QLabel* RecipePage::label(const char* name) const
{
    return m_page->findChild<QLabel*>(name);
}

QWidget* RecipePage::widget(const char* name) const
{
    return m_page->findChild<QWidget*>(name);
}

QPushButton* RecipePage::drugBaseButton() const
{
    return m_page->findChild<QPushButton*>("drugBaseButton");
}

QStringList RecipePage::groupNames() const
{
    return rowNames<RecipeGroupItem>(groupList(), [](const RecipeGroupItem* row) { return row->group().name(); });
}

QStringList RecipePage::drugNames() const
{
    return rowNames<RecipeDrugItem>(drugList(), [](const RecipeDrugItem* row) { return row->drug().name(); });
}

QList<DrugRecipeItem*> RecipePage::cards() const
{
    QList<DrugRecipeItem*> found;
    const QLayout* layout = widget("scrollAreaWidgetContents")->layout();
    for (int i = 0; i < layout->count(); ++i) {
        found.append(qobject_cast<DrugRecipeItem*>(layout->itemAt(i)->widget()));
    }
    return found;
}

bool RecipePage::shown(const char* name) const
{
    return widget(name)->isVisibleTo(m_page.get());
}

bool RecipePage::recipeColumnEmpty() const
{
    return shown("noRecipesImage") && !shown("drugRecipes") && cards().isEmpty() && label("drugName")->text().isEmpty();
}

void RecipePage::type(const QString& text) const
{
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, searchLine(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void RecipePage::selectGroup(int row) const
{
    groupList()->setCurrentRow(row);
}

void RecipePage::selectDrug(int row) const
{
    drugList()->setCurrentRow(row);
}

QList<int> RecipePage::groupReports() const
{
    return reportedIds(m_recorder.reports(), QStringLiteral("group_id"));
}

QList<int> RecipePage::drugReports() const
{
    return reportedIds(m_recorder.reports(), QStringLiteral("drug_id"));
}
