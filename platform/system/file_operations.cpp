#include "platform/system/file_operations.h"

#include "platform/system/folder_entries.h"
#include "platform/system/paths.h"
#include "platform/system/permission_bits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace platform {

namespace {

QString pathIn(const QString& folder, const QString& name)
{
    return withTrailingSeparator(folder) + name;
}

FileError notPlain(const QString& folder, const QString& name)
{
    return {pathIn(folder, name), u"not a plain file name"_qs};
}

// A folder the user made read-only keeps its names when the program runs as root too.
FileFailure refusedByFolder(const QString& folder, const QString& name)
{
    if (permissionBitsLetChangeFolder(QFile::encodeName(toQtPath(folder)), QFile::encodeName(name)))
        return std::nullopt;
    return FileError{pathIn(folder, name), qt_error_string(EACCES)};
}

} // namespace

bool isPlainFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'/' || c == u'\\' || c == u':' ||
               c == u'*' || c == u'?';
    });
}

FileFailure deleteFile(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return notPlain(folder, name);
    if (auto refused = refusedByFolder(folder, name))
        return refused;
    QFile file(toQtPath(pathIn(folder, name)));
    if (file.remove())
        return std::nullopt;
    return FileError{pathIn(folder, name), file.exists() ? file.errorString() : u"no such file"_qs};
}

FileFailure renameFile(const QString& folder, const QString& from, const QString& to)
{
    if (!isPlainFileName(from))
        return notPlain(folder, from);
    if (!isPlainFileName(to))
        return notPlain(folder, to);
    if (auto refused = refusedByFolder(folder, from))
        return refused;
    const QByteArray source = QFile::encodeName(toQtPath(pathIn(folder, from)));
    const QByteArray target = QFile::encodeName(toQtPath(pathIn(folder, to)));
    const FileError taken{pathIn(folder, to), u"the name is taken"_qs};
    // One step that never replaces a file: after a crash the file has either its old or its new name, never
    // both and never neither.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return std::nullopt;
    if (errno == EEXIST)
        return taken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return FileError{pathIn(folder, from), errno == ENOENT ? u"no such file"_qs : qt_error_string(errno)};
    // A file system without that rename (NFS): the name is checked first; no other copy of the program runs
    // on the folder meanwhile.
    if (QFileInfo::exists(QFile::decodeName(target)))
        return taken;
    if (::rename(source.constData(), target.constData()) == 0)
        return std::nullopt;
    return FileError{pathIn(folder, from), errno == ENOENT ? u"no such file"_qs : qt_error_string(errno)};
}

bool makeFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(toQtPath(folder));
    QString existing = path;
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    if (existing != path && !permissionBitsLetChangeFolder(QFile::encodeName(existing)))
        return false;
    return QDir().mkpath(path);
}

bool isFileIn(const QString& folder, const QString& name)
{
    return isPlainFileName(name) && QFileInfo(toQtPath(pathIn(folder, name))).isFile();
}

FileListing listFiles(const QString& folder, const std::function<bool(const QString& name)>& matches)
{
    const auto entries = readFolder(toQtPath(folder));
    if (!entries)
        return {
            {},
            FileError{folder, QDir(toQtPath(folder)).exists() ? u"cannot be read"_qs : u"no such folder"_qs}};
    FileListing listing;
    for (const FolderEntry& entry : *entries) {
        if (entry.kind != FolderEntry::Kind::Folder && matches(entry.name))
            listing.names.append(entry.name);
    }
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

FileFailure DesktopFileOperations::deleteFile(const QString& folder, const QString& name)
{
    return platform::deleteFile(folder, name);
}

FileFailure DesktopFileOperations::renameFile(const QString& folder, const QString& from, const QString& to)
{
    return platform::renameFile(folder, from, to);
}

} // namespace platform
