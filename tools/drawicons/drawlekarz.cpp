#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "drawing.h"

namespace
{
// The account form's portrait, 240 x 380 on a transparent ground: a smiling pharmacist in a white coat, cut off at
// the waist so that it stands on the bottom edge of the form.
QImage drawLekarz()
{
    QImage image(240, 380, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor skin(0xf2, 0xc9, 0xa5);
    const QColor hair(0x5a, 0x3b, 0x26);
    const QColor coat(0xfd, 0xfd, 0xfd);
    const QColor coatShade(0xd9, 0xe2, 0xec);
    const QColor shirt(Palette::navy);

    // Coat: shoulders and body down to the bottom edge.
    QPainterPath body;
    body.moveTo(20, 380);
    body.cubicTo(18, 290, 30, 236, 80, 220);
    body.lineTo(160, 220);
    body.cubicTo(210, 236, 222, 290, 220, 380);
    body.closeSubpath();
    QLinearGradient coatLight(0, 220, 240, 380);
    coatLight.setColorAt(0, coat);
    coatLight.setColorAt(1, coatShade);
    painter.setPen(QPen(QColor(0xb8, 0xc4, 0xd2), 2));
    painter.setBrush(coatLight);
    painter.drawPath(body);

    // Shirt and neck in the opening of the coat.
    QPainterPath opening;
    opening.moveTo(96, 220);
    opening.lineTo(144, 220);
    opening.lineTo(120, 300);
    opening.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shirt);
    painter.drawPath(opening);
    painter.setBrush(skin);
    painter.drawRoundedRect(QRectF(104, 180, 32, 48), 10, 10);

    // Lapels, the right one the mirror image of the left.
    painter.setPen(QPen(QColor(0xb8, 0xc4, 0xd2), 2));
    painter.setBrush(coat);
    QPainterPath lapel;
    lapel.moveTo(92, 220);
    lapel.lineTo(120, 300);
    lapel.lineTo(100, 300);
    lapel.lineTo(78, 236);
    lapel.closeSubpath();
    painter.drawPath(lapel);
    painter.drawPath(QTransform(-1, 0, 0, 1, 240, 0).map(lapel));

    // Breast pocket with a green cross.
    painter.drawRect(QRectF(150, 300, 36, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x9d, 0x4f));
    painter.drawRect(QRectF(164, 306, 8, 20));
    painter.drawRect(QRectF(158, 312, 20, 8));

    // Head, hair and face.
    painter.setBrush(hair);
    painter.drawEllipse(QRectF(68, 52, 104, 118));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(78, 70, 84, 112));
    painter.setBrush(hair);
    QPainterPath fringe;
    fringe.moveTo(76, 110);
    fringe.cubicTo(80, 60, 160, 56, 164, 110);
    fringe.cubicTo(150, 88, 110, 84, 76, 110);
    painter.drawPath(fringe);
    painter.setBrush(QColor(0x33, 0x2a, 0x24));
    painter.drawEllipse(QRectF(100, 120, 9, 11));
    painter.drawEllipse(QRectF(131, 120, 9, 11));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xa0, 0x4a, 0x3c), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(102, 130, 36, 28), 200 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf0, 0x9a, 0x8a, 120));
    painter.drawEllipse(QRectF(90, 140, 14, 9));
    painter.drawEllipse(QRectF(136, 140, 14, 9));
    return image;
}

const DrawingRegistration registration(QStringLiteral("lekarz.png"), drawLekarz);
} // namespace
