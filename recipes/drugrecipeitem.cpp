#include "drugrecipeitem.h"

#include <QListWidgetItem>

#include "db/recipequeries.h"
#include "recipes/recipesubstanceitem.h"

#include "ui_drugrecipeitem.h"

namespace
{
// Only a text of length 0 counts as missing: a section of blanks keeps its block.
void showOrHide(QWidget* block, QLabel* label, const QString& text)
{
    if (text.isEmpty()) {
        block->hide();
    } else {
        label->setText(text);
    }
}
} // namespace

DrugRecipeItem::DrugRecipeItem(const DrugRecipe& recipe, int number, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DrugRecipeItem>())
    , m_recipe(recipe)
{
    m_ui->setupUi(this);
    m_ui->recipeNum->setText(QString::number(number));
    showOrHide(m_ui->realization, m_ui->realizationText, m_recipe.realization());
    showOrHide(m_ui->useFrame, m_ui->useText, m_recipe.use());
    showOrHide(m_ui->commentsFrame, m_ui->commentsText, m_recipe.comments());
    showOrHide(m_ui->recipeName, m_ui->recipeName, m_recipe.name());
    fillSubstances();
    adjustSize();
}

DrugRecipeItem::~DrugRecipeItem() = default;

DrugRecipe DrugRecipeItem::recipe() const
{
    return m_recipe;
}

void DrugRecipeItem::fillSubstances()
{
    for (const RecipeSubstance& substance : Database::getRecipeSubstances(m_recipe.id())) {
        auto* row = new RecipeSubstanceItem(substance);
        row->adjustSize();
        auto* item = new QListWidgetItem();
        item->setSizeHint(row->size());
        m_ui->substances->insertItem(m_ui->substances->count(), item);
        m_ui->substances->setItemWidget(item, row);
    }
}
