#pragma once

#include <QByteArray>

namespace pokoperi::testing {

// A JPEG that is a header and next to nothing else, written byte by byte from the format's description: the
// start of the picture; one quantisation table of ones; a frame of the size and components given, each
// sampled 1 x 1, baseline (SOF0) or progressive (SOF2); a DC and an AC Huffman table of one code each; a
// scan of all the components (for a progressive frame, the first scan of DC coefficients); then two bytes
// of data and no end. The header announces the whole picture; the data ends in its first row of blocks.
inline QByteArray forgedJpegHeader(bool progressive, quint16 width, quint16 height, int components)
{
    QByteArray bytes;
    const auto put = [&](std::initializer_list<int> values) {
        for (const int value : values)
            bytes.append(char(value));
    };
    const auto put16 = [&](int value) {
        put({value >> 8, value & 0xFF});
    };
    put({0xFF, 0xD8});
    put({0xFF, 0xDB});
    put16(67);
    put({0x00}); // 8-bit table 0
    bytes.append(64, char(1));
    put({0xFF, progressive ? 0xC2 : 0xC0});
    put16(8 + 3 * components);
    put({8});
    put16(height);
    put16(width);
    put({components});
    for (int c = 1; c <= components; ++c)
        put({c, 0x11, 0x00});
    for (const int tableClass : {0x00, 0x10}) { // DC table 0, AC table 0: one code of one bit, symbol 0
        put({0xFF, 0xC4});
        put16(2 + 1 + 16 + 1);
        put({tableClass, 1});
        bytes.append(15, char(0));
        put({0x00});
    }
    put({0xFF, 0xDA});
    put16(6 + 2 * components);
    put({components});
    for (int c = 1; c <= components; ++c)
        put({c, 0x00});
    put({0x00, progressive ? 0x00 : 0x3F, 0x00});
    put({0x00, 0x00});
    return bytes;
}

} // namespace pokoperi::testing
