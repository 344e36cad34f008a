#pragma once

#include <memory>

#include <QWidget>

#include "records/recipesubstance.h"

namespace Ui
{
class RecipeSubstanceItem;
}

// A line of a recipe card's composition: the substance's name at the left, its note and amount at the right.
class RecipeSubstanceItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeSubstanceItem)

public:
    explicit RecipeSubstanceItem(const RecipeSubstance& substance, QWidget* parent = nullptr);
    ~RecipeSubstanceItem() override;

    RecipeSubstance substance() const;

private:
    std::unique_ptr<Ui::RecipeSubstanceItem> m_ui;
    RecipeSubstance m_substance;
};
