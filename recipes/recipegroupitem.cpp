#include "recipegroupitem.h"

#include "ui_recipegroupitem.h"

RecipeGroupItem::RecipeGroupItem(const RecipeGroup& group, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::RecipeGroupItem>())
    , m_group(group)
{
    m_ui->setupUi(this);
    m_ui->name->setText(m_group.name());
    adjustSize();
}

RecipeGroupItem::~RecipeGroupItem() = default;

RecipeGroup RecipeGroupItem::group() const
{
    return m_group;
}
