#pragma once

#include "app/start_up_artwork.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <span>

namespace pokoperi {

// A piece of the start-up artwork as the build drew it: the premultiplied ARGB pixels of a picture of the
// given size, row after row. Bare pixels rather than a picture file, so that showing them takes no decoding
// and no image format, whose first use alone costs start-up over a millisecond.
struct BakedArtwork
{
    Artwork artwork;
    QSize size;
    const unsigned char* pixels;
    std::size_t bytes;
};

// Every baked picture (written by bake_artwork).
std::span<const BakedArtwork> bakedArtworkPictures();

// The baked picture of that piece at that size, or a null image when none was baked at it. The picture shows
// the program's own pixels, without a copy.
QImage bakedArtwork(Artwork artwork, QSize size);

// The piece at that size: the baked picture when there is one at that size (a screen at the usual scale),
// drawn otherwise.
QImage startUpArtwork(Artwork artwork, QSize size);

} // namespace pokoperi
