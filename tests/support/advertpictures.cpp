#include "advertpictures.h"

#include <QBuffer>
#include <QImage>

QByteArray AdvertPictures::pngBase64()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// Qt can read GIF but not write it, so the bytes are spelled out.
QByteArray AdvertPictures::animatedGifBase64()
{
    // Screen 1x1 with a global table of two colours, then the looping extension.
    const QByteArray header = QByteArray("GIF89a") + QByteArray::fromHex("01000100800000") +
                              QByteArray::fromHex("000000ffffff") + QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" +
                              QByteArray::fromHex("0301000000");
    // Graphic control (10 cs), image descriptor, LZW minimum code size 2, codes clear-pixel-end.
    const QByteArray frameStart =
        QByteArray::fromHex("21f904000a000000") + QByteArray::fromHex("2c00000000010001000002");
    const QByteArray blackPixel = QByteArray::fromHex("02440100");
    const QByteArray whitePixel = QByteArray::fromHex("024c0100");
    return (header + frameStart + blackPixel + frameStart + whitePixel + QByteArray::fromHex("3b")).toBase64();
}
