/*
 * Deletes, renames, finds and lists files by folder and bare name. Names given to the first three
 * must pass isPlainFileName, so that joining them to the folder cannot lead out of it. Failures
 * come back as values holding the path concerned and a reason, and DesktopFileOperations offers
 * deleting and renaming as methods that forward to the free functions.
 */
#include "platform/file_operations.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

QString pathIn(const QString& folder, const QString& name)
{
    return withTrailingSeparator(folder) + name;
}

// The joined path only serves the message here; no file is opened with it.
FileError notPlain(const QString& folder, const QString& name)
{
    return {pathIn(folder, name), u"not a plain file name"_qs};
}

} // namespace

bool isPlainFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    // "trip.007" passes, while "..\trip.007" fails at the backslash, even on a system where that
    // is an ordinary character.
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'/' || c == u'\\' || c == u':' ||
               c == u'*' || c == u'?';
    });
}

FileFailure deleteFile(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return notPlain(folder, name);
    QFile file(toQtPath(pathIn(folder, name)));
    if (file.remove())
        return std::nullopt;
    // A file that still exists was refused by the system, so its error text is given; otherwise
    // there was nothing to delete.
    return FileError{pathIn(folder, name), file.exists() ? file.errorString() : u"no such file"_qs};
}

FileFailure renameFile(const QString& folder, const QString& from, const QString& to)
{
    if (!isPlainFileName(from))
        return notPlain(folder, from);
    // Both names are checked before the disk is looked at, so a bad target leaves the source
    // untouched.
    if (!isPlainFileName(to))
        return notPlain(folder, to);
    QFile file(toQtPath(pathIn(folder, from)));
    if (!file.exists())
        return FileError{pathIn(folder, from), u"no such file"_qs};
    // QFile::rename never replaces an existing file, so a taken name fails here and not by loss.
    if (QFileInfo::exists(toQtPath(pathIn(folder, to))))
        return FileError{pathIn(folder, to), u"the name is taken"_qs};
    if (file.rename(toQtPath(pathIn(folder, to))))
        return std::nullopt;
    return FileError{pathIn(folder, from), file.errorString()};
}

bool isFileIn(const QString& folder, const QString& name)
{
    // A folder of that name gives false, as does a name that is not plain.
    return isPlainFileName(name) && QFileInfo(toQtPath(pathIn(folder, name))).isFile();
}

FileListing listFiles(const QString& folder, const std::function<bool(const QString& name)>& matches)
{
    const QDir dir(toQtPath(folder));
    // An unreadable folder and an empty one both yield no names; only failure tells them apart.
    if (!dir.exists() || !dir.isReadable())
        return {{}, FileError{folder, dir.exists() ? u"cannot be read"_qs : u"no such folder"_qs}};
    FileListing listing;
    // Hidden files are included, so a caller sees them too when its filter accepts their names.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (matches(name))
            listing.names.append(name);
    }
    return listing;
}

FileFailure DesktopFileOperations::deleteFile(const QString& folder, const QString& name)
{
    // The namespace is needed: a bare deleteFile would find this method itself and recurse without
    // end.
    return platform::deleteFile(folder, name);
}

FileFailure DesktopFileOperations::renameFile(const QString& folder, const QString& from, const QString& to)
{
    return platform::renameFile(folder, from, to);
}

} // namespace platform
