#pragma once

#include <QByteArrayView>
#include <QImage>
#include <optional>

namespace platform {

// What the headers of a BMP file say about its pixels, for the checks Qt's reader leaves out.
struct BmpLayout
{
    qint64 pixelDataEnd = 0; // where uncompressed pixel rows must end; 0 when compressed (RLE)
    int bitsPerPixel = 0;
    int redBits = 5;
    int greenBits = 5;
    int blueBits = 5;
};

// The layout of a BMP file, or nothing when the bytes are not a BMP with a readable header.
std::optional<BmpLayout> readBmpLayout(QByteArrayView bytes);

// A 16-bit BMP read by Qt has each channel shifted up to 8 bits (31 becomes 248); this spreads the channels
// over the full range (31 becomes 255), as the format means them.
QImage spreadSixteenBitChannels(const QImage& image, const BmpLayout& layout);

} // namespace platform
