#include "common/album_files.h"

#include "common/page_file.h"
#include "platform/system/file_operations.h"
#include "platform/system/paths.h"

#include <QFileInfo>

namespace pokoperi {

namespace {

const QString changeRecordSuffix = u".pokoperi-change"_qs;
const QString albumFileSuffix = u".alb"_qs;

bool isFile(const QString& path)
{
    return QFileInfo(platform::toQtPath(path)).isFile();
}

} // namespace

AlbumFolder::AlbumFolder(const QString& folder) : withSeparator(platform::withTrailingSeparator(folder)) {}

AlbumFolder::AlbumFolder(const QString& folder, WithSeparator) : withSeparator(folder) {}

AlbumFolder AlbumFolder::workFolderOf(const AppState& state)
{
    return {state.workFolder, WithSeparator{}};
}

bool isPlainAlbumName(const QString& albumName)
{
    return platform::isPlainFileName(albumName);
}

bool isChangeRecordName(const QString& fileName)
{
    return fileName.endsWith(changeRecordSuffix);
}

AlbumFiles::AlbumFiles(const AlbumFolder& folder, const QString& albumName, const QString& albumFileName)
    : in(folder), albumName(albumName), fileName(albumFileName)
{}

std::optional<AlbumFiles> AlbumFiles::of(const AlbumFolder& folder, const QString& albumName)
{
    if (!isPlainAlbumName(albumName))
        return std::nullopt;
    return AlbumFiles(folder, albumName, albumName + albumFileSuffix);
}

std::optional<AlbumFiles> AlbumFiles::ofOpenAlbum(const AppState& state)
{
    if (!isPlainAlbumName(state.album.albumName))
        return std::nullopt;
    return AlbumFiles(AlbumFolder::workFolderOf(state), state.album.albumName, state.albumFileName);
}

QString AlbumFiles::pageFileName(int n) const
{
    return pokoperi::pageFileName(albumName, n);
}

QString AlbumFiles::changeRecordName() const
{
    return albumName + changeRecordSuffix;
}

bool AlbumFiles::hasAlbumFile() const
{
    return isFile(albumFilePath());
}

bool AlbumFiles::hasPageFile(int n) const
{
    return isFile(pageFilePath(n));
}

bool AlbumFiles::hasChangeRecord() const
{
    return isFile(changeRecordPath());
}

} // namespace pokoperi
