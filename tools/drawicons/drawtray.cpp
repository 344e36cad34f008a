#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "drawing.h"

namespace
{
// The tray icon: a white cross on a rounded navy square with an orange corner, readable at 16 pixels.
QImage drawTray()
{
    constexpr int size = 64;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    square.addRoundedRect(QRectF(2, 2, size - 4, size - 4), 12, 12);
    painter.fillPath(square, QColor(Palette::navy));
    painter.setClipPath(square);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Palette::orange));
    painter.drawEllipse(QPointF(size - 6, size - 6), 16, 16);
    painter.setClipping(false);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(25, 11, 14, 42), 2, 2);
    painter.drawRoundedRect(QRectF(11, 25, 42, 14), 2, 2);
    return image;
}

const DrawingRegistration registration(QStringLiteral("tray.png"), drawTray);
} // namespace
