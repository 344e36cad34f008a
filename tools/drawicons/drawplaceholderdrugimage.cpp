#include <QPainter>

#include "drawing.h"

namespace
{
// Shown in place of a pack photo the service does not have: a plain pack outline with a caption, in the size of
// the photo label.
QImage drawPlaceholderDrugImage()
{
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(Palette::background));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor navy(Palette::navy);
    painter.setPen(QPen(navy, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(70, 70, 160, 110), 8, 8);
    painter.drawLine(QPointF(70, 100), QPointF(230, 100));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Palette::orange));
    painter.drawRect(QRectF(140, 120, 20, 44));
    painter.drawRect(QRectF(128, 132, 44, 20));
    drawCaption(painter, QRectF(20, 200, 260, 30), 18, true, Palette::navy, Qt::AlignCenter,
                QStringLiteral("Brak zdjęcia"));
    return image;
}

const DrawingRegistration registration(QStringLiteral("placeholderDrugImage.png"), drawPlaceholderDrugImage);
} // namespace
