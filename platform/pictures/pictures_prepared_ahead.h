#pragma once

#include "platform/pictures/pictures_side_by_side.h"
#include "platform/system/file_identity.h"

#include <QList>
#include <QString>

#include <memory>

namespace platform {

// A picture to decode ahead, with the file that names it (a page's file) as it was before it was read and
// the picture path as that file stores it. The request names the file the path was found as.
struct PictureToPrepare
{
    PictureRequest picture;
    FileIdentity namingFile;
    QString namedAs;
};

// Pictures decoded (or taken from the thumbnail cache, as loadShownPicture does), while the user looks at
// what is shown, at the size they will be shown at, on threads of low priority. A prepared picture is used
// only while its picture file and the file that names it are the files they were when it was prepared, naming
// it the same way, so that what is shown is what a fresh decode would show; anything else is decoded afresh.
// A window keeps one for itself and drops it when it closes: nothing prepared outlives it.
class PicturesPreparedAhead
{
public:
    PicturesPreparedAhead();
    ~PicturesPreparedAhead();
    Q_DISABLE_COPY_MOVE(PicturesPreparedAhead)

    // Prepares these pictures, the first first. Those prepared, being prepared or loaded that are asked
    // again are kept; the others are dropped, and those of them not begun are never decoded.
    void prepare(const QList<PictureToPrepare>& pictures);

    // Loads the pictures side by side: each from its prepared picture when that is ready and unchanged; the
    // others as loadShownPicture loads them (from the thumbnail cache, or decoded) at the program's own
    // priority, without
    // waiting for a preparation under way, and their preparations not begun never are, nor those of other
    // pictures. What is loaded is kept, as if prepared, while the next preparing asks for it again.
    QList<Picture> load(const QList<PictureToPrepare>& pictures);

    // Drops every prepared picture and waits for the decodes begun, so that none runs on afterwards.
    void drop();

private:
    struct Preparation;
    struct HandedToThreads;
    std::shared_ptr<Preparation> preparationOf(const PictureToPrepare& picture) const;

    std::shared_ptr<HandedToThreads> handedToThreads;
    QList<std::shared_ptr<Preparation>> preparations;
};

} // namespace platform
