#include "gifbubble.h"

#include <QTimer>

#include "browser/popupwindow.h"
#include "services/apiurls.h"
#include "services/statisticssender.h"

#include "ui_gifbubble.h"

namespace
{
// "WYCOFANIE Z OBROTU" reads "Wycofanie z obrotu".
QString sentenceCase(const QString& text)
{
    QString lower = text.toLower();
    if (!lower.isEmpty()) {
        lower[0] = lower[0].toUpper();
    }
    return lower;
}
} // namespace

GifBubble::GifBubble(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::GifBubble>())
{
    m_ui->setupUi(this);
    PopupWindow::makePopup(this);
    m_hideTimer = new QTimer(this);
    connect(m_hideTimer, &QTimer::timeout, this, &GifBubble::Hide);
}

GifBubble::~GifBubble() = default;

void GifBubble::Show(QString name, QString pdfPath, QString date, QString desc, int i, QString vid)
{
    m_date = date;
    m_pdfPath = pdfPath;
    m_name = name;
    m_vid = vid;
    m_description = sentenceCase(desc);
    m_ui->pushButton->setText(m_description);
    m_ui->drug_name->setText(QStringLiteral("Komunikat GIF"));
    move(PopupWindow::decisionPosition(PopupWindow::screenGeometry(), i));
    m_hideTimer->start(PopupWindow::hideTimeoutMs());
    show();
}

void GifBubble::Hide()
{
    m_hideTimer->stop();
    hide();
    deleteLater();
}

void GifBubble::on_pushButton_clicked()
{
    StatisticsSender::sendGifClick(m_vid, m_name, QStringLiteral("gif"));
    emit gifClicked(ApiUrls::instance().imagesUrl + m_pdfPath);
}

void GifBubble::enterEvent(QEvent* event)
{
    m_hideTimer->stop();
    QWidget::enterEvent(event);
}

void GifBubble::leaveEvent(QEvent* event)
{
    m_hideTimer->start(PopupWindow::hideTimeoutMs());
    QWidget::leaveEvent(event);
}
