#include "aspectratiopixmaplabel.h"

AspectRatioPixmapLabel::AspectRatioPixmapLabel(QWidget* parent)
    : QLabel(parent)
{
    // Layouts may shrink the label below the picture's own size; the label scales by itself.
    setMinimumSize(1, 1);
    setScaledContents(false);
}

AspectRatioPixmapLabel::~AspectRatioPixmapLabel() = default;

int AspectRatioPixmapLabel::heightForWidth(int width) const
{
    if (m_pixmap.isNull()) {
        return height();
    }
    return static_cast<int>(static_cast<double>(m_pixmap.height()) * width / m_pixmap.width());
}

QSize AspectRatioPixmapLabel::sizeHint() const
{
    const int w = width();
    return QSize(w, heightForWidth(w));
}

void AspectRatioPixmapLabel::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    QLabel::setPixmap(scaledPixmap());
}

void AspectRatioPixmapLabel::resizeEvent(QResizeEvent*)
{
    // The base handling is skipped on purpose: the label shows only the copy scaled here.
    if (!m_pixmap.isNull()) {
        QLabel::setPixmap(scaledPixmap());
    }
}

QPixmap AspectRatioPixmapLabel::scaledPixmap() const
{
    return m_pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
