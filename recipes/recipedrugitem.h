#pragma once

#include <memory>

#include <QWidget>

#include "records/recipedrug.h"

namespace Ui
{
class RecipeDrugItem;
}

// A row of the recipe drugs list: the name in bold, the synonym in brackets when there is one, and the substances
// in italics. The labels wrap, so the row's height depends on its width: heightForWidth() gives the height the
// row needs at a width, which is what its list item must be given to show every line. Ask once the row sits in its
// list: before, it is a window of its own, whose layout margins are a window's.
class RecipeDrugItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeDrugItem)

public:
    explicit RecipeDrugItem(const RecipeDrug& drug, QWidget* parent = nullptr);
    ~RecipeDrugItem() override;

    RecipeDrug drug() const;

private:
    std::unique_ptr<Ui::RecipeDrugItem> m_ui;
    RecipeDrug m_drug;
};
