#include "pages/page_deletion.h"

#include "common/album_file.h"
#include "common/page_file.h"

namespace pokoperi {

namespace {

QString pageFileName(const AppState& state, int n)
{
    return state.album.albumName + u'.' + pageSuffix(n);
}

QString nothingChanged(const QString& why, const QString& detail)
{
    return u"%1ため、ページを削除しませんでした。ファイルは何も変わっていません。\n%2"_qs.arg(why, detail);
}

// The pages from `first` to `last` kept their files but lie behind the gap, outside the album.
QString renumberingFailure(const AppState& state, const platform::FileError& failure, int first, int last)
{
    const QString outside = first == last ? pageFileName(state, first)
                                          : pageFileName(state, first) + u"〜"_qs + pageFileName(state, last);
    return u"表示中のページは削除しましたが、後ろのページの番号を付け直せませんでした。\n%1（%2）\n"
           u"アルバムは %3 ページになりました。ファイル %4 はアルバムに含まれないまま残っています。"_qs
               .arg(failure.path, failure.reason)
               .arg(state.album.pageCount)
               .arg(outside);
}

} // namespace

PageDeletion deletePage(platform::FileOperations& files, AppState& state, int page)
{
    const QString folder = state.workFolder;
    const qint16 pageCount = state.album.pageCount;
    for (int n = page; n <= pageCount; ++n) {
        if (!platform::isFileIn(folder, pageFileName(state, n)))
            return {false, nothingChanged(u"%1 ページ目のファイルがない"_qs.arg(n), pageFilePath(state, n))};
    }
    // The same record again: proves that the album file can take the new page count once the files moved.
    if (writeAlbum(state))
        return {false, nothingChanged(u"アルバムファイルに書き込めない"_qs, albumFilePath(state))};

    record::closeAllRecordFiles();
    if (const auto failure = files.deleteFile(folder, pageFileName(state, page)))
        return {false, nothingChanged(u"ページのファイルを削除できない"_qs,
                                      u"%1（%2）"_qs.arg(failure->path, failure->reason))};

    PageDeletion deletion{true, std::nullopt};
    state.album.pageCount = qint16(page - 1);
    for (int n = page + 1; n <= pageCount; ++n) {
        if (const auto failure =
                files.renameFile(folder, pageFileName(state, n), pageFileName(state, n - 1))) {
            deletion.problem = renumberingFailure(state, *failure, n, pageCount);
            break;
        }
        state.album.pageCount = qint16(n - 1);
    }
    if (writeAlbum(state)) {
        const QString albumProblem =
            u"アルバムファイルに書き込めませんでした。ページは %1 ページになりましたが、"
            u"アルバムファイルには前のページ数 %2 が残っています。\n%3"_qs.arg(state.album.pageCount)
                .arg(pageCount)
                .arg(albumFilePath(state));
        deletion.problem = deletion.problem ? *deletion.problem + u"\n\n"_qs + albumProblem : albumProblem;
    }
    return deletion;
}

} // namespace pokoperi
