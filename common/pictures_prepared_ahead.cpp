#include "common/pictures_prepared_ahead.h"

#include "platform/pictures/decoding_threads.h"
#include "platform/pictures/shown_picture.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

namespace pokoperi {

namespace {

// Longer than a click that follows at once, short enough that the next picture is ready when the user has
// looked: a 24-megapixel JPEG decodes for the editor in about 50 ms.
constexpr int lookDelayMs = 150;

bool sameRequest(const PagePicture& one, const PagePicture& other)
{
    return one.picture.nativePath == other.picture.nativePath &&
           one.picture.shownSize == other.picture.shownSize && one.picture.camera == other.picture.camera &&
           one.pageFile == other.pageFile && one.photoPath == other.photoPath;
}

} // namespace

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

    PagePicture asked;
    std::atomic<int> stage{Waiting};
    bool ready = false; // this and the fields below under the lock of the preparations
    QImage image;
    platform::FileIdentity pictureFile;

    // Take the preparation from waiting to begun, or to dropped; each answers whether it was still waiting
    // (not begun by a thread, nor dropped before), and so whether this call moved it.
    bool beginsNow() { return leavesWaitingFor(Begun); }
    bool dropsNow() { return leavesWaitingFor(Dropped); }
    bool leavesWaitingFor(Stage next)
    {
        int waiting = Waiting;
        return stage.compare_exchange_strong(waiting, next);
    }

    // Keeps the picture when it was decoded (once: a ready picture never changes).
    void keepDecoded(HandedToThreads& handedToThreads, const platform::Picture& picture,
                     const platform::FileIdentity& before);
    // The picture, when it is decoded and its file is still the one it was decoded from; nothing while it
    // is being decoded.
    std::optional<QImage> unchanged(HandedToThreads& handedToThreads) const;
    platform::FileIdentity decodedFrom(HandedToThreads& handedToThreads) const;
};

// The preparations handed to the threads and not yet done with, begun or not, counted so that dropping can
// wait for them; the lock also guards what they hand back.
struct PicturesPreparedAhead::HandedToThreads
{
    QMutex lock;
    QWaitCondition oneDone;
    int count = 0;
};

void PicturesPreparedAhead::Preparation::keepDecoded(HandedToThreads& handedToThreads,
                                                     const platform::Picture& loaded,
                                                     const platform::FileIdentity& before)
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
    const platform::FileIdentity decodedFrom = pictureFile;
    locked.unlock();
    if (platform::identityOf(asked.picture.nativePath) != decodedFrom)
        return std::nullopt;
    return decoded;
}

platform::FileIdentity PicturesPreparedAhead::Preparation::decodedFrom(HandedToThreads& handedToThreads) const
{
    QMutexLocker locked(&handedToThreads.lock);
    return pictureFile;
}

PicturesPreparedAhead::PicturesPreparedAhead() : handedToThreads(std::make_shared<HandedToThreads>())
{
    lookDelay.setSingleShot(true);
    lookDelay.setInterval(lookDelayMs);
    QObject::connect(&lookDelay, &QTimer::timeout, [this] { preparingAfterDelay(); });
}

PicturesPreparedAhead::~PicturesPreparedAhead()
{
    drop();
}

std::shared_ptr<PicturesPreparedAhead::Preparation>
PicturesPreparedAhead::preparationOf(const PagePicture& picture) const
{
    for (const auto& preparation : preparations) {
        if (sameRequest(preparation->asked, picture))
            return preparation;
    }
    return nullptr;
}

void PicturesPreparedAhead::prepare(const AppState& state, const QList<int>& pages, QSize shownSize,
                                    platform::CameraThumbnail camera)
{
    preparingAfterDelay = [this, &state, pages, shownSize, camera] {
        prepareNow(picturesOfPages(state, pages, shownSize, camera));
    };
    lookDelay.start();
}

void PicturesPreparedAhead::prepareNow(const QList<PagePicture>& pictures)
{
    QList<std::shared_ptr<Preparation>> kept;
    for (const PagePicture& picture : pictures) {
        if (auto held = preparationOf(picture)) {
            kept.append(held);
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
        platform::startPreparing([preparation, handedToThreads = handedToThreads] {
            if (preparation->beginsNow()) {
                const platform::PictureRequest& request = preparation->asked.picture;
                const platform::FileIdentity before = platform::identityOf(request.nativePath);
                preparation->keepDecoded(
                    *handedToThreads,
                    platform::loadShownPicture(request.nativePath, request.shownSize, request.camera),
                    before);
            }
            QMutexLocker locked(&handedToThreads->lock);
            --handedToThreads->count;
            handedToThreads->oneDone.wakeAll();
        });
    }
    for (const auto& preparation : std::as_const(preparations)) {
        if (!kept.contains(preparation))
            preparation->dropsNow();
    }
    preparations = kept;
}

QList<platform::Picture> PicturesPreparedAhead::load(const QList<PagePicture>& pictures)
{
    // The user has gone elsewhere: what is not begun for other pictures waits no longer for a thread, and
    // the threads are left to what the user waits for.
    preparations.removeIf([&](const std::shared_ptr<Preparation>& preparation) {
        return std::none_of(
                   pictures.cbegin(), pictures.cend(),
                   [&](const PagePicture& picture) { return sameRequest(preparation->asked, picture); }) &&
               preparation->dropsNow();
    });
    QList<std::function<platform::Picture()>> loadings;
    QList<std::shared_ptr<Preparation>> loaded;
    for (const PagePicture& picture : pictures) {
        const std::shared_ptr<Preparation> prepared = preparationOf(picture);
        if (prepared) {
            prepared->dropsNow();
            preparations.removeOne(prepared);
        }
        auto shown = std::make_shared<Preparation>();
        shown->asked = picture;
        shown->stage = Preparation::Begun;
        if (!picture.picture.nativePath.isEmpty())
            loaded.append(shown);
        loadings.append([prepared, shown, handedToThreads = handedToThreads]() -> platform::Picture {
            if (prepared) {
                if (const auto image = prepared->unchanged(*handedToThreads)) {
                    shown->keepDecoded(*handedToThreads, {*image, {}},
                                       prepared->decodedFrom(*handedToThreads));
                    return {*image, {}};
                }
            }
            const platform::PictureRequest& request = shown->asked.picture;
            const platform::FileIdentity before = platform::identityOf(request.nativePath);
            const platform::Picture picture =
                platform::loadShownPicture(request.nativePath, request.shownSize, request.camera);
            shown->keepDecoded(*handedToThreads, picture, before);
            return picture;
        });
    }
    const QList<platform::Picture> results = platform::loadSideBySide(loadings);
    preparations += loaded;
    return results;
}

void PicturesPreparedAhead::drop()
{
    lookDelay.stop();
    for (const auto& preparation : std::as_const(preparations))
        preparation->dropsNow();
    preparations.clear();
    QMutexLocker locked(&handedToThreads->lock);
    while (handedToThreads->count > 0)
        handedToThreads->oneDone.wait(&handedToThreads->lock);
}

} // namespace pokoperi
