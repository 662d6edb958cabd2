#include "platform/pictures/pictures_prepared_ahead.h"

#include "platform/pictures/decoding_threads.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

namespace platform {

// One picture asked for: what it was asked as and, once decoded, the picture and the identity its file had
// before it was read (any change after that shows as another identity).
struct PicturesPreparedAhead::Preparation
{
    PictureToPrepare asked;
    std::atomic<bool> wanted{true};
    bool ready = false; // the fields below are set, under the lock of the preparations
    QImage image;
    FileIdentity pictureFile;
};

// The preparations handed to the threads and not yet done with, begun or not, counted so that dropping can
// wait for them; the lock also guards what they hand back.
struct PicturesPreparedAhead::Unsettled
{
    QMutex lock;
    QWaitCondition settled;
    int count = 0;
};

namespace {

bool sameRequest(const PictureToPrepare& one, const PictureToPrepare& other)
{
    return one.picture.nativePath == other.picture.nativePath &&
           one.picture.shownSize == other.picture.shownSize && one.namingFile == other.namingFile &&
           one.namedAs == other.namedAs;
}

} // namespace

PicturesPreparedAhead::~PicturesPreparedAhead()
{
    drop();
}

void PicturesPreparedAhead::prepare(const QList<PictureToPrepare>& pictures)
{
    if (!unsettled)
        unsettled = std::make_shared<Unsettled>();
    QList<std::shared_ptr<Preparation>> kept;
    for (const PictureToPrepare& picture : pictures) {
        const auto asked =
            std::find_if(preparations.cbegin(), preparations.cend(),
                         [&](const auto& preparation) { return sameRequest(preparation->asked, picture); });
        if (asked != preparations.cend()) {
            kept.append(*asked);
            continue;
        }
        if (picture.picture.nativePath.isEmpty())
            continue;
        auto preparation = std::make_shared<Preparation>();
        preparation->asked = picture;
        kept.append(preparation);
        {
            QMutexLocker locked(&unsettled->lock);
            ++unsettled->count;
        }
        startPreparing([preparation, unsettled = unsettled] {
            if (preparation->wanted) {
                const PictureRequest& request = preparation->asked.picture;
                const FileIdentity before = identityOf(request.nativePath);
                const Picture picture = loadPicture(request.nativePath, request.shownSize);
                QMutexLocker locked(&unsettled->lock);
                // A failure is decoded again when the picture is shown, and told then as any other.
                preparation->ready = !picture.failed() && !picture.image.isNull();
                preparation->image = picture.image;
                preparation->pictureFile = before;
            }
            QMutexLocker locked(&unsettled->lock);
            --unsettled->count;
            unsettled->settled.wakeAll();
        });
    }
    for (const auto& preparation : std::as_const(preparations)) {
        if (!kept.contains(preparation))
            preparation->wanted = false;
    }
    preparations = kept;
}

std::optional<QImage> PicturesPreparedAhead::prepared(const PictureToPrepare& picture) const
{
    for (const auto& preparation : preparations) {
        if (!sameRequest(preparation->asked, picture))
            continue;
        QMutexLocker locked(&unsettled->lock);
        if (!preparation->ready)
            return std::nullopt;
        const QImage image = preparation->image;
        const FileIdentity decoded = preparation->pictureFile;
        locked.unlock();
        if (identityOf(picture.picture.nativePath) != decoded)
            return std::nullopt;
        return image;
    }
    return std::nullopt;
}

void PicturesPreparedAhead::drop()
{
    for (const auto& preparation : std::as_const(preparations))
        preparation->wanted = false;
    preparations.clear();
    if (!unsettled)
        return;
    QMutexLocker locked(&unsettled->lock);
    while (unsettled->count > 0)
        unsettled->settled.wait(&unsettled->lock);
}

} // namespace platform
