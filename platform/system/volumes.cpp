#include "platform/system/volumes.h"

#include "platform/system/paths.h"

#include <QDir>
#include <QStorageInfo>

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
    return path.size() >= 2 && path[1] == u':' && path.front().toUpper() == root.front().toUpper();
#else
    const QString folder = withTrailingSeparator(root);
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
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = toNativePath(storage.rootPath());
        const bool media =
            root.startsWith(u"/media/") || root.startsWith(u"/run/media/") || root.startsWith(u"/mnt/");
        if (!media || !storage.isValid() || !storage.isReady())
            continue;
        const QString name = storage.displayName();
        volumes.append({root, name.isEmpty() || name == root ? root : root + u" ["_qs + name + u"]"_qs});
    }
#endif
    return volumes;
}

std::optional<Volume> volumeHolding(const QString& nativePath, const QList<Volume>& volumes)
{
    std::optional<Volume> best;
    for (const Volume& volume : volumes) {
        if (holds(volume.root, nativePath) && (!best || volume.root.size() > best->root.size()))
            best = volume;
    }
    return best;
}

} // namespace platform
