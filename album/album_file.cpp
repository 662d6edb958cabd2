/*
 * Moves album records between memory and their files. The functions that take the state work out
 * the path afresh at each call and pass it, with state.album, to the ones that take a path.
 */
#include "album/album_file.h"

#include "app/settings.h"

namespace pokoperi {

QString albumFilePath(AppState& state)
{
    refreshWorkFolder(state);
    return state.workFolder + state.albumFileName;
}

RecordFailure readAlbumFile(const QString& path, AlbumRecord& album)
{
    // The fields are read into a local record, and album is assigned only after readRecord reports
    // no failure.
    AlbumRecord read;
    if (auto failure = readRecord(path, {read.albumName, read.itemLabel1, read.itemLabel2, read.itemLabel3,
                                         read.itemLabel4, read.itemLabel5, read.title, read.coverPhotoPath,
                                         read.ownerName, read.pageCount}))
        return failure;
    album = read;
    return std::nullopt;
}

RecordFailure writeAlbumFile(const QString& path, const AlbumRecord& album)
{
    // Must keep the order of the list in readAlbumFile: pageCount stands tenth, the field number
    // fhiraku tests for.
    return writeRecord(path, {album.albumName, album.itemLabel1, album.itemLabel2, album.itemLabel3,
                              album.itemLabel4, album.itemLabel5, album.title, album.coverPhotoPath,
                              album.ownerName, album.pageCount});
}

RecordFailure readAlbum(AppState& state)
{
    return readAlbumFile(albumFilePath(state), state.album);
}

RecordFailure writeAlbum(AppState& state)
{
    return writeAlbumFile(albumFilePath(state), state.album);
}

QString albumWriteFailure(const QString& path)
{
    return u"アルバムファイルに書き込めませんでした。以前の内容はそのまま残っています。\n%1"_qs.arg(path);
}

bool isPlainAlbumName(const QString& albumName)
{
    return !albumName.isEmpty() && albumName != u"." && albumName != u".." && !albumName.contains(u'/') &&
           !albumName.contains(u'\\') && !albumName.contains(u':');
}

} // namespace pokoperi
