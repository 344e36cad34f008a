#pragma once

#include <memory>

#include <QWidget>

#include "records/pharmacy.h"

namespace Ui
{
class PharmacyItem;
}

// A search result of the pharmacy chooser: the town in bold, then the name and the street.
class PharmacyItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PharmacyItem)

public:
    explicit PharmacyItem(const Pharmacy& pharmacy, QWidget* parent = nullptr);
    ~PharmacyItem() override;

private:
    std::unique_ptr<Ui::PharmacyItem> m_ui;
};
