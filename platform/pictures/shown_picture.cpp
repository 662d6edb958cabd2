#include "platform/pictures/shown_picture.h"

#include "platform/pictures/decoding_threads.h"
#include "platform/pictures/picture_reading.h"
#include "platform/pictures/thumbnail_cache.h"
#include "platform/system/file_identity.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

namespace {

// What the program last saw of a picture file, and whether it decoded the file then.
struct Sighting
{
    FileIdentity file;
    bool decoded = false;
};

struct Sightings
{
    QMutex lock;
    QHash<QString, Sighting> byPath;
};

Sightings& sightings()
{
    static Sightings seen;
    return seen;
}

// Which entries of the cache may stand for the file now, or none.
std::optional<CacheTrust> trustFor(const QString& nativePath, const FileIdentity& now)
{
    Sightings& seen = sightings();
    QMutexLocker locked(&seen.lock);
    const auto sighting = seen.byPath.constFind(nativePath);
    if (sighting == seen.byPath.cend())
        return CacheTrust::StandardKeys;
    if (sighting->file != now)
        return std::nullopt;
    return sighting->decoded ? CacheTrust::OwnEntries : CacheTrust::StandardKeys;
}

void remember(const QString& nativePath, const FileIdentity& file, bool decoded)
{
    Sightings& seen = sightings();
    QMutexLocker locked(&seen.lock);
    seen.byPath.insert(nativePath, {file, decoded});
}

// The writes to the cache not yet begun. A user who pages on faster than they are written leaves the oldest
// unwritten, rather than a queue that keeps the preparing threads, and the program's end, waiting.
constexpr int maxPendingWrites = 12;

struct PendingWrites
{
    QMutex lock;
    QList<std::function<void()>> writes;
};

void writeLater(std::function<void()> write)
{
    // The writes still queued when the program ends run as the preparing threads are destroyed, which may be
    // after this static was (when preparing began before the first write): each task owns the queue too.
    static const auto pending = std::make_shared<PendingWrites>();
    {
        QMutexLocker locked(&pending->lock);
        pending->writes.append(std::move(write));
        if (pending->writes.size() > maxPendingWrites)
            pending->writes.removeFirst();
    }
    startPreparing([waiting = pending] {
        std::function<void()> next;
        {
            QMutexLocker locked(&waiting->lock);
            if (waiting->writes.isEmpty())
                return;
            next = waiting->writes.takeFirst();
        }
        next();
    });
}

} // namespace

Picture loadShownPicture(const QString& nativePath, QSize shownSize, CameraThumbnail camera)
{
    if (nativePath.isEmpty())
        return {};
    const FileIdentity before = identityOf(nativePath);
    if (const auto trust = trustFor(nativePath, before)) {
        const QImage cached = cachedThumbnail(nativePath, shownSize, before, *trust);
        if (!cached.isNull()) {
            remember(nativePath, before, false);
            return {shownAt(cached, shownSize), {}};
        }
    }
    Picture picture = loadPicture(nativePath, shownSize, camera);
    // The picture as decoded serves the cache's entry alone: the windows keep only what they show.
    const QImage upright = std::exchange(picture.upright, QImage());
    remember(nativePath, before, true);
    if (!before.exists)
        return picture; // nothing to record of a file that is not there
    if (picture.failed())
        writeLater([=] { cacheFailure(nativePath, before); });
    else if (!picture.image.isNull() && !picture.drawn && thumbnailCacheWritable(shownSize))
        writeLater([=] { cacheThumbnail(nativePath, shownSize, before, upright); });
    return picture;
}

} // namespace platform
