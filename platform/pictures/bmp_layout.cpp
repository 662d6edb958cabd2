/*
 * Works out from a BMP's headers where its uncompressed rows must end and how many bits each
 * channel of a 16-bit pixel has, then stretches the channels of the decoded image to the full byte
 * range. readBmpLayout takes the raw file bytes, and spreadSixteenBitChannels needs its result.
 * The read helpers check no bounds, so the size is tested before they are called.
 */
#include "platform/pictures/bmp_layout.h"

#include <QtEndian>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr quint32 uncompressed = 0;
constexpr quint32 bitFields = 3;

quint32 read32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

quint16 read16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

// Channel values as Qt leaves them (the bits shifted to the top of a byte) to their meant values.
std::array<uchar, 256> spreadTable(int bits)
{
    std::array<uchar, 256> table{};
    const int levels = (1 << bits) - 1;
    for (int value = 0; value < 256; ++value) {
        // With 5 bits, 128 gives level 16, and 16 * 255 / 31 = 131.6 is stored as 132. Bits must
        // be 1 to 8: 0 would make levels zero.
        const int level = value >> (8 - bits);
        table[size_t(value)] = uchar(std::lround(level * 255.0 / levels));
    }
    return table;
}

} // namespace

std::optional<BmpLayout> readBmpLayout(QByteArrayView bytes)
{
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return std::nullopt;
    const quint32 dataOffset = read32(bytes, 10);
    const quint32 headerSize = read32(bytes, 14);
    BmpLayout layout;
    qint64 width = 0;
    qint64 height = 0;
    quint32 compression = uncompressed;
    // This short header has unsigned 16-bit dimensions and no compression field.
    if (headerSize == 12) {
        width = read16(bytes, 18);
        height = read16(bytes, 20);
        layout.bitsPerPixel = read16(bytes, 24);
    } else {
        if (headerSize < 40 || bytes.size() < 54)
            return std::nullopt;
        width = qint32(read32(bytes, 18));
        // The height may be negative; it is widened before abs because -2^31 has no positive
        // 32-bit counterpart.
        height = std::abs(qint64(qint32(read32(bytes, 22))));
        layout.bitsPerPixel = read16(bytes, 28);
        compression = read32(bytes, 30);
    }
    // The set bits of a mask give its channel's width: 0x07E0 has 6. Without masks the widths stay
    // 5, 5, 5.
    if (compression == bitFields && layout.bitsPerPixel == 16 && bytes.size() >= 14 + 40 + 12) {
        // The masks follow the 40-byte header, or stand inside a larger one at the same place.
        layout.redBits = std::popcount(read32(bytes, 54));
        layout.greenBits = std::popcount(read32(bytes, 58));
        layout.blueBits = std::popcount(read32(bytes, 62));
    }
    // Other compressions leave pixelDataEnd at 0. Rows are padded to 4 bytes: 3 pixels of 24 bits
    // are 72 bits, so 12 bytes.
    if ((compression == uncompressed || compression == bitFields) && width >= 0) {
        // Header values up to 2^31 rows of 2^31 pixels: a product that does not fit cannot end in any file.
        const qint64 stride = (width * layout.bitsPerPixel + 31) / 32 * 4;
        qint64 rows = 0;
        if (__builtin_mul_overflow(stride, height, &rows) ||
            __builtin_add_overflow(rows, qint64(dataOffset), &layout.pixelDataEnd))
            layout.pixelDataEnd = std::numeric_limits<qint64>::max();
    }
    return layout;
}

QImage spreadSixteenBitChannels(const QImage& image, const BmpLayout& layout)
{
    if (layout.bitsPerPixel != 16)
        return image;
    // Clamping keeps a mask with no bits, or more than 8, within what spreadTable can handle.
    const auto red = spreadTable(std::clamp(layout.redBits, 1, 8));
    const auto green = spreadTable(std::clamp(layout.greenBits, 1, 8));
    const auto blue = spreadTable(std::clamp(layout.blueBits, 1, 8));
    QImage spread = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < spread.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(spread.scanLine(y));
        for (int x = 0; x < spread.width(); ++x)
            line[x] = qRgb(red[size_t(qRed(line[x]))], green[size_t(qGreen(line[x]))],
                           blue[size_t(qBlue(line[x]))]);
    }
    return spread;
}

} // namespace platform
