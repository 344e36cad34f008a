#include "recipesubstanceitem.h"

#include "ui_recipesubstanceitem.h"

RecipeSubstanceItem::RecipeSubstanceItem(const RecipeSubstance& substance, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::RecipeSubstanceItem>())
    , m_substance(substance)
{
    m_ui->setupUi(this);
    m_ui->name->setText(m_substance.name());
    m_ui->note->setText(m_substance.note());
    m_ui->note->setHidden(m_substance.note().isEmpty());
    m_ui->amount->setText(m_substance.amount());
    m_ui->amount->setHidden(m_substance.amount().isEmpty());
    adjustSize();
}

RecipeSubstanceItem::~RecipeSubstanceItem() = default;

RecipeSubstance RecipeSubstanceItem::substance() const
{
    return m_substance;
}
