/*
 * Stores the nine text fields of one page as a record file in the work folder and reads them back,
 * with state.page as the source of a write and the target of a read. The path comes from the album
 * name and the page number, and both directions refuse an album name that is not plain before the
 * record is read or written. The field lists in readPage and writePage must keep the same order,
 * or a value would come back in another field.
 */
#include "pages/page_file.h"

#include "album/album_file.h"

namespace pokoperi {

// Pads to at least three digits and never cuts: 7 gives "007", 1000 gives "1000".
QString pageSuffix(int n)
{
    return QString::number(n).rightJustified(3, u'0');
}

QString pageFilePath(const AppState& state, int n)
{
    // The folder is joined without a separator, so workFolder must already end in one.
    return state.workFolder + state.album.albumName + u'.' + pageSuffix(n);
}

RecordFailure readPage(AppState& state, int n)
{
    const QString path = pageFilePath(state, n);
    if (!isPlainAlbumName(state.album.albumName))
        return RecordError{RecordError::Kind::CannotOpen, path, 0, u"album name is not a plain name"_qs};
    // Fields are read into a local record, so a read that fails halfway leaves state.page as it
    // was.
    PageRecord read;
    if (auto failure =
            readRecord(path, {read.photoPath, read.pageTitle, read.shotDate, read.shotPlace, read.itemText1,
                              read.itemText2, read.itemText3, read.itemText4, read.itemText5}))
        return failure;
    state.page = read;
    return std::nullopt;
}

RecordFailure writePage(const AppState& state, int n)
{
    const QString path = pageFilePath(state, n);
    if (!isPlainAlbumName(state.album.albumName))
        return RecordError{RecordError::Kind::CannotWrite, path, 0, u"album name is not a plain name"_qs};
    const PageRecord& page = state.page;
    return writeRecord(path, {page.photoPath, page.pageTitle, page.shotDate, page.shotPlace, page.itemText1,
                              page.itemText2, page.itemText3, page.itemText4, page.itemText5});
}

std::optional<QString> albumPagesProblem(const AlbumRecord& album)
{
    if (!isPlainAlbumName(album.albumName))
        return u"このアルバムの名前「%1」ではページのファイルを作れません。\nアルバムファイルが書き換えられている可能性があります。"_qs
            .arg(album.albumName);
    if (album.pageCount < 0 || album.pageCount > maxPageCount)
        return u"このアルバムのページ数（%1）が正しくありません。\nアルバムファイルが書き換えられている可能性があります。"_qs
            .arg(album.pageCount);
    return std::nullopt;
}

} // namespace pokoperi
