#pragma once

#include "platform/system/failure.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wmf_drawing {

struct Drawing
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;      // 0x00RRGGBB, row by row from the top
    platform::Failure<std::string> failure; // why it could not be drawn; empty when it was
};

// Draws a Windows metafile with libwmf at the wanted size, or at its own size at 96 dpi when none is wanted
// (wantedWidth or wantedHeight 0), kept within maxSide pixels on each side. libwmf's messages are turned
// off; a file it cannot play is a failure with its reason. libwmf gives no way to free the canvas it drew
// on, so this runs in a process of its own that ends after one drawing.
Drawing drawMetafile(const unsigned char* bytes, std::size_t size, int wantedWidth, int wantedHeight,
                     int maxSide);

} // namespace wmf_drawing
