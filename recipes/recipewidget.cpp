#include "recipewidget.h"

RecipeWidget::RecipeWidget(QWidget* parent)
    : QWidget(parent)
{
}

RecipeWidget::~RecipeWidget() = default;

void RecipeWidget::fillRecipeGroups()
{
}

void RecipeWidget::changeAd(AdvertType)
{
}
