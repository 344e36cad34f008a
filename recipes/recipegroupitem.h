#pragma once

#include <memory>

#include <QWidget>

#include "records/recipegroup.h"

namespace Ui
{
class RecipeGroupItem;
}

// A row of the recipe groups list: the group's name in bold on one line. It keeps its record, so the page reads
// the group of a selected item back from the row.
class RecipeGroupItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeGroupItem)

public:
    explicit RecipeGroupItem(const RecipeGroup& group, QWidget* parent = nullptr);
    ~RecipeGroupItem() override;

    RecipeGroup group() const;

private:
    std::unique_ptr<Ui::RecipeGroupItem> m_ui;
    RecipeGroup m_group;
};
