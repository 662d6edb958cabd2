#pragma once

#include "common/app_state.h"
#include "platform/pictures/pictures_side_by_side.h"
#include "platform/system/file_identity.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace pokoperi {

// A page's picture to show or to prepare: the file it was found as and the size it is shown at, with the
// page's file as it was before it was read and the picture path as that file stores it.
struct PagePicture
{
    platform::PictureRequest picture;
    platform::FileIdentity pageFile;
    QString photoPath;
};

// The pictures of the pages a window is likely to show next, prepared while it shows others, on threads of
// low priority: each page's file is read as it is now, its picture found as the window would find it (through
// the folder mappings) and decoded (or taken from the thumbnail cache, as loadShownPicture does) at the size
// it will be shown at. A prepared picture is used only while the page's file, the picture path it stores and
// the picture's file are all as they were when it was prepared, so that what is shown is what a fresh decode
// would show; anything else is decoded afresh. A window keeps one for itself and drops it when it closes:
// nothing prepared outlives it.
class PicturesPreparedAhead
{
public:
    PicturesPreparedAhead();
    ~PicturesPreparedAhead();
    Q_DISABLE_COPY_MOVE(PicturesPreparedAhead)

    // Page n's picture as the window asks for it just after reading the page into state.page: the file it
    // was found as and the size it is shown at.
    static PagePicture asRead(const AppState& state, int n, const platform::PictureRequest& picture);

    // Prepares the pictures of the pages, the first first, at the size given (the camera's small picture
    // standing for a picture where allowed), once what the window shows has been looked at for a moment: a
    // user who clicks on at once never shares the processor with preparing, and asking again before then
    // replaces what was waiting. Pages the album does not hold are left out. Those prepared, being prepared
    // or loaded that are asked again are kept; the others are dropped, and those of them not begun are never
    // decoded.
    void prepare(const AppState& state, const QList<int>& pages, QSize shownSize,
                 platform::CameraThumbnail camera = platform::CameraThumbnail::Ignored);

    // Loads the pictures side by side: each from its prepared picture when that is ready and unchanged; the
    // others as loadShownPicture loads them (from the thumbnail cache, or decoded) at the program's own
    // priority, without waiting for a preparation under way, and their preparations not begun never are, nor
    // those of other pictures. What is loaded is kept, as if prepared, while the next preparing asks for it
    // again. A picture with no path (an empty slot) loads as an empty picture.
    QList<platform::Picture> load(const QList<PagePicture>& pictures);

    // Drops every prepared picture and the preparing still waiting for its delay, and waits for the decodes
    // begun, so that none runs on afterwards.
    void drop();

private:
    struct Preparation;
    struct HandedToThreads;

    // The pictures of the pages as their files are now; a page the album does not hold, or whose file cannot
    // be read, has none.
    static QList<PagePicture> picturesOfPages(const AppState& state, const QList<int>& pages, QSize shownSize,
                                              platform::CameraThumbnail camera);
    void prepareNow(const QList<PagePicture>& pictures);
    std::shared_ptr<Preparation> preparationOf(const PagePicture& picture) const;

    std::shared_ptr<HandedToThreads> handedToThreads;
    QList<std::shared_ptr<Preparation>> preparations;
    QTimer lookDelay;                          // the time what is shown is looked at before preparing begins
    std::function<void()> preparingAfterDelay; // what the delay's end prepares
};

} // namespace pokoperi
