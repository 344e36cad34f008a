#include "recipedrugitem.h"

#include "ui_recipedrugitem.h"

RecipeDrugItem::RecipeDrugItem(const RecipeDrug& drug, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::RecipeDrugItem>())
    , m_drug(drug)
{
    m_ui->setupUi(this);
    m_ui->name->setText(m_drug.name());
    // Only a synonym of length 0 counts as missing: one of blanks is shown in its brackets.
    if (m_drug.synonym().isEmpty()) {
        m_ui->synonym->hide();
    } else {
        m_ui->synonym->setText(QLatin1Char('(') + m_drug.synonym() + QLatin1Char(')'));
    }
    m_ui->substances->setText(m_drug.substances());
    adjustSize();
}

RecipeDrugItem::~RecipeDrugItem() = default;

RecipeDrug RecipeDrugItem::drug() const
{
    return m_drug;
}
