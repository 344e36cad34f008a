#include "searchlistitem.h"

#include <QCheckBox>

#include "browser/packageline.h"

#include "ui_searchlistitem.h"

SearchListItem::SearchListItem(const Drug& drug, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SearchListItem>())
    , m_drug(drug)
{
    m_ui->setupUi(this);
    m_ui->labelName->setText(drug.name());
    m_ui->labelStatus->setText(drug.status());
    m_ui->labelInn->setText(drug.inn());
    PackageLine::fill(drug, m_ui->labelBox, m_ui->labelDose, m_ui->labelForm);
    connect(m_ui->checkBox, &QCheckBox::stateChanged, this, &SearchListItem::onChecked);
    m_ui->checkBox->hide();
}

SearchListItem::~SearchListItem() = default;

QLabel* SearchListItem::nameLabel() const
{
    return m_ui->labelName;
}

Drug SearchListItem::drug() const
{
    return m_drug;
}

bool SearchListItem::isChecked() const
{
    return m_checked;
}

void SearchListItem::onChecked(int checked)
{
    // A partly checked box counts as not checked.
    m_checked = checked == Qt::Checked;
    emit this->checked(m_drug.vid(), checked);
}
