#include "descrtab.h"

#include <QDebug>
#include <QPageSize>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "services/statisticssender.h"

namespace
{
const QString textStyle = QStringLiteral("border: 0px solid transparent;\nbackground-color: white;\ncolor: #737373;\n");
const QString printButtonStyle =
    QStringLiteral("QAbstractButton{    qproperty-icon: url(:/icons/print);}"
                   "QPushButton {    border-radius: 10px;    border-style: solid;    border-width: 1px;    "
                   "border-color:#295c99;    background-color:#ffffff;    height: 20px;    color: #295c99;    "
                   "padding: 3 6px;    margin: 9px;}"
                   "QPushButton::pressed {    background-color:#df512c;}"
                   "QPushButton::hover {    background-color:#e3502a;}");
constexpr int textMargin = 100;
constexpr double heightAllowance = 1.75;
constexpr int textPixelSize = 14;
} // namespace

DescrTab::DescrTab(QString title, QString text, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_text(std::move(text))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_textEdit = new QTextEdit(this);
    m_textEdit->setText(m_text);
    const int parentWidth = parent ? parent->width() : width();
    qDebug() << "parent width" << parentWidth;
    const int textWidth = parentWidth - textMargin;
    m_textEdit->setFixedWidth(textWidth);
    // Left to the widget's width the view would wrap inside its frame and scroll bar, narrower than asked.
    m_textEdit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_textEdit->setLineWrapColumnOrWidth(textWidth);
    m_textEdit->document()->setTextWidth(textWidth);
    // Measured in the view's own font, before the smaller one below: the allowance covers the difference.
    const QSize measured = m_textEdit->document()->size().toSize();
    qDebug().noquote() << m_title << "size" << measured;

    m_textEdit->setStyleSheet(textStyle);
    QFont font = m_textEdit->font();
    font.setPixelSize(textPixelSize);
    m_textEdit->setFont(font);
    m_textEdit->setReadOnly(true);
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setAlignment(Qt::AlignJustify);
    m_textEdit->setFixedSize(measured.width(), static_cast<int>(measured.height() * heightAllowance));

    m_printButton = new QPushButton(this);
    m_printButton->setStyleSheet(printButtonStyle);
    m_printButton->setText(QStringLiteral("Drukuj"));
    m_printButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_layout->addWidget(m_textEdit, 1);
    m_layout->addWidget(m_printButton, 1);
    connect(m_printButton, &QPushButton::clicked, this, &DescrTab::on_printButton_clicked);

    m_printDocument.setPageSize(QPageSize(QPageSize::A4).size(QPageSize::Point));
}

DescrTab::~DescrTab() = default;

QString DescrTab::title() const
{
    return m_title;
}

void DescrTab::reportSearch(QString text) const
{
    if (text.isEmpty()) {
        return;
    }
    StatisticsSender::sendSearch(text, m_title, QStringLiteral("tab_list"));
}

void DescrTab::on_printButton_clicked()
{
    // Printing lays the section out as page images for the page viewer, which is not part of the program yet.
}
