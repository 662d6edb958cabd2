#include "platform/pictures/pictures_prepared_ahead.h"

#include "platform/pictures/decoding_threads.h"
#include "platform/pictures/shown_picture.h"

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
    bool ready = false; // this and the fields below under the lock of the preparations
    QImage image;
    FileIdentity pictureFile;

    // Takes the preparation from waiting to begun, or to dropped; false when it was no longer waiting (begun
    // by a thread, or dropped before).
    bool begin() { return leaveWaitingFor(Begun); }
    bool dropIfWaiting() { return leaveWaitingFor(Dropped); }
    bool leaveWaitingFor(Stage next)
    {
        int waiting = Waiting;
        return stage.compare_exchange_strong(waiting, next);
    }

    // Keeps the picture when it was decoded (once: a ready picture never changes).
    void keepDecoded(HandedToThreads& handedToThreads, const Picture& picture, const FileIdentity& before);
    // The picture, when it is decoded and its file is still the one it was decoded from; nothing while it
    // is being decoded.
    std::optional<QImage> unchanged(HandedToThreads& handedToThreads) const;
    FileIdentity decodedFrom(HandedToThreads& handedToThreads) const;
};

// The preparations handed to the threads and not yet done with, begun or not, counted so that dropping can
// wait for them; the lock also guards what they hand back.
struct PicturesPreparedAhead::HandedToThreads
{
    QMutex lock;
    QWaitCondition oneDone;
    int count = 0;
};

void PicturesPreparedAhead::Preparation::keepDecoded(HandedToThreads& handedToThreads, const Picture& loaded,
                                                     const FileIdentity& before)
{
    QMutexLocker locked(&handedToThreads.lock);
    // A failure is decoded again when the picture is asked for, and told then as any other.
    ready = !loaded.failed() && !loaded.image.isNull();
    image = loaded.image;
    pictureFile = before;
}

std::optional<QImage> PicturesPreparedAhead::Preparation::unchanged(HandedToThreads& handedToThreads) const
{
    QMutexLocker locked(&handedToThreads.lock);
    if (!ready)
        return std::nullopt;
    const QImage decoded = image;
    const FileIdentity decodedFrom = pictureFile;
    locked.unlock();
    if (identityOf(asked.picture.nativePath) != decodedFrom)
        return std::nullopt;
    return decoded;
}

FileIdentity PicturesPreparedAhead::Preparation::decodedFrom(HandedToThreads& handedToThreads) const
{
    QMutexLocker locked(&handedToThreads.lock);
    return pictureFile;
}

namespace {

bool sameRequest(const PictureToPrepare& one, const PictureToPrepare& other)
{
    return one.picture.nativePath == other.picture.nativePath &&
           one.picture.shownSize == other.picture.shownSize && one.picture.camera == other.picture.camera &&
           one.namingFile == other.namingFile && one.namedAs == other.namedAs;
}

} // namespace

PicturesPreparedAhead::PicturesPreparedAhead() : handedToThreads(std::make_shared<HandedToThreads>()) {}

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
            QMutexLocker locked(&handedToThreads->lock);
            ++handedToThreads->count;
        }
        startPreparing([preparation, handedToThreads = handedToThreads] {
            if (preparation->begin()) {
                const PictureRequest& request = preparation->asked.picture;
                const FileIdentity before = identityOf(request.nativePath);
                preparation->keepDecoded(
                    *handedToThreads, loadShownPicture(request.nativePath, request.shownSize, request.camera),
                    before);
            }
            QMutexLocker locked(&handedToThreads->lock);
            --handedToThreads->count;
            handedToThreads->oneDone.wakeAll();
        });
    }
    for (const auto& preparation : std::as_const(preparations)) {
        if (!kept.contains(preparation))
            preparation->dropIfWaiting();
    }
    preparations = kept;
}

QList<Picture> PicturesPreparedAhead::load(const QList<PictureToPrepare>& pictures)
{
    // The user has gone elsewhere: what is not begun for other pictures waits no longer for a thread, and
    // the threads are left to what the user waits for.
    preparations.removeIf([&](const std::shared_ptr<Preparation>& preparation) {
        return std::none_of(pictures.cbegin(), pictures.cend(),
                            [&](const PictureToPrepare& picture) {
                                return sameRequest(preparation->asked, picture);
                            }) &&
               preparation->dropIfWaiting();
    });
    QList<std::function<Picture()>> loadings;
    QList<std::shared_ptr<Preparation>> loaded;
    for (const PictureToPrepare& picture : pictures) {
        const std::shared_ptr<Preparation> prepared = preparationOf(picture);
        if (prepared) {
            prepared->dropIfWaiting();
            preparations.removeOne(prepared);
        }
        auto shown = std::make_shared<Preparation>();
        shown->asked = picture;
        shown->stage = Preparation::Begun;
        if (!picture.picture.nativePath.isEmpty())
            loaded.append(shown);
        loadings.append([prepared, shown, handedToThreads = handedToThreads]() -> Picture {
            if (prepared) {
                if (const auto image = prepared->unchanged(*handedToThreads)) {
                    shown->keepDecoded(*handedToThreads, {*image, {}},
                                       prepared->decodedFrom(*handedToThreads));
                    return {*image, {}};
                }
            }
            const PictureRequest& request = shown->asked.picture;
            const FileIdentity before = identityOf(request.nativePath);
            const Picture picture = loadShownPicture(request.nativePath, request.shownSize, request.camera);
            shown->keepDecoded(*handedToThreads, picture, before);
            return picture;
        });
    }
    const QList<Picture> results = loadSideBySide(loadings);
    preparations += loaded;
    return results;
}

void PicturesPreparedAhead::drop()
{
    for (const auto& preparation : std::as_const(preparations))
        preparation->dropIfWaiting();
    preparations.clear();
    QMutexLocker locked(&handedToThreads->lock);
    while (handedToThreads->count > 0)
        handedToThreads->oneDone.wait(&handedToThreads->lock);
}

} // namespace platform
