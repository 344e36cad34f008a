#include "descrtab.h"

#include <memory>

#include <QDebug>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "browser/pageviewers.h"
#include "db/drugviewmodel.h"
#include "records/drug.h"
#include "services/statisticssender.h"
#include "utils/simpleimageviewersource.h"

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
const QString headingSize = QStringLiteral("12");
const QString lineSize = QStringLiteral("5");

QSizeF a4InPoints()
{
    return QPageSize(QPageSize::A4).size(QPageSize::Point);
}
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

    m_printDocument.setPageSize(a4InPoints());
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
    buildDocument();
    const QSize pixmapSize = a4InPoints().toSize();
    const qreal pageWidth = m_printDocument.pageSize().width();
    const qreal pageHeight = m_printDocument.pageSize().height();
    QList<QPixmap> pages;
    for (int index = 0; index < m_printDocument.pageCount(); ++index) {
        QPixmap page(pixmapSize);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The document is laid out as one long strip of pages; each pixmap shows its own stretch of it.
        painter.translate(0, -index * pageHeight);
        m_printDocument.drawContents(&painter, QRectF(0, index * pageHeight, pageWidth, pageHeight));
        painter.end();
        pages.append(page);
    }
    PageViewers::openWindow(m_title, std::make_unique<SimpleImageViewerSource>(pages));
}

void DescrTab::buildDocument()
{
    const Drug* drug = DrugViewModel::instance()->selectedDrug();
    if (!drug) {
        return;
    }
    const QString html = fontLine(drug->name() + QStringLiteral("<br>"), headingSize) +
                         fontLine(drug->status(), lineSize) + fontLine(drug->company(), lineSize) +
                         fontLine(drug->inn(), lineSize) +
                         fontLine(QStringLiteral("Postać: ") + drug->kind(), lineSize) +
                         fontLine(QStringLiteral("Dawka: ") + drug->dose(), lineSize) +
                         fontLine(QStringLiteral("Opakowanie: ") + drug->box(), lineSize) +
                         fontLine(QStringLiteral("<br>") + m_title + QStringLiteral(":"), lineSize) +
                         fontLine(m_textEdit->document()->toHtml(), lineSize);
    m_printDocument.setHtml(html);
}

QString DescrTab::fontLine(const QString& content, const QString& size)
{
    return QStringLiteral("<font size=\"") + size + QStringLiteral("\">") + content + QStringLiteral("</font><br>");
}
