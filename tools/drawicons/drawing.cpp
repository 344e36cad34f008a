#include "drawing.h"

#include <QFont>
#include <QPainter>

std::vector<Drawing>& drawings()
{
    static std::vector<Drawing> all;
    return all;
}

DrawingRegistration::DrawingRegistration(const QString& fileName, std::function<QImage()> draw)
{
    drawings().push_back({fileName, std::move(draw)});
}

void drawCaption(QPainter& painter, const QRectF& box, int pixelSize, bool bold, unsigned colour,
                 Qt::Alignment alignment, const QString& text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    painter.drawText(box, alignment, text);
}
