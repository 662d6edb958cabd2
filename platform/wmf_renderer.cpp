#include "platform/wmf_renderer.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>
// The layout of libwmf's canvas, from the header libwmf installs for it.
#include <libwmf/gd/gd.h>

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

QString reasonOf(wmf_error_t error)
{
    switch (error) {
    case wmf_E_InsMem:
        return u"not enough memory to draw the metafile"_qs;
    case wmf_E_BadFile:
    case wmf_E_BadFormat:
        return u"the metafile is damaged (a record is too short or malformed)"_qs;
    case wmf_E_EOF:
        return u"the metafile ends too early"_qs;
    default:
        return u"the metafile cannot be drawn (libwmf error %1)"_qs.arg(int(error));
    }
}

// The metafile's size at 96 dpi, fitted within maxSide.
QSize naturalSize(wmfAPI* api, int maxSide)
{
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
        return {};
    const double longer = std::max(width, height);
    const double shrink = longer > maxSide ? maxSide / longer : 1.0;
    return QSize(std::max(1, int(std::lround(width * shrink))),
                 std::max(1, int(std::lround(height * shrink))));
}

// libwmf leaves the canvas it drew on to the caller but exports no function to free it: its own allocations
// are freed here, member by member, as its header lays them out.
void releaseCanvas(void* canvas)
{
    auto* image = static_cast<gdImagePtr>(canvas);
    if (!image)
        return;
    if (image->pixels) {
        for (int y = 0; y < image->sy; ++y)
            std::free(image->pixels[y]);
        std::free(image->pixels);
    }
    if (image->tpixels && !image->_tpixels) {
        for (int y = 0; y < image->sy; ++y)
            std::free(image->tpixels[y]);
    }
    std::free(image->tpixels);
    std::free(image->_tpixels);
    std::free(image->polyInts);
    std::free(image->style);
    if (image->clip) {
        std::free(image->clip->list);
        std::free(image->clip);
    }
    std::free(image);
}

} // namespace

bool looksLikeWmf(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView("\xD7\xCD\xC6\x9A", 4)))
        return true;
    // A plain metafile: type 1 (memory) or 2 (disk), then a header of 9 words, then version 0x0100 or 0x0300.
    return bytes.size() >= 6 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 &&
           bytes[3] == 0 && bytes[4] == 0 && (bytes[5] == 1 || bytes[5] == 3);
}

RenderedWmf renderWmf(QByteArrayView bytes, QSize wantedSize, int maxSide)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {{}, u"the metafile library cannot start"_qs};
    }

    RenderedWmf result;
    QByteArray copy =
        bytes.toByteArray(); // libwmf reads from a buffer it may not change, but asks for a mutable one
    wmfD_Rect box{};
    wmf_error_t error = wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size()));
    if (error == wmf_E_None)
        error = wmf_scan(api, 0, &box);
    QSize size;
    if (error == wmf_E_None) {
        size = wantedSize.isValid() && !wantedSize.isEmpty() ? wantedSize.boundedTo(QSize(maxSide, maxSide))
                                                             : naturalSize(api, maxSide);
        if (size.isEmpty())
            error = wmf_E_BadFormat;
    }
    if (error == wmf_E_None) {
        wmf_gd_t* device = WMF_GD_GetData(api);
        device->type = wmf_gd_image;
        device->bbox = box;
        device->width = unsigned(size.width());
        device->height = unsigned(size.height());
        error = wmf_play(api, 0, &box);
        const int* pixels = device->gd_image ? wmf_gd_image_pixels(device->gd_image) : nullptr;
        if (error == wmf_E_None && pixels) {
            result.image = QImage(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(result.image.scanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    line[x] = 0xFF000000u | (quint32(pixels[qsizetype(y) * size.width() + x]) & 0xFFFFFFu);
            }
        } else if (error == wmf_E_None) {
            error = wmf_E_DeviceError;
        }
        releaseCanvas(device->gd_image);
        device->gd_image = nullptr;
    }
    if (error != wmf_E_None)
        result.failure = reasonOf(error);
    wmf_mem_close(api);
    wmf_api_destroy(api);
    return result;
}

} // namespace platform
