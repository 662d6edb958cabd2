#include "platform/pictures/pictures_side_by_side.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <malloc.h>

namespace platform {

namespace {

// The most pictures the program loads at once: a screen of the page list.
constexpr int maxDecodingThreads = 6;

// What the allocator gives back to the system as soon as it is freed: a picture's file bytes, pixels and
// libjpeg's buffers are all larger. Without a fixed threshold glibc raises it to the largest block freed so
// far (up to 32 MB), after which each decoding thread keeps the freed blocks of its last picture in its own
// heap, and the memory the program holds grows past what the pictures' budget counts.
constexpr int returnedAtOnceFrom = 1024 * 1024;

// Threads kept for the whole run, so that loading pictures never waits for threads to start. There are few:
// each thread keeps some of the memory it decoded with, so more than the program can use at once would only
// hold more memory.
class DecodingThreads : public QThreadPool
{
public:
    DecodingThreads()
    {
        mallopt(M_MMAP_THRESHOLD, returnedAtOnceFrom);
        setMaxThreadCount(std::min(maxDecodingThreads, QThread::idealThreadCount()));
        setExpiryTimeout(-1);
    }
};

QThreadPool* decodingThreads()
{
    static DecodingThreads threads;
    return &threads;
}

// Waits for the pictures. On the interface thread the events other than user input are handled meanwhile
// (exposures and repaints, timers), so that the windows keep painting; clicks and keys wait until the end.
void waitWhilePainting(QFuture<Picture> pictures)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (pictures.isFinished() || !application || QThread::currentThread() != application->thread())
        return pictures.waitForFinished();
    QEventLoop loop;
    QFutureWatcher<Picture> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(pictures); // announces the end even when it came before
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QList<Picture> loadPicturesSideBySide(const QList<PictureRequest>& requests)
{
    const QFuture<Picture> pictures =
        QtConcurrent::mapped(decodingThreads(), requests, [](const PictureRequest& request) {
            return loadPicture(request.nativePath, request.shownSize);
        });
    waitWhilePainting(pictures);
    return pictures.results();
}

Picture loadPictureWhilePainting(const QString& nativePath, QSize shownSize)
{
    const QFuture<Picture> picture =
        QtConcurrent::run(decodingThreads(), [=] { return loadPicture(nativePath, shownSize); });
    waitWhilePainting(picture);
    return picture.result();
}

} // namespace platform
