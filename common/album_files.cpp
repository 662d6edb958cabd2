/*
 * Builds the paths of an album's files and recognises page and change record names. An AlbumFolder
 * holds a folder ending in a separator, so joining is plain concatenation. The factories of
 * AlbumFiles check names and return nothing for a refused one, so callers must test the result
 * before asking it for paths or whether a file exists.
 */
#include "common/album_files.h"

#include "platform/system/file_operations.h"
#include "platform/system/paths.h"

#include <QFileInfo>
#include <algorithm>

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
    // Takes workFolder as it stands, so refreshWorkFolder must have run since dataFolder last
    // changed.
    return {state.workFolder, WithSeparator{}};
}

bool isPlainAlbumName(const QString& albumName)
{
    return platform::isPlainFileName(albumName);
}

QString pageSuffix(int n)
{
    // Pads but never cuts: 7 gives "007", while 1000 would give "1000", which isPageFileName does
    // not accept.
    return QString::number(n).rightJustified(3, u'0');
}

bool isPageFileName(const QString& albumName, const QString& fileName)
{
    // The length is compared first, which keeps the index of the dot in range. For the album
    // "trip" a page name has 4 + 4 = 8 characters, as in "trip.012".
    if (fileName.size() != albumName.size() + 4 || !fileName.startsWith(albumName) ||
        fileName[albumName.size()] != u'.')
        return false;
    const QStringView suffix = QStringView(fileName).right(3);
    // Compares with '0' to '9' directly because QChar::isDigit would also accept digits of other
    // scripts, which pageSuffix never produces.
    const bool digits =
        std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && suffix != u"000";
}

QString pageFileName(const QString& albumName, int n)
{
    return albumName + u'.' + pageSuffix(n);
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

std::optional<AlbumFiles> AlbumFiles::of(const AlbumFolder& folder, const QString& albumName,
                                         const QString& albumFileName)
{
    if (!isPlainAlbumName(albumName) || !platform::isPlainFileName(albumFileName))
        return std::nullopt;
    return AlbumFiles(folder, albumName, albumFileName);
}

std::optional<AlbumFiles> AlbumFiles::ofOpenAlbum(const AppState& state)
{
    if (!isPlainAlbumName(state.album.albumName))
        return std::nullopt;
    return AlbumFiles(AlbumFolder::workFolderOf(state), state.album.albumName, state.albumFileName);
}

QString AlbumFiles::pageFileName(int n) const
{
    // The qualifier is needed: inside the class the one-argument member hides the free function of
    // the same name.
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
