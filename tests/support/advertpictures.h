#pragma once

#include <QByteArray>

// Advert pictures as the drug database stores them (base64 text), small enough to build in a test.
namespace AdvertPictures
{
// A 3 x 2 dark green PNG.
QByteArray pngBase64();
// A looping 1 x 1 GIF of two frames, black then white.
QByteArray animatedGifBase64();
} // namespace AdvertPictures
