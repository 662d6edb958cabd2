/*
 * Turns the bytes of one metafile into 32-bit pixels by having libwmf play it onto a gd canvas in
 * memory. The records are first scanned for their bounding box, then the output size is settled,
 * and only then are they played, with that box, onto a canvas of that size. One error code runs
 * through these steps: each goes ahead only while it is still wmf_E_None, and any other value at
 * the end becomes a readable reason. The caller gets either pixels with their size, or a failure
 * with size 0 x 0 and no pixels.
 */
#include "platform/pictures/wmf_helper/wmf_drawing.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <string_view>

namespace wmf_drawing {

namespace {

// Where Debian's libwmf finds the fonts it draws text with (package fonts-urw-base35). It loads them before
// it draws anything: without them it draws no metafile, and fails as it does on a damaged file.
const char* const fontFolder = "/usr/share/fonts/type1/urw-base35";

bool fontsInstalled()
{
    DIR* folder = opendir(fontFolder);
    if (!folder)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        if (std::string_view(entry->d_name).ends_with(".t1")) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

std::string reasonOf(wmf_error_t error)
{
    // Asked before the code is looked at, so while the folder holds no .t1 file every error, even
    // a lack of memory, is put down to the fonts.
    if (!fontsInstalled())
        return "メタファイルを描くのに必要なフォントが入っていません（" + std::string(fontFolder) +
               "）。fonts-urw-base35 パッケージを入れると表示できます";
    switch (error) {
    case wmf_E_InsMem:
        return "not enough memory to draw the metafile";
    case wmf_E_BadFile:
    case wmf_E_BadFormat:
        return "the metafile is damaged (a record is too short or malformed)";
    case wmf_E_EOF:
        return "the metafile ends too early";
    default:
        return "the metafile cannot be drawn (libwmf error " + std::to_string(int(error)) + ")";
    }
}

// The metafile's size at 96 dpi, fitted within maxSide; 0 x 0 when it has none.
void naturalSize(wmfAPI* api, int maxSide, int& width, int& height)
{
    unsigned int naturalWidth = 0;
    unsigned int naturalHeight = 0;
    width = height = 0;
    if (wmf_display_size(api, &naturalWidth, &naturalHeight, 96, 96) != wmf_E_None || naturalWidth == 0 ||
        naturalHeight == 0)
        return;
    const double longer = std::max(naturalWidth, naturalHeight);
    // With maxSide 4000, 10000 x 1 shrinks by 0.4: the long side becomes 4000, the other rounds to
    // 0 and is raised to 1, since drawMetafile takes a 0 for a metafile without a size.
    const double shrink = longer > maxSide ? maxSide / longer : 1.0;
    width = std::max(1, int(std::lround(naturalWidth * shrink)));
    height = std::max(1, int(std::lround(naturalHeight * shrink)));
}

} // namespace

Drawing drawMetafile(const unsigned char* bytes, std::size_t size, int wantedWidth, int wantedHeight,
                     int maxSide)
{
    Drawing drawing;
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        drawing.failure = "the metafile library cannot start";
        return drawing;
    }

    // libwmf reads from a buffer it does not change, but asks for a mutable one.
    std::vector<unsigned char> copy(bytes, bytes + size);
    wmfD_Rect box{};
    wmf_error_t error = wmf_mem_open(api, copy.data(), long(copy.size()));
    if (error == wmf_E_None)
        error = wmf_scan(api, 0, &box);
    if (error == wmf_E_None) {
        // Both sides must be given, or the natural size is used. Each is capped by itself: 5000 x
        // 1000 with maxSide 4096 gives 4096 x 1000.
        if (wantedWidth > 0 && wantedHeight > 0) {
            drawing.width = std::min(wantedWidth, maxSide);
            drawing.height = std::min(wantedHeight, maxSide);
        } else {
            naturalSize(api, maxSide, drawing.width, drawing.height);
        }
        if (drawing.width == 0 || drawing.height == 0)
            error = wmf_E_BadFormat;
    }
    if (error == wmf_E_None) {
        wmf_gd_t* device = WMF_GD_GetData(api);
        device->type = wmf_gd_image;
        device->bbox = box;
        device->width = unsigned(drawing.width);
        device->height = unsigned(drawing.height);
        error = wmf_play(api, 0, &box);
        const int* pixels = device->gd_image ? wmf_gd_image_pixels(device->gd_image) : nullptr;
        if (error == wmf_E_None && pixels) {
            const std::size_t count = std::size_t(drawing.width) * std::size_t(drawing.height);
            drawing.pixels.resize(count);
            // Clears the top byte, where gd keeps its alpha, to leave 0x00RRGGBB: 0x7F102030
            // becomes 0x00102030.
            for (std::size_t i = 0; i < count; ++i)
                drawing.pixels[i] = std::uint32_t(pixels[i]) & 0xFFFFFFu;
        } else if (error == wmf_E_None) {
            // Playing that succeeds but leaves no canvas counts as a failure, so a size is not
            // returned without pixels.
            error = wmf_E_DeviceError;
        }
    }
    if (error != wmf_E_None) {
        drawing.failure = reasonOf(error);
        drawing.pixels.clear();
        // The size was set before playing, so a failure there has to take it back.
        drawing.width = drawing.height = 0;
    }
    wmf_mem_close(api);
    wmf_api_destroy(api);
    return drawing;
}

} // namespace wmf_drawing
