#include "drawing.h"

std::vector<Drawing>& drawings()
{
    static std::vector<Drawing> all;
    return all;
}

DrawingRegistration::DrawingRegistration(const QString& fileName, std::function<QImage()> draw)
{
    drawings().push_back({fileName, std::move(draw)});
}
