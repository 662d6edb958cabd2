/*
 * Moves pages between state.page and their files, and judges whether an album's name and page
 * count allow work on its pages. readPage and writePage first ask AlbumFiles::ofOpenAlbum for the
 * album's files, and go on to readPageFile and writePageFile only when it gives them. Those two
 * list the nine fields in the same order, which is the file's layout, so a change to one list
 * needs the same change in the other.
 */
#include "common/page_file.h"

#include "common/album_file.h"
#include "common/album_files.h"

namespace pokoperi {

record::RecordFailure readPageFile(const QString& path, PageRecord& page)
{
    // The local takes whatever a failed read leaves behind, so the caller's page changes only as a
    // whole.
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

namespace {

// The refusal names the file the album's name asks for, so that its message shows where it would lie.
record::RecordError notPlain(const AppState& state, int n, record::RecordError::Kind kind)
{
    const QString asked = AlbumFolder::workFolderOf(state).pathOf(pageFileName(state.album.albumName, n));
    return {kind, asked, 0, u"album name is not a plain name"_qs};
}

} // namespace

record::RecordFailure readPage(AppState& state, int n)
{
    const auto album = AlbumFiles::ofOpenAlbum(state);
    if (!album)
        return notPlain(state, n, record::RecordError::Kind::CannotOpen);
    // n is passed on without a comparison with state.album.pageCount.
    return readPageFile(album->pageFilePath(n), state.page);
}

record::RecordFailure writePage(const AppState& state, int n)
{
    const auto album = AlbumFiles::ofOpenAlbum(state);
    if (!album)
        return notPlain(state, n, record::RecordError::Kind::CannotWrite);
    return writePageFile(album->pageFilePath(n), state.page);
}

platform::Failure<QString> albumPagesProblem(const AlbumRecord& album)
{
    if (!isPlainAlbumName(album.albumName))
        return u"このアルバムの名前「%1」ではページのファイルを作れません。\nアルバムファイルが書き換えられている可能性があります。"_qs
            .arg(album.albumName);
    // Both ends are allowed: 0 and 999 pass, -1 and 1000 are refused.
    if (album.pageCount < 0 || album.pageCount > maxPageCount)
        return u"このアルバムのページ数（%1）が正しくありません。\nアルバムファイルが書き換えられている可能性があります。"_qs
            .arg(album.pageCount);
    return std::nullopt;
}

platform::Failure<QString> readAlbumForPages(AppState& state)
{
    if (const auto failure = readAlbum(state))
        return u"アルバムファイルを読めません。\n%1"_qs.arg(albumFilePath(state));
    // Judges the name and count just read from the file.
    return albumPagesProblem(state.album);
}

} // namespace pokoperi
