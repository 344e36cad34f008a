#include "recipewidget.h"

#include <QEvent>
#include <QListWidget>
#include <QPixmap>
#include <QResizeEvent>
#include <QShowEvent>

#include "app/mainwindow.h"
#include "browser/advertbanner.h"
#include "db/advertprovider.h"
#include "db/recipequeries.h"
#include "recipes/drugrecipeitem.h"
#include "recipes/recipedrugitem.h"
#include "recipes/recipegroupitem.h"
#include "services/statisticssender.h"

#include "ui_recipewidget.h"

namespace
{
// The width at which a list lays out its item: the list stretches items to its viewport, but never below the
// width of their size hint.
int shownWidth(const QListWidget* list, const QListWidgetItem* item)
{
    return qMax(list->viewport()->width(), item->sizeHint().width());
}

// Rows whose labels wrap need more height at a narrower width; an item keeping the height of its row's first
// layout would cut lines off.
void fitRowHeight(const QListWidget* list, QListWidgetItem* item)
{
    const QWidget* row = list->itemWidget(item);
    if (!row || !row->hasHeightForWidth()) {
        return;
    }
    const QSize hint = item->sizeHint();
    const int height = row->heightForWidth(shownWidth(list, item));
    if (height != hint.height()) {
        item->setSizeHint(QSize(hint.width(), height));
    }
}

void fitRowHeights(const QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i) {
        fitRowHeight(list, list->item(i));
    }
}

// The item's width is the list's own size-hint width; its height is the row's, fitted to the width shown.
void insertRow(QListWidget* list, QWidget* row, int width)
{
    auto* item = new QListWidgetItem;
    item->setSizeHint(row->size());
    list->insertItem(list->count(), item);
    list->setItemWidget(item, row);
    item->setSizeHint(QSize(width, item->sizeHint().height()));
    fitRowHeight(list, item);
}

template <typename Row> Row* firstSelectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : qobject_cast<Row*>(list->itemWidget(selected.first()));
}
} // namespace

RecipeWidget::RecipeWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::RecipeWidget>())
{
    m_ui->setupUi(this);
    m_ui->advert->installEventFilter(this);
    m_ui->recipeDrugs->viewport()->installEventFilter(this);
    connect(AdvertProvider::instance(), &AdvertProvider::newAdd, this, &RecipeWidget::changeAd);
    fillRecipeGroups();
}

RecipeWidget::~RecipeWidget() = default;

void RecipeWidget::fillRecipeGroups()
{
    clearRecipes();
    m_ui->recipeGroups->clear();
    const QList<RecipeGroup> groups = Database::getRecipeGroups();
    for (const RecipeGroup& group : groups) {
        insertRow(m_ui->recipeGroups, new RecipeGroupItem(group, nullptr), m_ui->recipeGroups->sizeHint().width());
    }
    if (m_ui->recipeGroups->count() > 0) {
        m_ui->recipeGroups->setCurrentRow(0);
        return;
    }
    // Without groups nothing may stay of the previous database, whatever the search line holds.
    m_ui->recipeDrugs->clear();
    m_ui->groupName->clear();
}

void RecipeWidget::on_recipeGroups_itemSelectionChanged()
{
    if (const std::optional<RecipeGroup> group = selectedGroup()) {
        StatisticsSender::sendRecipeGroup(group->id());
    }
    // Blanks alone filter nothing: the new group shows all its drugs.
    const QString text = m_ui->searchLineEdit->text();
    if (text.trimmed().isEmpty()) {
        fillRecipeDrugs();
    } else {
        filterRecipeDrugs(text);
    }
}

void RecipeWidget::fillRecipeDrugs()
{
    QListWidget* list = m_ui->recipeDrugs;
    list->clear();
    const std::optional<RecipeGroup> group = selectedGroup();
    if (!group) {
        return;
    }
    m_ui->groupName->setText(group->name());
    const QList<RecipeDrug> drugs = Database::getRecipeDrugs(group->id());
    const int width = list->sizeHint().width();
    list->setUpdatesEnabled(false);
    for (const RecipeDrug& drug : drugs) {
        insertRow(list, new RecipeDrugItem(drug, nullptr), width);
    }
    list->setUpdatesEnabled(true);
}

void RecipeWidget::on_searchLineEdit_textChanged(const QString& text)
{
    filterRecipeDrugs(text);
}

void RecipeWidget::filterRecipeDrugs(const QString& text)
{
    if (text.isEmpty()) {
        fillRecipeDrugs();
        return;
    }
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    const std::optional<RecipeGroup> group = selectedGroup();
    if (!group) {
        return;
    }
    QListWidget* list = m_ui->recipeDrugs;
    list->clear();
    m_ui->groupName->setText(group->name());
    const QList<RecipeDrug> drugs = Database::searchRecipeDrugs(group->id(), trimmed.toLower());
    for (const RecipeDrug& drug : drugs) {
        insertRow(list, new RecipeDrugItem(drug, nullptr), list->sizeHint().width());
    }
}

void RecipeWidget::on_recipeDrugs_itemSelectionChanged()
{
    if (const std::optional<RecipeDrug> drug = selectedDrug()) {
        StatisticsSender::sendRecipeDrug(drug->id());
    }
    showRecipes();
}

void RecipeWidget::showRecipes()
{
    clearRecipes();
    m_ui->drugName->clear();
    const std::optional<RecipeDrug> drug = selectedDrug();
    if (!drug) {
        m_ui->drugRecipes->adjustSize();
        return;
    }
    // Shown before the recipes are read: a drug without recipes gets an empty card area, not the picture.
    m_ui->drugRecipes->show();
    m_ui->noRecipesImage->hide();
    m_ui->drugName->setText(drug->name());
    const QList<DrugRecipe> recipes = Database::getDrugRecipes(drug->id());
    for (int i = 0; i < recipes.size(); ++i) {
        auto* card = new DrugRecipeItem(recipes.at(i), i + 1, nullptr);
        card->adjustSize();
        m_ui->verticalLayout_4->addWidget(card);
    }
    m_ui->drugRecipes->adjustSize();
}

void RecipeWidget::showEvent(QShowEvent* event)
{
    // The page starts hidden behind the drug page: its large picture is decoded when the pharmacist first opens
    // it, not while the program starts.
    if (!m_noRecipePictureSet) {
        m_noRecipePictureSet = true;
        m_ui->label_3->setPixmap(QPixmap(QStringLiteral(":/icons/no-recipe")));
    }
    QWidget::showEvent(event);
}

void RecipeWidget::clearRecipes()
{
    while (QLayoutItem* item = m_ui->verticalLayout_4->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_ui->drugRecipes->hide();
    m_ui->noRecipesImage->show();
}

void RecipeWidget::on_drugBaseButton_clicked()
{
    AdvertProvider::instance()->changeAd();
    if (MainWindow* window = MainWindow::instance()) {
        window->showDrugBase();
    }
}

void RecipeWidget::changeAd(AdvertType advertType)
{
    AdvertBanner::show(m_ui->advert, advertType, this);
}

bool RecipeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->advert && AdvertBanner::handleEvent(m_ui->advert, event)) {
        return true;
    }
    if (watched == m_ui->recipeDrugs->viewport() && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width()) {
            fitRowHeights(m_ui->recipeDrugs);
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<RecipeGroup> RecipeWidget::selectedGroup() const
{
    if (const RecipeGroupItem* row = firstSelectedRow<RecipeGroupItem>(m_ui->recipeGroups)) {
        return row->group();
    }
    return std::nullopt;
}

std::optional<RecipeDrug> RecipeWidget::selectedDrug() const
{
    if (const RecipeDrugItem* row = firstSelectedRow<RecipeDrugItem>(m_ui->recipeDrugs)) {
        return row->drug();
    }
    return std::nullopt;
}
