#include <QPainter>
#include <QPainterPath>

#include "drawing.h"

namespace
{
// The picture of the empty drug list: a capsule and a pack code under a magnifier, with the two ways to
// look a drug up. The label scales it to the pane, so it is drawn for the widest pane.
QImage drawFindDrug()
{
    QImage image(500, 420, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xdde7f1));
    painter.drawEllipse(QPointF(250, 160), 140, 140);

    // A pack code: bars of varying width.
    painter.setBrush(QColor(Palette::navy));
    const int widths[] = {3, 1, 2, 1, 3, 2, 1, 1, 3, 1, 2, 3, 1, 2, 1, 3, 1, 2};
    double x = 170;
    for (int i = 0; i < 18; ++i) {
        if (i % 2 == 0) {
            painter.drawRect(QRectF(x, 190, widths[i] * 3, 70));
        }
        x += widths[i] * 3 + 2;
    }

    // A capsule, half navy, half orange, lying across.
    painter.save();
    painter.translate(235, 120);
    painter.rotate(-30);
    QPainterPath left;
    left.addRoundedRect(QRectF(-70, -24, 140, 48), 24, 24);
    painter.setClipRect(QRectF(-70, -24, 70, 48));
    painter.setBrush(QColor(Palette::navy));
    painter.drawPath(left);
    painter.setClipRect(QRectF(0, -24, 70, 48));
    painter.setBrush(QColor(Palette::orange));
    painter.drawPath(left);
    painter.restore();

    // The magnifier over them.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(Palette::orange), 14, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QPointF(290, 170), 70, 70);
    painter.setPen(QPen(QColor(Palette::orange), 22, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(343, 223), QPointF(395, 275));

    drawCaption(painter, QRectF(0, 325, 500, 40), 26, true, Palette::navy, Qt::AlignCenter,
                QStringLiteral("Wyszukaj lek"));
    drawCaption(painter, QRectF(0, 365, 500, 40), 20, false, 0x707070, Qt::AlignCenter,
                QStringLiteral("lub zeskanuj kod z opakowania"));
    return image;
}

const DrawingRegistration registration(QStringLiteral("znajdz-lek.png"), drawFindDrug);
} // namespace
