#include "pages/page_deletion.h"

#include "common/album_changes.h"
#include "common/album_file.h"
#include "common/album_files.h"
#include "common/page_file.h"

namespace pokoperi {

namespace {

QString nothingChanged(const QString& why, const QString& detail)
{
    return u"%1ため、ページを削除しませんでした。ファイルは何も変わっていません。\n%2"_qs.arg(why, detail);
}

} // namespace

ChangeResult deletePage(platform::FileOperations& files, AppState& state, int page)
{
    const qint16 pageCount = state.album.pageCount;
    // The editor shows no page of an album whose name would make page files outside its folder.
    const auto album = AlbumFiles::ofOpenAlbum(state);
    if (!album)
        return {false, pageCount, albumPagesProblem(state.album)};
    for (int n = page; n <= pageCount; ++n) {
        if (!album->hasPageFile(n))
            return {false, pageCount,
                    nothingChanged(u"%1 ページ目のファイルがない"_qs.arg(n), album->pageFilePath(n))};
    }
    // The same record again: proves that the album file can take the new page count once the files moved.
    if (const auto failure = writeAlbumFile(album->albumFilePath(), state.album))
        return {false, pageCount,
                nothingChanged(u"アルバムファイルに書き込めない"_qs, album->albumFilePath())};

    record::closeAllRecordFiles();
    const ChangeResult result =
        makeChange(files, {AlbumChangeKind::DeletePage, *album, qint16(page), pageCount});
    state.album.pageCount = result.pageCount;
    return result;
}

} // namespace pokoperi
