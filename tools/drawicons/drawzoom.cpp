#include <QPainter>

#include "drawing.h"

namespace
{
// The page viewer's zoom buttons: a magnifier with a plus or a minus in its glass.
QImage drawMagnifier(bool plus)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Palette::navy), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QPointF(10, 10), 7, 7);
    painter.setPen(QPen(QColor(Palette::navy), 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(15.5, 15.5), QPointF(21, 21));
    painter.setPen(QPen(QColor(Palette::orange), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (plus) {
        painter.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
    }
    return image;
}

const DrawingRegistration zoomInRegistration(QStringLiteral("zoom-in.png"), [] { return drawMagnifier(true); });
const DrawingRegistration zoomOutRegistration(QStringLiteral("zoom-out.png"), [] { return drawMagnifier(false); });
} // namespace
