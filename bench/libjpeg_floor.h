/*
 * Runs one whole libjpeg decompression from memory, with every scanline overwriting the same row,
 * so the cost is decoding alone and no picture is kept.
 */
#pragma once

#include <QByteArray>

#include <jpeglib.h>

#include <vector>

// The floor of every JPEG benchmark: libjpeg itself decoding the file at 1/scaleDenom, rows into a buffer.
inline void decodeWithLibjpeg(const QByteArray& bytes, unsigned int scaleDenom,
                              std::vector<unsigned char>& row)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = scaleDenom;
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // The scaled width is known only once decompression has started. BGRX takes four bytes a
    // pixel: 4000 pixels at a scaleDenom of 8 give 500, so 2000 bytes.
    row.resize(size_t(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = row.data();
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}
