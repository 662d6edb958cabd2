#include "common/pictures_prepared_ahead.h"

#include "common/album_files.h"
#include "common/page_file.h"
#include "common/picture_folders.h"

namespace pokoperi {

// The pages' side of preparing ahead: which picture a page's file names, and where it is found.

QList<PagePicture> PicturesPreparedAhead::picturesOfPages(const AppState& state, const QList<int>& pages,
                                                          QSize shownSize, platform::CameraThumbnail camera)
{
    QList<PagePicture> wanted;
    // An album whose pages cannot be worked on has no page file read for it.
    const auto album = AlbumFiles::ofOpenAlbum(state);
    if (!album || albumPagesProblem(state.album))
        return wanted;
    for (const int n : pages) {
        if (n < 1 || n > state.album.pageCount)
            continue;
        // The identity comes first: a change while the file is read shows as another identity later.
        const QString path = album->pageFilePath(n);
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
    // identity whichever state of it was read. A page was read only of an album whose files are named.
    const auto album = AlbumFiles::ofOpenAlbum(state);
    return {picture, album ? platform::identityOf(album->pageFilePath(n)) : platform::FileIdentity{},
            state.page.photoPath};
}

} // namespace pokoperi
