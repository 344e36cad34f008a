#pragma once

#include <memory>

#include <QWidget>

#include "records/drugrecipe.h"

namespace Ui
{
class DrugRecipeItem;
}

// A recipe card: a header with "Przepis", the card's position and the recipe's name, the composition read from
// the drug database while the card is built, and the preparation, use and remarks the recipe has texts for.
class DrugRecipeItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrugRecipeItem)

public:
    // `number` is the card's position among the drug's recipes, counted from 1.
    DrugRecipeItem(const DrugRecipe& recipe, int number, QWidget* parent = nullptr);
    ~DrugRecipeItem() override;

    DrugRecipe recipe() const;

private:
    void fillSubstances();

    std::unique_ptr<Ui::DrugRecipeItem> m_ui;
    DrugRecipe m_recipe;
};
