#include "pages/page_deletion.h"

#include "common/album_changes.h"
#include "common/album_file.h"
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
    const QString folder = state.workFolder;
    const qint16 pageCount = state.album.pageCount;
    for (int n = page; n <= pageCount; ++n) {
        if (!platform::isFileIn(folder, pageFileName(state.album.albumName, n)))
            return {false, pageCount,
                    nothingChanged(u"%1 ページ目のファイルがない"_qs.arg(n), pageFilePath(state, n))};
    }
    // The same record again: proves that the album file can take the new page count once the files moved.
    if (writeAlbum(state))
        return {false, pageCount, nothingChanged(u"アルバムファイルに書き込めない"_qs, albumFilePath(state))};

    record::closeAllRecordFiles();
    const ChangeResult result = makeChange(
        files, folder,
        {AlbumChangeKind::DeletePage, state.albumFileName, state.album.albumName, qint16(page), pageCount});
    state.album.pageCount = result.pageCount;
    return result;
}

} // namespace pokoperi
