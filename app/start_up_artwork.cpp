/*
 * Lists the start-up pictures with their pixel sizes and sends each kind to its drawing function.
 */
#include "app/start_up_artwork.h"

#include "app/artwork.h"

namespace pokoperi {

std::vector<ArtworkSize> artworkToBake()
{
    return {
        {Artwork::banner, platform::toPixels(bannerPlace).size()},
        {Artwork::titleWord, platform::toPixels(titleWordPlace).size()},
        {Artwork::ownerWord, platform::toPixels(ownerWordPlace).size()},
        {Artwork::icon, QSize(windowIconSize, windowIconSize)},
    };
}

QImage drawArtwork(Artwork artwork, QSize size)
{
    switch (artwork) {
    case Artwork::banner:
        return drawBanner(size);
    case Artwork::titleWord:
        return drawTitleWord(size);
    case Artwork::ownerWord:
        return drawOwnerWord(size);
    case Artwork::icon:
        // The icon is drawn from one side length, so the height in size is ignored.
        return drawIcon(size.width());
    }
    // Reached only by a value outside the enumeration, which gives a null image.
    return {};
}

} // namespace pokoperi
