/*
 * Deletes, renames, trashes and lists files and makes folders, reporting each failure with the
 * path concerned. The operations on a single file check that the names are plain, then that the
 * folder's permission bits allow a change, and only then touch the disk. Trashing falls back to
 * deletion, and renaming goes through one primitive that refuses a taken name.
 * DesktopFileOperations forwards to the free functions, while setAsideFile works through whichever
 * FileOperations it is given.
 */
#include "platform/system/file_operations.h"

#include "platform/system/folder_entries.h"
#include "platform/system/paths.h"
#include "platform/system/permission_bits.h"
#include "platform/system/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcFiles, "pokoperi.files")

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
    // A name such as "../x" fails on its slash, so joining an accepted name to a folder cannot
    // lead out of it; dots inside a name, as in "a..b", are allowed.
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

Failure<int> renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return std::nullopt;
    // These three errors mean that the no-replace flag is not supported here; any other, such as
    // EEXIST, is the real answer and must not reach the plain rename below.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system without that rename (NFS): the name is checked first; no other copy of the program runs
    // on the folder meanwhile.
    struct stat status
    {};
    // lstat sees a symbolic link itself, so even a link to nothing counts as a taken name; rename
    // would otherwise replace it.
    if (::lstat(to.constData(), &status) == 0)
        return EEXIST;
    if (::rename(from.constData(), to.constData()) != 0)
        return errno;
    return std::nullopt;
}

FileFailure renameFile(const QString& folder, const QString& from, const QString& to)
{
    if (!isPlainFileName(from))
        return notPlain(folder, from);
    if (!isPlainFileName(to))
        return notPlain(folder, to);
    if (auto refused = refusedByFolder(folder, from))
        return refused;
    const auto error = renameWithoutReplacing(QFile::encodeName(toQtPath(pathIn(folder, from))),
                                              QFile::encodeName(toQtPath(pathIn(folder, to))));
    if (!error)
        return std::nullopt;
    // A taken name is blamed on the new path, everything else on the old one.
    if (*error == EEXIST)
        return FileError{pathIn(folder, to), u"the name is taken"_qs};
    return FileError{pathIn(folder, from), *error == ENOENT ? u"no such file"_qs : qt_error_string(*error)};
}

FileFailure trashFile(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return notPlain(folder, name);
    if (auto refused = refusedByFolder(folder, name))
        return refused;
    const auto refused = moveToTrash(folder, name);
    if (!refused)
        return std::nullopt;
    qCInfo(lcFiles, "no trash takes %s, so it is deleted: %s", qPrintable(pathIn(folder, name)),
           qPrintable(*refused));
    return deleteFile(folder, name);
}

FileFailure makeFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(toQtPath(folder));
    QString existing = path;
    // Climbs to the nearest folder that exists: for "/a/b/c" with only "/a" present it stops at
    // "/a". The second condition ends the climb where a path is its own parent, as "/" is.
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    // Permission matters only when something has to be made; a folder already there passes even if
    // it is read-only.
    if (existing != path && !permissionBitsLetChangeFolder(QFile::encodeName(existing)))
        return FileError{folder, qt_error_string(EACCES)};
    if (!QDir().mkpath(path))
        return FileError{folder, u"cannot be made"_qs};
    return std::nullopt;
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
    // Names compare by character code, not by language or number: "B" comes before "a", and "A10"
    // before "A2".
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

SetAside setAsideFile(FileOperations& files, const QString& folder, const QString& name)
{
    constexpr int lastTried = 99;
    FileFailure failure;
    for (int n = 1; n <= lastTried; ++n) {
        // For "x.alb" the names tried are "x.alb.set-aside", then "x.alb.set-aside-2" up to
        // "x.alb.set-aside-99".
        const QString aside = name + (n == 1 ? u".set-aside"_qs : u".set-aside-%1"_qs.arg(n));
        failure = files.renameFile(folder, name, aside);
        if (!failure)
            return {aside, std::nullopt};
        struct stat taken
        {};
        // The next number is tried only if something has the name just tried; otherwise the rename
        // failed for a reason that another name would not cure. That failure, or the last one when
        // all names are taken, is returned.
        if (::lstat(QFile::encodeName(toQtPath(pathIn(folder, aside))).constData(), &taken) != 0)
            break;
    }
    return {{}, failure};
}

FileFailure DesktopFileOperations::deleteFile(const QString& folder, const QString& name)
{
    // The qualification is needed: inside the class the bare name finds this member, which would
    // call itself without end.
    return platform::deleteFile(folder, name);
}

FileFailure DesktopFileOperations::renameFile(const QString& folder, const QString& from, const QString& to)
{
    return platform::renameFile(folder, from, to);
}

FileFailure DesktopFileOperations::trashFile(const QString& folder, const QString& name)
{
    return platform::trashFile(folder, name);
}

} // namespace platform
