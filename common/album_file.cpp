/*
 * Moves the ten album fields between an album file and an AlbumRecord, either at a given path or
 * for the open album held in the state. The field lists in readAlbumFile and writeAlbumFile must
 * keep the same order, since the fields are told apart only by their position.
 */
#include "common/album_file.h"

#include "common/album_files.h"
#include "common/settings.h"

namespace pokoperi {

QString albumFilePath(const AppState& state)
{
    return AlbumFolder(state.dataFolder).pathOf(state.albumFileName);
}

record::RecordFailure readAlbumFile(const QString& path, AlbumRecord& album)
{
    AlbumRecord read;
    if (auto failure = record::readRecord(
            path, {read.albumName, read.itemLabel1, read.itemLabel2, read.itemLabel3, read.itemLabel4,
                   read.itemLabel5, read.title, read.coverPhotoPath, read.ownerName, read.pageCount}))
        return failure;
    // Reached only after the whole read succeeded; a failure has already returned, with album
    // untouched.
    album = read;
    return std::nullopt;
}

record::RecordFailure writeAlbumFile(const QString& path, const AlbumRecord& album)
{
    return record::writeRecord(path, {album.albumName, album.itemLabel1, album.itemLabel2, album.itemLabel3,
                                      album.itemLabel4, album.itemLabel5, album.title, album.coverPhotoPath,
                                      album.ownerName, album.pageCount});
}

record::RecordFailure readAlbum(AppState& state)
{
    // albumFilePath works from dataFolder and does not need this, but AlbumFiles::ofOpenAlbum
    // takes its folder from workFolder.
    refreshWorkFolder(state);
    return readAlbumFile(albumFilePath(state), state.album);
}

record::RecordFailure writeAlbum(AppState& state)
{
    refreshWorkFolder(state);
    return writeAlbumFile(albumFilePath(state), state.album);
}

QString albumWriteFailure(const QString& path)
{
    return u"アルバムファイルに書き込めませんでした。以前の内容はそのまま残っています。\n%1"_qs.arg(path);
}

} // namespace pokoperi
