/*
 * Looks for pixels baked at exactly the wanted piece and size, and draws the piece when that
 * search gives a null image.
 */
#include "app/baked_artwork.h"

namespace pokoperi {

QImage bakedArtwork(Artwork artwork, QSize size)
{
    for (const BakedArtwork& baked : bakedArtworkPictures()) {
        if (baked.artwork != artwork || baked.size != size)
            continue;
        // A row whose byte count does not fit its size is refused, as QImage would read past the
        // array's end.
        if (baked.bytes != std::size_t(size.width()) * std::size_t(size.height()) * 4)
            return {};
        return QImage(baked.pixels, size.width(), size.height(), size.width() * 4,
                      QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

QImage startUpArtwork(Artwork artwork, QSize size)
{
    QImage picture = bakedArtwork(artwork, size);
    return picture.isNull() ? drawArtwork(artwork, size) : picture;
}

} // namespace pokoperi
