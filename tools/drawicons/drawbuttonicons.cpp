#include <functional>

#include <QPainter>
#include <QPainterPath>

#include "drawing.h"

namespace
{
// The line pictures of the information tab's buttons: navy strokes with an orange dot, at the size a button
// shows its icon.
QImage buttonIcon(const std::function<void(QPainter&)>& drawLines, const QPointF& dot, double dotRadius)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Palette::navy), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    drawLines(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Palette::orange));
    painter.drawEllipse(dot, dotRadius, dotRadius);
    return image;
}

// A printer, for the leaflet button.
QImage drawPrint()
{
    return buttonIcon(
        [](QPainter& painter) {
            painter.drawRect(QRectF(10, 4, 12, 7));
            painter.drawRoundedRect(QRectF(4, 11, 24, 12), 2, 2);
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(9, 18, 14, 10));
            painter.drawLine(QPointF(12, 22), QPointF(20, 22));
            painter.drawLine(QPointF(12, 25), QPointF(18, 25));
        },
        QPointF(24, 15), 1.5);
}

// A small landscape, for the photo upload button.
QImage drawImage()
{
    return buttonIcon(
        [](QPainter& painter) {
            painter.drawRoundedRect(QRectF(3, 6, 26, 20), 2, 2);
            QPainterPath hills;
            hills.moveTo(5, 24);
            hills.lineTo(13, 15);
            hills.lineTo(18, 20);
            hills.lineTo(22, 16);
            hills.lineTo(27, 24);
            painter.drawPath(hills);
        },
        QPointF(22, 11), 2.5);
}

const DrawingRegistration printRegistration(QStringLiteral("print.png"), drawPrint);
const DrawingRegistration imageRegistration(QStringLiteral("image.png"), drawImage);
} // namespace
