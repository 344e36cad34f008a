#include <QPainter>

#include "drawing.h"

namespace
{
// The navy magnifier in front of the phrase line of the description tab.
QImage drawSearch()
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Palette::navy), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    painter.setPen(QPen(QColor(Palette::navy), 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(15, 15), QPointF(21, 21));
    return image;
}

// The page viewer's zoom buttons: the same magnifier with an orange plus or minus in its glass.
QImage drawZoom(bool in)
{
    QImage image = drawSearch();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Palette::orange), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (in) {
        painter.drawLine(QPointF(10, 7), QPointF(10, 13));
    }
    return image;
}

const DrawingRegistration registration(QStringLiteral("search.png"), drawSearch);
const DrawingRegistration zoomInRegistration(QStringLiteral("zoom-in.png"), [] { return drawZoom(true); });
const DrawingRegistration zoomOutRegistration(QStringLiteral("zoom-out.png"), [] { return drawZoom(false); });
} // namespace
