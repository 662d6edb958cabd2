#pragma once

#include "platform/layout/twips.h"

#include <QImage>
#include <QSize>

#include <vector>

namespace pokoperi {

// The artwork the main window shows from its first paint: the banner and the two words beside the title and
// the owner's name, and the window icon. The build draws them beforehand (bake_artwork) at the sizes a screen
// at the usual scale shows them, so that start-up draws nothing; their places live here so that the main
// window and the build cannot disagree about the sizes.
enum class Artwork
{
    banner,
    titleWord,
    ownerWord,
    icon,
};

inline constexpr platform::TwipRect bannerPlace{360, 120, 5175, 975};
inline constexpr platform::TwipRect titleWordPlace{360, 1200, 1335, 375};
inline constexpr platform::TwipRect ownerWordPlace{360, 5880, 1335, 375};
inline constexpr int windowIconSize = 64;

struct ArtworkSize
{
    Artwork artwork;
    QSize size;
};

// What the build bakes: the three pictures at their places' size on a screen at a scale of 1, and the window
// icon. (At other scales they are drawn at start, a few milliseconds.)
std::vector<ArtworkSize> artworkToBake();

// Draws a piece of the artwork at the given size.
QImage drawArtwork(Artwork artwork, QSize size);

} // namespace pokoperi
