#pragma once

#include <functional>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QString>

// One picture of resources/icons: the file it is written to and how it is drawn. Each drawing registers itself
// from its own file, so adding a picture touches no shared list.
struct Drawing
{
    QString fileName;
    std::function<QImage()> draw;
};

std::vector<Drawing>& drawings();

struct DrawingRegistration
{
    DrawingRegistration(const QString& fileName, std::function<QImage()> draw);
};

class QPainter;

// One line of text in the drawings' font, placed in a box.
void drawCaption(QPainter& painter, const QRectF& box, int pixelSize, bool bold, unsigned colour,
                 Qt::Alignment alignment, const QString& text);

// The program's colours, shared by the drawings.
namespace Palette
{
constexpr unsigned navy = 0x295c99;
constexpr unsigned orange = 0xde512d;
constexpr unsigned background = 0xf4f8fb;
} // namespace Palette
