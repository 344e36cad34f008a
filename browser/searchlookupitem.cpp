#include "searchlookupitem.h"

#include <QStyle>

#include "browser/packageline.h"

#include "ui_searchlookupitem.h"

SearchLookupItem::SearchLookupItem(const Drug& drug, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SearchLookupItem>())
    , m_drug(drug)
{
    m_ui->setupUi(this);
    // Names come from the database and are shown exactly as stored, never as markup.
    m_ui->labelName->setText(drug.name());
    m_ui->labelStatus->setText(drug.status());
    PackageLine::fill(drug, m_ui->labelBox, m_ui->labelDose, m_ui->labelForm);
}

SearchLookupItem::~SearchLookupItem() = default;

void SearchLookupItem::setFirst()
{
    m_ui->mainFrame->layout()->setContentsMargins(9, 29, 9, 9);
}

Drug SearchLookupItem::drug() const
{
    return m_drug;
}

void SearchLookupItem::enterEvent(QEvent* event)
{
    setHighlighted(true);
    QWidget::enterEvent(event);
}

void SearchLookupItem::leaveEvent(QEvent* event)
{
    setHighlighted(false);
    QWidget::leaveEvent(event);
}

void SearchLookupItem::setHighlighted(bool highlighted)
{
    m_ui->mainFrame->setProperty("urgent", highlighted);
    // A style sheet reads dynamic properties only when the widget is polished again.
    style()->unpolish(m_ui->mainFrame);
    style()->polish(m_ui->mainFrame);
}
