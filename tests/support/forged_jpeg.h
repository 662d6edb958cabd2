#pragma once

#include <QByteArray>

namespace pokoperi::testing {

// How a forged JPEG codes its picture: Huffman-coded baseline (SOF0) or progressive (SOF2), or
// arithmetic-coded sequential (SOF9), whose data has no least size.
enum class ForgedCoding
{
    Baseline,
    Progressive,
    Arithmetic,
};

// What follows the header's scan: two bytes of data and the file's end; two bytes and the picture's end
// marker (FF D9), from where libjpeg would decode the rest of the picture as zeros; the same, then as many
// zero bytes as the blocks need at the least (two bits a block), so that the file is as long as a
// Huffman-coded picture of that size must be; or restart markers alone, each standing for 65535 blocks of
// zeros, as many as the picture needs, and the end marker.
enum class ForgedEnding
{
    DataStops,
    EndMarker,
    EndMarkerThenFiller,
    RestartMarkers,
};

// A JPEG that is a header and next to nothing else, written byte by byte from the format's description: the
// start of the picture; one quantisation table of ones; a frame of the size and components given, each
// sampled 1 x 1; for Huffman coding a DC and an AC table of one code each (one bit, symbol 0); for restart
// markers an interval of 65535; a scan of all the components (for a progressive frame, the first scan of DC
// coefficients); then the ending. The header announces the whole picture; its data ends in the first row of
// blocks.
inline QByteArray forgedJpeg(ForgedCoding coding, quint16 width, quint16 height, int components,
                             ForgedEnding ending)
{
    QByteArray bytes;
    const auto put = [&](std::initializer_list<int> values) {
        for (const int value : values)
            bytes.append(char(value));
    };
    const auto put16 = [&](int value) {
        put({value >> 8, value & 0xFF});
    };
    const bool progressive = coding == ForgedCoding::Progressive;
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8); // of each component
    constexpr int restartInterval = 65535;
    put({0xFF, 0xD8});
    put({0xFF, 0xDB});
    put16(67);
    put({0x00}); // 8-bit table 0
    bytes.append(64, char(1));
    put({0xFF, coding == ForgedCoding::Arithmetic ? 0xC9 : progressive ? 0xC2 : 0xC0});
    put16(8 + 3 * components);
    put({8});
    put16(height);
    put16(width);
    put({components});
    for (int c = 1; c <= components; ++c)
        put({c, 0x11, 0x00});
    if (coding != ForgedCoding::Arithmetic) {
        for (const int tableClass : {0x00, 0x10}) { // DC table 0, AC table 0
            put({0xFF, 0xC4});
            put16(2 + 1 + 16 + 1);
            put({tableClass, 1});
            bytes.append(15, char(0));
            put({0x00});
        }
    }
    if (ending == ForgedEnding::RestartMarkers) {
        put({0xFF, 0xDD});
        put16(4);
        put16(restartInterval);
    }
    put({0xFF, 0xDA});
    put16(6 + 2 * components);
    put({components});
    for (int c = 1; c <= components; ++c)
        put({c, 0x00});
    put({0x00, progressive ? 0x00 : 0x3F, 0x00});
    if (ending == ForgedEnding::RestartMarkers) {
        // The blocks of all components lie in one interleaved MCU at 1 x 1 sampling.
        for (qint64 interval = 0; interval * restartInterval < blocks; ++interval)
            put({0xFF, 0xD0 + int(interval % 8)});
        put({0xFF, 0xD9});
        return bytes;
    }
    put({0x00, 0x00});
    if (ending != ForgedEnding::DataStops)
        put({0xFF, 0xD9});
    if (ending == ForgedEnding::EndMarkerThenFiller)
        bytes.append(qsizetype((blocks * components * 2 + 7) / 8), '\0');
    return bytes;
}

// The forged header most tests use: baseline or progressive, its data stopping in the first row of blocks.
inline QByteArray forgedJpegHeader(bool progressive, quint16 width, quint16 height, int components)
{
    return forgedJpeg(progressive ? ForgedCoding::Progressive : ForgedCoding::Baseline, width, height,
                      components, ForgedEnding::DataStops);
}

} // namespace pokoperi::testing
