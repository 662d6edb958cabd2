/*
 * Lists a folder through POSIX directory calls and, separately, orders names for display.
 * readFolder passes each entry to kindOf, which settles plain files and folders from the recorded
 * type and spends a further system call only on links and unrecorded types. The result is
 * unsorted.
 */
#include "platform/system/folder_entries.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

FolderEntry::Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FolderEntry::Kind::File;
    if (S_ISDIR(mode))
        return FolderEntry::Kind::Folder;
    return FolderEntry::Kind::Other;
}

// The kind the folder records for an entry; a link or an unrecorded kind asks the file system, following
// links.
FolderEntry::Kind kindOf(DIR* folder, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_REG:
        return FolderEntry::Kind::File;
    case DT_DIR:
        return FolderEntry::Kind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat status
        {};
        // The name is resolved against the open folder, so no path is built. Flag 0 follows links;
        // a link to nowhere fails here and counts as Other.
        if (::fstatat(::dirfd(folder), entry.d_name, &status, 0) != 0)
            return FolderEntry::Kind::Other;
        return kindOf(status.st_mode);
    }
    default:
        return FolderEntry::Kind::Other;
    }
}

} // namespace

std::optional<QList<FolderEntry>> readFolder(const QString& qtFolder)
{
    DIR* folder = ::opendir(QFile::encodeName(qtFolder).constData());
    if (!folder)
        return std::nullopt;
    QList<FolderEntry> entries;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArrayView name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        entries.append({QFile::decodeName(entry->d_name), kindOf(folder, *entry), name.startsWith('.')});
    }
    ::closedir(folder);
    return entries;
}

void sortAsListed(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case are compared again with case, which fixes their order: "b",
        // "a", "A" become "A", "a", "b".
        return ignoringCase != 0 ? ignoringCase < 0 : a < b;
    });
}

} // namespace platform
