#include "common/page_pictures_ahead.h"

#include "common/page_file.h"
#include "common/picture_folders.h"

namespace pokoperi {

namespace {

// Longer than a click that follows at once, short enough that the next picture is ready when the user has
// looked: a 24-megapixel JPEG decodes for the editor in about 50 ms.
constexpr int lookDelayMs = 150;

} // namespace

PagePicturesAhead::PagePicturesAhead()
{
    lookDelay.setSingleShot(true);
    lookDelay.setInterval(lookDelayMs);
    QObject::connect(&lookDelay, &QTimer::timeout, [this] { preparingAfterDelay(); });
}

void PagePicturesAhead::prepare(const AppState& state, const QList<int>& pages, QSize shownSize,
                                platform::CameraThumbnail camera)
{
    preparingAfterDelay = [this, &state, pages, shownSize, camera] {
        prepareNow(state, pages, shownSize, camera);
    };
    lookDelay.start();
}

void PagePicturesAhead::prepareNow(const AppState& state, const QList<int>& pages, QSize shownSize,
                                   platform::CameraThumbnail camera)
{
    QList<platform::PictureToPrepare> wanted;
    // An album whose pages cannot be worked on has no page file read for it.
    const bool readable = !albumPagesProblem(state.album);
    for (const int n : pages) {
        if (!readable || n < 1 || n > state.album.pageCount)
            continue;
        // The identity comes first: a change while the file is read shows as another identity later.
        const QString path = pageFilePath(state, n);
        const platform::FileIdentity pageFile = platform::identityOf(path);
        PageRecord page;
        // A page that cannot be read now is told about when the window reads it to show it.
        if (readPageFile(path, page))
            continue;
        wanted.append({{pictureFileOf(state, page.photoPath), shownSize, camera}, pageFile, page.photoPath});
    }
    pictures.prepare(wanted);
}

platform::PictureToPrepare PagePicturesAhead::asRead(const AppState& state, int n,
                                                     const platform::PictureRequest& picture)
{
    // Taken after the page was read: a page file that changed since its picture was prepared has another
    // identity whichever state of it was read.
    return {picture, platform::identityOf(pageFilePath(state, n)), state.page.photoPath};
}

} // namespace pokoperi
