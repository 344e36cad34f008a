#include "searchlistitem.h"

#include <QCheckBox>

#include "ui_searchlistitem.h"

namespace
{
// A separator stands only after a text that has some text to its right on the same line.
QString withSeparator(const QString& text, bool textFollows)
{
    return !text.isEmpty() && textFollows ? text + QStringLiteral(" |") : text;
}
} // namespace

SearchListItem::SearchListItem(const Drug& drug, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SearchListItem>())
    , m_drug(drug)
{
    m_ui->setupUi(this);
    m_ui->labelName->setText(drug.name());
    m_ui->labelStatus->setText(drug.status());
    m_ui->labelForm->setText(drug.kind());
    m_ui->labelInn->setText(drug.inn());
    m_ui->labelDose->setText(withSeparator(drug.dose(), !drug.kind().isEmpty()));
    m_ui->labelBox->setText(withSeparator(drug.box(), !drug.dose().isEmpty() || !drug.kind().isEmpty()));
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
