#include "platform/pictures/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

struct ErrorManager
{
    jpeg_error_mgr standard;
    jpeg_progress_mgr progress;
    std::jmp_buf escape;
    bool truncated = false;
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg's working rows: a few rows of MCUs (up to 16 pixel rows each) of every component and their
// upsampled and converted copies, counted generously at 64 bytes a column a component, and its tables.
constexpr qint64 workingBytesPerColumn = 64;
constexpr qint64 tableBytes = 2 * 1024 * 1024;

[[noreturn]] void onError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->standard.format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// The data ends early both at the file's end and at a marker met inside a scan's data (a forged header
// followed by the picture's end marker), from where libjpeg would decode the rest of the picture as zeros.
void onMessage(j_common_ptr info, int level)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    const int code = errors->standard.msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        errors->truncated = true;
}

// libjpeg goes on to the end of the picture with zeros when the data ends early, and through every scan a
// progressive file lists: it reports its progress after every row of blocks, and decoding stops there when
// the data has ended or the scans are too many.
void onProgress(j_common_ptr common)
{
    auto* errors = reinterpret_cast<ErrorManager*>(common->err);
    if (errors->truncated)
        std::longjmp(errors->escape, 1);
    if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > maxJpegScans) {
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", maxJpegScans);
        std::longjmp(errors->escape, 1);
    }
}

// What libjpeg keeps of the whole picture when it must read several scans before it can give a row: 64
// coefficients of 2 bytes a block, each component's blocks rounded up to whole MCUs. Nothing for a single
// scan, which libjpeg decodes a row of MCUs at a time.
qint64 coefficientBytes(jpeg_decompress_struct& info)
{
    if (!jpeg_has_multiple_scans(&info))
        return 0;
    qint64 total = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        const auto roundedUp = [](qint64 blocks, qint64 multiple) {
            return (blocks + multiple - 1) / multiple * multiple;
        };
        total += roundedUp(component.width_in_blocks, component.h_samp_factor) *
                 roundedUp(component.height_in_blocks, component.v_samp_factor) * DCTSIZE2 *
                 qint64(sizeof(JCOEF));
    }
    return total;
}

// The blocks of 8 x 8 samples of all the components, each of which libjpeg decodes whatever the scale.
qint64 blockCount(const jpeg_decompress_struct& info)
{
    qint64 blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += qint64(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return blocks;
}

// Whether the data after the header can hold the picture it announces. Every block of a sequential
// Huffman-coded scan takes at least two codes of at least one bit (its DC difference and the end of its AC
// coefficients), so a few bytes announcing gigapixels are refused before anything is decoded. Progressive
// files keep the coefficients of the whole picture and are held to the memory they need.
bool dataCanHoldPicture(const jpeg_decompress_struct& info)
{
    if (info.progressive_mode || info.arith_code)
        return true;
    return qint64(info.src->bytes_in_buffer) * 8 >= blockCount(info) * 2;
}

// The pixels a picture counts for against the most decoded: those at the reduced scale, but every sample of
// a sequential arithmetic-coded picture, whose data has no least size (a few bytes may stand for the
// whole picture) and all of whose blocks libjpeg decodes whatever the scale.
qint64 countedPixels(const jpeg_decompress_struct& info)
{
    const qint64 decoded = qint64(info.output_width) * info.output_height;
    if (info.arith_code && !info.progressive_mode)
        return std::max(decoded, blockCount(info) * DCTSIZE2);
    return decoded;
}

// The reduced scale M/8 (libjpeg-turbo offers 1/8 to 16/8) whose output still covers the wanted size.
unsigned int scaleNumerator(const jpeg_decompress_struct& info, QSize wanted)
{
    if (!wanted.isValid() || wanted.isEmpty())
        return 8;
    for (unsigned int numerator = 1; numerator < 8; ++numerator) {
        if (info.image_width * numerator >= unsigned(wanted.width()) * 8 &&
            info.image_height * numerator >= unsigned(wanted.height()) * 8)
            return numerator;
    }
    return 8;
}

// Photoshop writes CMYK inverted (Adobe marker); plain CMYK is not.
void cmykToRgb(const uchar* cmyk, QRgb* rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// Decodes the picture into image; whether it was decoded whole (when not, errors tells why). Nothing that
// needs a destructor lives between setjmp and a longjmp out of libjpeg, so the answer is a plain bool.
bool decodedWhole(jpeg_decompress_struct& info, ErrorManager& errors, QByteArrayView bytes, QSize wanted,
                  qint64 maxPixels, PictureMemory& memory, QImage& image, QByteArray& cmykRow)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_create_decompress(&info);
    errors.progress.progress_monitor = onProgress;
    info.progress = &errors.progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = scaleNumerator(info, wanted);
    info.scale_denom = 8;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    info.dct_method = JDCT_ISLOW;
    jpeg_calc_output_dimensions(&info);
    if (!dataCanHoldPicture(info)) {
        errors.truncated = true;
        return false;
    }
    if (countedPixels(info) > maxPixels) {
        std::snprintf(errors.message, sizeof errors.message, "picture too large: %u x %u", info.image_width,
                      info.image_height);
        return false;
    }
    // The header alone tells all that libjpeg will allocate; a forged one costs nothing but this count.
    const qint64 libjpegBytes = coefficientBytes(info) +
                                qint64(info.image_width) * info.num_components * workingBytesPerColumn +
                                tableBytes;
    const qint64 pixelBytes =
        qint64(info.output_width) * info.output_height * 4 + (cmyk ? info.output_width * 4 : 0);
    if (!memory.mayUse(libjpegBytes + pixelBytes)) {
        std::snprintf(errors.message, sizeof errors.message, "decoding needs %lld bytes of memory",
                      static_cast<long long>(libjpegBytes + pixelBytes));
        return false;
    }
    info.mem->max_memory_to_use = long(libjpegBytes);
    jpeg_start_decompress(&info);

    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        std::snprintf(errors.message, sizeof errors.message, "not enough memory");
        return false;
    }
    if (cmyk)
        cmykRow.resize(qsizetype(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(info.output_scanline)));
        JSAMPROW row = cmyk ? reinterpret_cast<JSAMPROW>(cmykRow.data()) : reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            cmykToRgb(row, line, info.output_width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    return !errors.truncated;
}

} // namespace

DecodedJpeg decodeJpeg(QByteArrayView bytes, QSize wantedSize, qint64 maxPixels, PictureMemory& memory)
{
    jpeg_decompress_struct info{};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = onError;
    errors.standard.emit_message = onMessage;
    QImage image;
    QByteArray cmykRow;
    const bool decoded = decodedWhole(info, errors, bytes, wantedSize, maxPixels, memory, image, cmykRow);
    jpeg_destroy_decompress(&info);
    if (decoded)
        return {image, {}};
    if (errors.truncated)
        return {{}, u"the JPEG file ends before the picture does (truncated)"_qs};
    return {{}, QString::fromLatin1(errors.message)};
}

} // namespace platform
