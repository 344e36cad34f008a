#include <QPainter>

#include "drawing.h"

namespace
{
// A navy printer for the leaflet button, at the size a button icon is shown.
QImage drawPrint()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor navy(Palette::navy);
    painter.setPen(QPen(navy, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(10, 4, 12, 7));
    painter.drawRoundedRect(QRectF(4, 11, 24, 12), 2, 2);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9, 18, 14, 10));
    painter.drawLine(QPointF(12, 22), QPointF(20, 22));
    painter.drawLine(QPointF(12, 25), QPointF(18, 25));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Palette::orange));
    painter.drawEllipse(QPointF(24, 15), 1.5, 1.5);
    return image;
}

const DrawingRegistration registration(QStringLiteral("print.png"), drawPrint);
} // namespace
