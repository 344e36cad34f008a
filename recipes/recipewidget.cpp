#include "recipewidget.h"

#include <QDebug>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>

#include "app/mainwindow.h"
#include "db/advertprovider.h"
#include "db/drugqueries.h"
#include "db/drugviewmodel.h"
#include "db/recipequeries.h"
#include "recipes/drugrecipeitem.h"
#include "recipes/recipedrugitem.h"
#include "recipes/recipegroupitem.h"
#include "services/statisticssender.h"
#include "utils/openweburl.h"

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
    qDebug() << "Changing ad";
    QLabel* label = m_ui->advert;
    label->clear();
    AdvertProvider* provider = AdvertProvider::instance();
    switch (advertType) {
    case AdvertType::DefaultBanner:
        // The previous target stays on the label; the arrow tells the click handler to ignore it.
        label->setPixmap(QPixmap(QStringLiteral(":/icons/banner_dorvalo")));
        label->setCursor(Qt::ArrowCursor);
        return;
    case AdvertType::Banner:
        label->setPixmap(provider->pixmap());
        break;
    case AdvertType::AnimatedBanner:
        // The provider keeps the movie and deletes it when the next animation replaces it.
        label->setMovie(provider->movie());
        if (label->movie()) {
            label->movie()->start();
        }
        break;
    }
    repaint();
    const Advert advert = provider->advert();
    const QString url = advert.url();
    const QString gid = advert.gid();
    label->setCursor(url.isEmpty() && gid.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    label->setProperty("gid", gid);
    label->setProperty("url", url);
}

bool RecipeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->advert && event->type() == QEvent::MouseButtonPress &&
        m_ui->advert->cursor().shape() != Qt::ArrowCursor) {
        // A banner with a target takes every press; only the left button follows it.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            openAdvert();
        }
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

void RecipeWidget::openAdvert()
{
    const QString gid = m_ui->advert->property("gid").toString();
    const QString url = m_ui->advert->property("url").toString();
    if (!gid.isEmpty()) {
        // A drug group wins over a link, even when the group has no drug.
        const Drug drug = Database::getFirstDrugOfGroup(gid);
        if (drug.gid().isEmpty()) {
            qDebug().noquote() << gid + QStringLiteral(" not found");
            return;
        }
        DrugViewModel::instance()->addDrug(drug);
    } else if (!url.isEmpty()) {
        openWebUrl(url);
    }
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
