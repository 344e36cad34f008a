#include "browser/imageviewer.h"

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/keyboardreader.h"
#include "utils/imageviewersource.h"

#include "ui_imageviewer.h"

namespace
{
// What the scroll area's frame and a scroll bar take from the visible area.
constexpr int fitMargin = 26;
constexpr float buttonZoomStep = 50.0f;
// A wheel's angle delta is in eighths of a degree; the viewer zooms one percent a degree.
constexpr double eighthsPerDegree = 8.0;

ImageViewer::PrintDialog& printDialogForTest()
{
    static ImageViewer::PrintDialog dialog;
    return dialog;
}

int roundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// Where a page goes on the printable area, whose top-left corner is the painter's origin: enlarged by the
// largest whole factor that fits on both axes, so pixels stay square and sharp; a page larger than the area is
// shrunk to fit instead, keeping its aspect.
QRect printedPageRect(const QSize& page, const QSize& printable)
{
    const int factor = std::min(printable.width() / page.width(), printable.height() / page.height());
    if (factor >= 1) {
        return QRect(QPoint(0, 0), page * factor);
    }
    return QRect(QPoint(0, 0), page.scaled(printable, Qt::KeepAspectRatio));
}
} // namespace

ImageViewer::ImageViewer(const QString& title, ImageViewerSource* source, float minScale, float maxScale,
                         QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ImageViewer>())
    , m_source(source)
    , m_minScale(minScale)
    , m_maxScale(maxScale)
{
    m_ui->setupUi(this);
    if (!title.isEmpty()) {
        setWindowTitle(title);
    }
    m_ui->scrollArea->viewport()->installEventFilter(this);
}

ImageViewer::ImageViewer(QWidget* parent)
    : ImageViewer(QString(), nullptr, 0.5f, 4.0f, parent)
{
}

ImageViewer::~ImageViewer() = default;

void ImageViewer::setPrintDialogForTest(PrintDialog dialog)
{
    printDialogForTest() = std::move(dialog);
}

void ImageViewer::showFirstImage()
{
    m_index = 0;
    showPage(m_index);
    const bool paged = m_source && m_source->getPageCount() > 1;
    m_ui->prevButton->setVisible(paged);
    m_ui->nextButton->setVisible(paged);
    m_ui->prevButton->setEnabled(false);
    m_ui->nextButton->setEnabled(true);
}

ImageViewerSource* ImageViewer::source() const
{
    return m_source;
}

void ImageViewer::on_prevButton_clicked()
{
    --m_index;
    if (m_index < 1) {
        m_ui->prevButton->setEnabled(false);
    }
    m_ui->nextButton->setEnabled(true);
    showPage(m_index);
}

void ImageViewer::on_nextButton_clicked()
{
    ++m_index;
    // Asked afresh: a source may have turned to another document since the last step.
    if (!m_source || m_index >= m_source->getPageCount() - 1) {
        m_ui->nextButton->setEnabled(false);
    }
    m_ui->prevButton->setEnabled(true);
    showPage(m_index);
}

void ImageViewer::on_pushButton_clicked()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!askToPrint(printer)) {
        return;
    }
    print(printer);
}

void ImageViewer::on_pushButton_2_clicked()
{
    zoom(buttonZoomStep);
}

void ImageViewer::on_pushButton_3_clicked()
{
    zoom(-buttonZoomStep);
}

bool ImageViewer::eventFilter(QObject* watched, QEvent* event)
{
    // Swallowed but ignored, a wheel turn goes on to the viewer instead of scrolling the page.
    if (watched == m_ui->scrollArea->viewport() && event->type() == QEvent::Wheel &&
        KeyboardReader::instance()->isModifierPressed()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ImageViewer::wheelEvent(QWheelEvent* event)
{
    qDebug().noquote() << "isAccepted = " + QString::fromLatin1(event->isAccepted() ? "true" : "false");
    // The reader's flags, not the event's: the global hook hears modifiers whatever window has the focus.
    if (!KeyboardReader::instance()->isModifierPressed()) {
        qDebug() << "ignored";
        event->ignore();
        return;
    }
    qDebug() << "accepted";
    zoom(static_cast<float>(roundHalfUp(event->angleDelta().y() / eighthsPerDegree)));
    event->accept();
}

void ImageViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scaleImage();
}

void ImageViewer::scaleImage()
{
    m_ui->image->resize(size());
    if (m_image.isNull()) {
        m_ui->image->setPixmap(QPixmap());
    } else {
        const QSize target(roundHalfUp((m_ui->scrollArea->width() - fitMargin) * double(m_scale)),
                           roundHalfUp((m_ui->scrollArea->height() - fitMargin) * double(m_scale)));
        m_ui->image->setPixmap(m_image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    m_ui->image->resize(m_ui->image->pixmap(Qt::ReturnByValue).size());
}

void ImageViewer::zoom(float percent)
{
    setZoom(m_scale + percent / 100.0f);
}

void ImageViewer::setZoom(float factor)
{
    if (factor < m_minScale) {
        factor = m_minScale;
    } else if (factor > m_maxScale) {
        factor = m_maxScale;
    }
    m_scale = factor;
    scaleImage();
}

void ImageViewer::showPage(int index)
{
    m_image = m_source ? m_source->getPage(index) : QPixmap();
    scaleImage();
}

bool ImageViewer::askToPrint(QPrinter& printer)
{
    if (const PrintDialog& dialog = printDialogForTest()) {
        return dialog(printer);
    }
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
}

void ImageViewer::print(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        qWarning() << "Cannot start printing";
        return;
    }
    const QSize printable = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    for (int index = 0; m_source && index < m_source->getPageCount(); ++index) {
        if (index > 0) {
            printer.newPage();
        }
        const QPixmap page = m_source->getPage(index);
        // A page gone from the disk prints as a blank sheet, keeping the others in their places.
        if (page.isNull()) {
            continue;
        }
        // Drawn into its place as it is: the printer scales it, so no enlarged copy is ever made in memory.
        painter.drawPixmap(printedPageRect(page.size(), printable), page);
    }
    painter.end();
}
