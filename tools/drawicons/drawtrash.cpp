#include <QPainter>
#include <QPainterPath>

#include "drawing.h"

namespace
{
// A white bin for the round orange button that empties the drug list; drawn at the size the button shows it.
QImage drawTrash()
{
    QImage image(22, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(3.5, 5.5), QPointF(18.5, 5.5));
    painter.drawPolyline(QPolygonF({QPointF(8.5, 5.5), QPointF(8.5, 3), QPointF(13.5, 3), QPointF(13.5, 5.5)}));
    QPainterPath bin;
    bin.moveTo(5.5, 7.5);
    bin.lineTo(6.5, 19);
    bin.lineTo(15.5, 19);
    bin.lineTo(16.5, 7.5);
    painter.drawPath(bin);
    for (const double x : {9.0, 11.0, 13.0}) {
        painter.drawLine(QPointF(x, 10), QPointF(x, 16.5));
    }
    return image;
}

const DrawingRegistration registration(QStringLiteral("trash.png"), drawTrash);
} // namespace
