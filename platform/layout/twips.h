#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// Places and sizes come in twips, 1/1440 inch: 15 twips to a device-independent pixel, which Qt's high-DPI
// scaling then maps to the screen.
constexpr int twipsPerPixel = 15;
constexpr int twipsPerInch = 1440;

constexpr int twipsToPixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

struct TwipRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline QRect toPixels(const TwipRect& r)
{
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height)};
}

inline QSize toPixels(int widthTwips, int heightTwips)
{
    return {twipsToPixels(widthTwips), twipsToPixels(heightTwips)};
}

} // namespace platform
