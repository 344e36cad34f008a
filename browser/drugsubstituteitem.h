#pragma once

#include <memory>

#include <QWidget>

#include "records/drug.h"

class Price;

namespace Ui
{
class DrugSubstituteItem;
}

// The order that picks the price a substitute row shows: refund-level ids as texts, then within one level the
// cheaper price first, with prices that are 0 or no finite number last.
bool itemPriceLessThan(const Price& a, const Price& b);

// One substitute of the selected drug as a row of the substitutes list: name, status and company, the pack line
// and the first price by itemPriceLessThan. Database texts are shown as they stand, never as markup.
class DrugSubstituteItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrugSubstituteItem)

public:
    explicit DrugSubstituteItem(const Drug& drug, QWidget* parent = nullptr);
    ~DrugSubstituteItem() override;

    Drug drug() const;

private:
    std::unique_ptr<Ui::DrugSubstituteItem> m_ui;
    Drug m_drug;
};
