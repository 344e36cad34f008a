#include "pharmacyitem.h"

#include "ui_pharmacyitem.h"

PharmacyItem::PharmacyItem(const Pharmacy& pharmacy, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PharmacyItem>())
{
    m_ui->setupUi(this);
    m_ui->Name->setText(pharmacy.name());
    m_ui->City->setText(pharmacy.city());
    m_ui->Street->setText(pharmacy.street());
}

PharmacyItem::~PharmacyItem() = default;
