#include "bubbleboxlistitem.h"

#include "ui_bubbleboxlistitem.h"

namespace
{
QString labelStyle(const QString& colour, int weight)
{
    return QStringLiteral("font-family: Segoe;\ncolor: %1;\nfont-size: 14px;\nfont-weight: %2;\nline-height: "
                          "30px;\nbackground-color: transparent;")
        .arg(colour)
        .arg(weight);
}
} // namespace

BubbleboxListItem::BubbleboxListItem(const QString& title, const QString& detail, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::BubbleboxListItem>())
{
    m_ui->setupUi(this);
    m_ui->label->setText(title);
    if (detail.isEmpty()) {
        m_ui->label_2->hide();
    } else {
        m_ui->label_2->setText(detail);
    }
}

BubbleboxListItem::~BubbleboxListItem() = default;

QString BubbleboxListItem::title() const
{
    return m_ui->label->text();
}

void BubbleboxListItem::enterEvent(QEvent* event)
{
    setLabelColour(QStringLiteral("rgb(255, 255, 255)"));
    QWidget::enterEvent(event);
}

void BubbleboxListItem::leaveEvent(QEvent* event)
{
    setLabelColour(QStringLiteral("#233b56"));
    QWidget::leaveEvent(event);
}

void BubbleboxListItem::setLabelColour(const QString& colour)
{
    m_ui->label->setStyleSheet(labelStyle(colour, 700));
    m_ui->label_2->setStyleSheet(labelStyle(colour, 300));
}
