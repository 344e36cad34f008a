#include <QPainter>

#include "drawing.h"

namespace
{
// The built-in advert banner, shown while the database holds no usable advert: the width of the drug
// page's left pane.
QImage drawBanner()
{
    QImage image(700, 175, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(Palette::navy));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Palette::orange));
    painter.drawEllipse(QPointF(620, 88), 120, 120);
    painter.setBrush(QColor(Palette::background));
    // A cross of the pharmacy sign on the orange disc.
    painter.drawRoundedRect(QRectF(600, 48, 40, 80), 6, 6);
    painter.drawRoundedRect(QRectF(580, 68, 80, 40), 6, 6);

    drawCaption(painter, QRectF(36, 30, 500, 60), 44, true, 0xffffff, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Dorvalo Halmurek"));
    drawCaption(painter, QRectF(36, 95, 500, 40), 24, false, Palette::background, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Baza leków zawsze pod ręką"));
    return image;
}

const DrawingRegistration registration(QStringLiteral("banner_dorvalo.png"), drawBanner);
} // namespace
