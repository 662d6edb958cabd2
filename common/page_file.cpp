#include "common/page_file.h"

#include "common/album_file.h"

namespace pokoperi {

QString pageSuffix(int n)
{
    return QString::number(n).rightJustified(3, u'0');
}

bool isPageFileName(const QString& albumName, const QString& fileName)
{
    if (fileName.size() != albumName.size() + 4 || !fileName.startsWith(albumName) ||
        fileName[albumName.size()] != u'.')
        return false;
    const QStringView suffix = QStringView(fileName).right(3);
    const bool digits =
        std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && suffix != u"000";
}

QString pageFileName(const QString& albumName, int n)
{
    return albumName + u'.' + pageSuffix(n);
}

QString pageFilePath(const AppState& state, int n)
{
    return state.workFolder + pageFileName(state.album.albumName, n);
}

record::RecordFailure readPageFile(const QString& path, PageRecord& page)
{
    PageRecord read;
    if (auto failure = record::readRecord(path, {read.photoPath, read.pageTitle, read.shotDate,
                                                 read.shotPlace, read.itemText1, read.itemText2,
                                                 read.itemText3, read.itemText4, read.itemText5}))
        return failure;
    page = read;
    return std::nullopt;
}

record::RecordFailure writePageFile(const QString& path, const PageRecord& page)
{
    return record::writeRecord(path,
                               {page.photoPath, page.pageTitle, page.shotDate, page.shotPlace, page.itemText1,
                                page.itemText2, page.itemText3, page.itemText4, page.itemText5});
}

record::RecordFailure readPage(AppState& state, int n)
{
    const QString path = pageFilePath(state, n);
    if (!isPlainAlbumName(state.album.albumName))
        return record::RecordError{record::RecordError::Kind::CannotOpen, path, 0,
                                   u"album name is not a plain name"_qs};
    return readPageFile(path, state.page);
}

record::RecordFailure writePage(const AppState& state, int n)
{
    const QString path = pageFilePath(state, n);
    if (!isPlainAlbumName(state.album.albumName))
        return record::RecordError{record::RecordError::Kind::CannotWrite, path, 0,
                                   u"album name is not a plain name"_qs};
    return writePageFile(path, state.page);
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

std::optional<QString> readAlbumForPages(AppState& state)
{
    if (readAlbum(state))
        return u"アルバムファイルを読めません。\n%1"_qs.arg(albumFilePath(state));
    return albumPagesProblem(state.album);
}

} // namespace pokoperi
