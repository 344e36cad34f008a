#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "drawing.h"

namespace
{
constexpr unsigned glass = 0xd8e6f3;
constexpr unsigned capsuleWhite = 0xffffff;
constexpr unsigned outline = 0x8f8f8f;

// A sealed glass ampoule standing upright, its neck narrowed under the tip.
void drawAmpoule(QPainter& painter)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(190, 150, 90, 170), 22, 22);
    QPainterPath neck;
    neck.moveTo(205, 160);
    neck.cubicTo(205, 130, 222, 118, 222, 100);
    neck.lineTo(248, 100);
    neck.cubicTo(248, 118, 265, 130, 265, 160);
    neck.closeSubpath();
    QPainterPath tip;
    tip.addRoundedRect(QRectF(214, 52, 42, 56), 18, 18);
    const QPainterPath ampoule = body.united(neck).united(tip);

    painter.setPen(QPen(QColor(Palette::navy), 4));
    painter.setBrush(QColor(glass));
    painter.drawPath(ampoule);

    // The liquid, up to a level below the shoulder.
    QPainterPath liquid;
    liquid.addRoundedRect(QRectF(194, 210, 82, 106), 18, 18);
    painter.setPen(Qt::NoPen);
    QColor fill(Palette::navy);
    fill.setAlpha(70);
    painter.setBrush(fill);
    painter.drawPath(liquid.intersected(ampoule));

    // The break ring round the neck and a glint on the glass.
    painter.setPen(QPen(QColor(Palette::orange), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(220, 112), QPointF(250, 112));
    painter.setPen(QPen(QColor(capsuleWhite), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(208, 180), QPointF(208, 290));
}

// A capsule lying at `angle` degrees round `centre`: one half red, the other white.
void drawCapsule(QPainter& painter, const QPointF& centre, qreal angle)
{
    const qreal length = 150;
    const qreal width = 56;
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    const QRectF whole(-length / 2, -width / 2, length, width);
    QPainterPath shape;
    shape.addRoundedRect(whole, width / 2, width / 2);
    QPainterPath left;
    left.addRect(QRectF(whole.left(), whole.top(), length / 2, width));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(capsuleWhite));
    painter.drawPath(shape);
    painter.setBrush(QColor(Palette::orange));
    painter.drawPath(shape.intersected(left));
    painter.setPen(QPen(QColor(outline), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.drawLine(QPointF(0, -width / 2), QPointF(0, width / 2));
    painter.setPen(QPen(QColor(255, 255, 255, 150), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(-length / 2 + 24, -width / 4), QPointF(-12, -width / 4));
    painter.restore();
}

// Shown in the recipe column of the recipe page while no recipe drug is chosen.
QImage drawNoRecipe()
{
    QImage image(600, 500, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(300, 200), 190, 190);
    painter.setBrush(QColor(Palette::background));
    painter.drawEllipse(QPointF(300, 200), 170, 170);

    drawAmpoule(painter);
    drawCapsule(painter, QPointF(372, 232), -35);
    drawCapsule(painter, QPointF(352, 318), 12);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(Palette::navy));
    painter.drawText(QRectF(40, 400, 520, 96), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Wybierz recepturę, żeby zobaczyć jej szczegóły"));
    return image;
}

const DrawingRegistration registration(QStringLiteral("no-recipe.png"), drawNoRecipe);
} // namespace
