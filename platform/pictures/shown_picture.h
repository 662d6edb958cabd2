#pragma once

#include "platform/pictures/picture_loader.h"

#include <QSize>
#include <QString>

namespace platform {

// Loads a picture to show in a window at the size given (device pixels), as loadPicture does (the camera's
// small picture standing for it where allowed and the cache has none), or from the
// desktop's thumbnail cache when it holds the picture file as it is now, scaled to that size. A picture
// decoded is written to the cache afterwards on the preparing threads, and a failure recorded there, for the
// next time. Never for printing: a thumbnail holds the pixels of the size shown, no more. What the program
// has seen of a file stands over the cache: a file whose identity changed since it was last shown is decoded
// afresh, and after a decode only an entry this program wrote of the file as it is now serves.
Picture loadShownPicture(const QString& nativePath, QSize shownSize,
                         CameraThumbnail camera = CameraThumbnail::Ignored);

} // namespace platform
