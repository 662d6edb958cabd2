#include "platform/pictures/pictures_prepared_ahead.h"

#include "platform/pictures/decoding_threads.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

namespace platform {

// One picture asked for: what it was asked as, how far its decoding has come and, once decoded, the picture
// and the identity its file had before it was read (any change after that shows as another identity).
struct PicturesPreparedAhead::Preparation
{
    enum Stage
    {
        Waiting,
        Begun,
        Dropped
    };

    PictureToPrepare asked;
    std::atomic<int> stage{Waiting};
    bool settled = false; // this and the fields below under the lock of the preparations
    bool ready = false;
    QImage image;
    FileIdentity pictureFile;

    // Keeps the picture when it was decoded, and tells those waiting for it that it is done either way.
    void settle(Unsettled& unsettled, const Picture& picture, const FileIdentity& before);
    // The picture, when it was decoded and its file is still the one it was decoded from.
    std::optional<QImage> unchanged(Unsettled& unsettled) const;
};

// The preparations handed to the threads and not yet done with, begun or not, counted so that dropping can
// wait for them; the lock also guards what they hand back.
struct PicturesPreparedAhead::Unsettled
{
    QMutex lock;
    QWaitCondition settled;
    int count = 0;
};

void PicturesPreparedAhead::Preparation::settle(Unsettled& unsettled, const Picture& loaded,
                                                const FileIdentity& before)
{
    QMutexLocker locked(&unsettled.lock);
    // A failure is decoded again when the picture is asked for, and told then as any other.
    ready = !loaded.failed() && !loaded.image.isNull();
    image = loaded.image;
    pictureFile = before;
    settled = true;
    unsettled.settled.wakeAll();
}

std::optional<QImage> PicturesPreparedAhead::Preparation::unchanged(Unsettled& unsettled) const
{
    QMutexLocker locked(&unsettled.lock);
    if (!ready)
        return std::nullopt;
    const QImage decoded = image;
    const FileIdentity decodedFrom = pictureFile;
    locked.unlock();
    if (identityOf(asked.picture.nativePath) != decodedFrom)
        return std::nullopt;
    return decoded;
}

namespace {

bool sameRequest(const PictureToPrepare& one, const PictureToPrepare& other)
{
    return one.picture.nativePath == other.picture.nativePath &&
           one.picture.shownSize == other.picture.shownSize && one.namingFile == other.namingFile &&
           one.namedAs == other.namedAs;
}

} // namespace

PicturesPreparedAhead::PicturesPreparedAhead() : unsettled(std::make_shared<Unsettled>()) {}

PicturesPreparedAhead::~PicturesPreparedAhead()
{
    drop();
}

std::shared_ptr<PicturesPreparedAhead::Preparation>
PicturesPreparedAhead::preparationOf(const PictureToPrepare& picture) const
{
    for (const auto& preparation : preparations) {
        if (sameRequest(preparation->asked, picture))
            return preparation;
    }
    return nullptr;
}

void PicturesPreparedAhead::prepare(const QList<PictureToPrepare>& pictures)
{
    QList<std::shared_ptr<Preparation>> kept;
    for (const PictureToPrepare& picture : pictures) {
        if (auto asked = preparationOf(picture)) {
            kept.append(asked);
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
            int waiting = Preparation::Waiting;
            if (preparation->stage.compare_exchange_strong(waiting, Preparation::Begun)) {
                const PictureRequest& request = preparation->asked.picture;
                const FileIdentity before = identityOf(request.nativePath);
                preparation->settle(*unsettled, loadPicture(request.nativePath, request.shownSize), before);
            }
            QMutexLocker locked(&unsettled->lock);
            --unsettled->count;
            unsettled->settled.wakeAll();
        });
    }
    for (const auto& preparation : std::as_const(preparations)) {
        int waiting = Preparation::Waiting;
        if (!kept.contains(preparation))
            preparation->stage.compare_exchange_strong(waiting, Preparation::Dropped);
    }
    preparations = kept;
}

QList<Picture> PicturesPreparedAhead::load(const QList<PictureToPrepare>& pictures)
{
    // The user has gone elsewhere: what is not begun for other pictures waits no longer for a thread, and
    // the threads are left to what the user waits for.
    preparations.removeIf([&](const std::shared_ptr<Preparation>& preparation) {
        int waiting = Preparation::Waiting;
        return std::none_of(pictures.cbegin(), pictures.cend(),
                            [&](const PictureToPrepare& picture) {
                                return sameRequest(preparation->asked, picture);
                            }) &&
               preparation->stage.compare_exchange_strong(waiting, Preparation::Dropped);
    });
    QList<std::function<Picture()>> loadings;
    for (const PictureToPrepare& picture : pictures) {
        std::shared_ptr<Preparation> preparation = preparationOf(picture);
        int waiting = Preparation::Waiting;
        const bool begun = preparation &&
                           !preparation->stage.compare_exchange_strong(waiting, Preparation::Dropped) &&
                           waiting == Preparation::Begun;
        if (!begun) {
            preparations.removeOne(preparation);
            preparation = std::make_shared<Preparation>();
            preparation->asked = picture;
            preparation->stage = Preparation::Begun;
            if (!picture.picture.nativePath.isEmpty())
                preparations.append(preparation);
        }
        loadings.append([preparation, begun, unsettled = unsettled]() -> Picture {
            const PictureRequest& request = preparation->asked.picture;
            if (begun) {
                QMutexLocker locked(&unsettled->lock);
                while (!preparation->settled)
                    unsettled->settled.wait(&unsettled->lock);
                locked.unlock();
                if (const auto image = preparation->unchanged(*unsettled))
                    return {*image, {}};
            }
            const FileIdentity before = identityOf(request.nativePath);
            const Picture picture = loadPicture(request.nativePath, request.shownSize);
            preparation->settle(*unsettled, picture, before);
            return picture;
        });
    }
    return loadSideBySide(loadings);
}

void PicturesPreparedAhead::drop()
{
    for (const auto& preparation : std::as_const(preparations)) {
        int waiting = Preparation::Waiting;
        preparation->stage.compare_exchange_strong(waiting, Preparation::Dropped);
    }
    preparations.clear();
    QMutexLocker locked(&unsettled->lock);
    while (unsettled->count > 0)
        unsettled->settled.wait(&unsettled->lock);
}

} // namespace platform
