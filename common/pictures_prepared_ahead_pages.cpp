#include "common/pictures_prepared_ahead.h"

#include "common/page_file.h"
#include "common/picture_folders.h"

namespace pokoperi {

// The pages' side of preparing ahead: which picture a page's file names, and where it is found.

QList<PagePicture> PicturesPreparedAhead::picturesOfPages(const AppState& state, const QList<int>& pages,
                                                          QSize shownSize, platform::CameraThumbnail camera)
{
    QList<PagePicture> wanted;
    // An album whose pages cannot be worked on has no page file read for it.
    const bool pagesUsable = !albumPagesProblem(state.album);
    for (const int n : pages) {
        if (!pagesUsable || n < 1 || n > state.album.pageCount)
            continue;
        // The identity comes first: a change while the file is read shows as another identity later.
        const QString path = pageFilePath(state, n);
        const platform::FileIdentity pageFile = platform::identityOf(path);
        PageRecord page;
        // A page that cannot be read now is told about when the window reads it to show it.
        if (const auto unread = readPageFile(path, page))
            continue;
        wanted.append({{pictureFileOf(state, page.photoPath), shownSize, camera}, pageFile, page.photoPath});
    }
    return wanted;
}

PagePicture PicturesPreparedAhead::asRead(const AppState& state, int n,
                                          const platform::PictureRequest& picture)
{
    // Taken after the page was read: a page file that changed since its picture was prepared has another
    // identity whichever state of it was read.
    return {picture, platform::identityOf(pageFilePath(state, n)), state.page.photoPath};
}

} // namespace pokoperi
