/*
 * Builds the list of places a drive list offers and finds the one a given path lies in. Outside
 * Windows the list starts with the root and the home folder, then takes the media mounts from the
 * mount table. The lookup works on the text of the paths alone, against a list the caller passes
 * in, so it sees only the volumes in that list.
 */
#include "platform/system/volumes.h"

#include "platform/system/paths.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#ifndef Q_OS_WIN
#include <mntent.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

bool holds(const QString& root, const QString& path)
{
    if (root.isEmpty())
        return false;
#ifdef Q_OS_WIN
    // A network path has a backslash, not a colon, as its second character, so no drive holds it.
    return path.size() >= 2 && path[1] == u':' && path.front().toUpper() == root.front().toUpper();
#else
    const QString folder = withTrailingSeparator(root);
    // The separator keeps "/media/usb" from holding "/media/usb2/a"; the comparison before it lets
    // the root hold itself.
    return path.compare(root, pathCase) == 0 || path.startsWith(folder, pathCase);
#endif
}

} // namespace

QList<Volume> listVolumes()
{
    QList<Volume> volumes;
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = toNativePath(drive.absolutePath());
        volumes.append({root, root.left(2).toLower()});
    }
#else
    volumes.append({u"/"_qs, u"/"_qs});
    const QString home = toNativePath(QDir::homePath());
    if (home != u"/")
        volumes.append({home, home});
    // The mount table is read directly and only the media among its mounts are asked for their state and
    // name: asking every mount, as QStorageInfo::mountedVolumes does, cost a file dialog a fifth of its
    // opening.
    FILE* table = ::setmntent("/proc/self/mounts", "r");
    // Without a table the loop ends at once, leaving the root and home entries. The next getmntent
    // call may overwrite this entry.
    while (const mntent* mount = table ? ::getmntent(table) : nullptr) {
        const QString root = QFile::decodeName(mount->mnt_dir);
        const bool media =
            root.startsWith(u"/media/") || root.startsWith(u"/run/media/") || root.startsWith(u"/mnt/");
        if (!media)
            continue;
        const QStorageInfo storage(root);
        if (!storage.isValid() || !storage.isReady() || storage.rootPath() != root)
            continue;
        const QString name = storage.displayName();
        volumes.append({root, name.isEmpty() || name == root ? root : root + u" ["_qs + name + u"]"_qs});
    }
    if (table)
        ::endmntent(table);
#endif
    return volumes;
}

std::optional<Volume> volumeHolding(const QString& nativePath, const QList<Volume>& volumes)
{
    std::optional<Volume> best;
    for (const Volume& volume : volumes) {
        // For "/home/a/b" both "/" (1) and "/home/a" (7) match, and the longer wins.
        if (holds(volume.root, nativePath) && (!best || volume.root.size() > best->root.size()))
            best = volume;
    }
    return best;
}

} // namespace platform
