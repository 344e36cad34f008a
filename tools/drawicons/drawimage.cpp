#include <QPainter>
#include <QPainterPath>

#include "drawing.h"

namespace
{
// A small landscape picture for the photo upload button.
QImage drawImage()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor navy(Palette::navy);
    painter.setPen(QPen(navy, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(3, 6, 26, 20), 2, 2);
    QPainterPath hills;
    hills.moveTo(5, 24);
    hills.lineTo(13, 15);
    hills.lineTo(18, 20);
    hills.lineTo(22, 16);
    hills.lineTo(27, 24);
    painter.drawPath(hills);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Palette::orange));
    painter.drawEllipse(QPointF(22, 11), 2.5, 2.5);
    return image;
}

const DrawingRegistration registration(QStringLiteral("image.png"), drawImage);
} // namespace
