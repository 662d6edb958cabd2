#include "platform/pictures/exif_thumbnail.h"

#include <QtEndian>

namespace platform {

namespace {

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 compressionTag = 0x0103;
constexpr quint16 thumbnailOffsetTag = 0x0201;
constexpr quint16 thumbnailLengthTag = 0x0202;
constexpr quint16 jpegCompression = 6;

// The TIFF structure inside the Exif segment, every read checked against its end.
class Tiff
{
public:
    explicit Tiff(QByteArrayView bytes) : bytes(bytes), little(bytes.startsWith("II")) {}

    bool valid() const { return (bytes.startsWith("II") || bytes.startsWith("MM")) && read16(2) == 42; }
    std::optional<quint16> read16(qint64 at) const
    {
        if (at < 0 || at + 2 > bytes.size())
            return std::nullopt;
        return little ? qFromLittleEndian<quint16>(bytes.data() + at)
                      : qFromBigEndian<quint16>(bytes.data() + at);
    }
    std::optional<quint32> read32(qint64 at) const
    {
        if (at < 0 || at + 4 > bytes.size())
            return std::nullopt;
        return little ? qFromLittleEndian<quint32>(bytes.data() + at)
                      : qFromBigEndian<quint32>(bytes.data() + at);
    }
    // The value of a SHORT or LONG tag of the directory at the offset.
    std::optional<quint32> tag(qint64 directory, quint16 wanted) const
    {
        const auto count = read16(directory);
        for (int k = 0; count && k < *count; ++k) {
            const qint64 entry = directory + 2 + 12 * qint64(k);
            const auto id = read16(entry);
            const auto type = read16(entry + 2);
            if (!id || !type)
                return std::nullopt;
            if (*id != wanted)
                continue;
            if (*type == 3) {
                const auto value = read16(entry + 8);
                return value ? std::optional<quint32>(*value) : std::nullopt;
            }
            return *type == 4 ? read32(entry + 8) : std::nullopt;
        }
        return std::nullopt;
    }
    // The offset of the directory after the one at the offset, 0 for none.
    std::optional<quint32> next(qint64 directory) const
    {
        const auto count = read16(directory);
        return count ? read32(directory + 2 + 12 * qint64(*count)) : std::nullopt;
    }
    QByteArrayView bytes;

private:
    bool little;
};

// The TIFF structure of the first Exif segment before the picture's data, or an empty view.
QByteArrayView exifSegment(QByteArrayView jpeg)
{
    qint64 at = 2; // after the start of image
    while (at + 4 <= jpeg.size() && quint8(jpeg[at]) == 0xFF) {
        const quint8 marker = quint8(jpeg[at + 1]);
        if (marker == 0xDA || marker == 0xD9) // the picture's data, or its end
            break;
        const qint64 length = qFromBigEndian<quint16>(jpeg.data() + at + 2);
        if (length < 2 || at + 2 + length > jpeg.size())
            break;
        const QByteArrayView segment = jpeg.sliced(at + 4, length - 2);
        if (marker == 0xE1 && segment.startsWith(QByteArrayView("Exif\0\0", 6)))
            return segment.sliced(6);
        at += 2 + length;
    }
    return {};
}

} // namespace

std::optional<QByteArrayView> exifThumbnail(QByteArrayView jpeg)
{
    const Tiff tiff(exifSegment(jpeg));
    if (!tiff.valid())
        return std::nullopt;
    const auto first = tiff.read32(4);
    const auto second = first ? tiff.next(*first) : std::nullopt;
    if (!second || *second == 0)
        return std::nullopt;
    const auto compression = tiff.tag(*second, compressionTag);
    const auto offset = tiff.tag(*second, thumbnailOffsetTag);
    const auto length = tiff.tag(*second, thumbnailLengthTag);
    if (compression != jpegCompression || !offset || !length || qint64(*offset) + *length > tiff.bytes.size())
        return std::nullopt;
    // The thumbnail is shown turned as the main picture is: one that says otherwise is not used.
    const auto ownOrientation = tiff.tag(*second, orientationTag);
    if (ownOrientation && *ownOrientation != tiff.tag(*first, orientationTag).value_or(1))
        return std::nullopt;
    return tiff.bytes.sliced(*offset, *length);
}

} // namespace platform
