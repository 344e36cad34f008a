#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "drawing.h"

namespace
{
// The contact window's picture, 500 x 350: the logo, the service's name and its (fictional) contact details.
QImage drawContact()
{
    QImage image(500, 350, QImage::Format_RGB32);
    image.fill(QColor(Palette::background));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient band(0, 0, 0, 120);
    band.setColorAt(0, QColor(Palette::navy).darker(115));
    band.setColorAt(1, QColor(Palette::navy));
    painter.fillRect(QRect(0, 0, 500, 120), band);
    painter.fillRect(QRect(0, 120, 500, 4), QColor(Palette::orange));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(52, 28, 20, 64), 3, 3);
    painter.drawRoundedRect(QRectF(30, 50, 64, 20), 3, 3);
    drawCaption(painter, QRectF(120, 26, 360, 40), 30, true, 0xffffff, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Dorvalo"));
    drawCaption(painter, QRectF(120, 64, 360, 30), 16, false, 0xdce6f2, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Hallmurek – informacja o lekach"));

    const unsigned text = 0x1f2d3d;
    drawCaption(painter, QRectF(40, 150, 420, 28), 18, true, Palette::navy, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Kontakt"));
    drawCaption(painter, QRectF(40, 190, 420, 26), 15, false, text, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Dorvalo Sp. z o.o."));
    drawCaption(painter, QRectF(40, 218, 420, 26), 15, false, text, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("ul. Przykładowa 1, 00-000 Miasteczko"));
    drawCaption(painter, QRectF(40, 256, 420, 26), 15, false, text, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("tel. 000 000 000"));
    drawCaption(painter, QRectF(40, 284, 420, 26), 15, false, text, Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("e-mail: kontakt@dorvalo.invalid"));
    painter.fillRect(QRect(0, 336, 500, 14), QColor(Palette::navy));
    return image;
}

const DrawingRegistration registration(QStringLiteral("contact.jpg"), drawContact);
} // namespace
