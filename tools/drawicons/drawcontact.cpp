#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "drawing.h"

namespace
{
void drawText(QPainter& painter, const QRect& box, int pixelSize, bool bold, unsigned colour, const QString& text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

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
    drawText(painter, QRect(120, 26, 360, 40), 30, true, 0xffffff, QStringLiteral("Dorvalo"));
    drawText(painter, QRect(120, 64, 360, 30), 16, false, 0xdce6f2, QStringLiteral("Hallmurek – informacja o lekach"));

    const unsigned text = 0x1f2d3d;
    drawText(painter, QRect(40, 150, 420, 28), 18, true, Palette::navy, QStringLiteral("Kontakt"));
    drawText(painter, QRect(40, 190, 420, 26), 15, false, text, QStringLiteral("Dorvalo Sp. z o.o."));
    drawText(painter, QRect(40, 218, 420, 26), 15, false, text, QStringLiteral("ul. Przykładowa 1, 00-000 Miasteczko"));
    drawText(painter, QRect(40, 256, 420, 26), 15, false, text, QStringLiteral("tel. 000 000 000"));
    drawText(painter, QRect(40, 284, 420, 26), 15, false, text, QStringLiteral("e-mail: kontakt@dorvalo.invalid"));
    painter.fillRect(QRect(0, 336, 500, 14), QColor(Palette::navy));
    return image;
}

const DrawingRegistration registration(QStringLiteral("contact.jpg"), drawContact);
} // namespace
