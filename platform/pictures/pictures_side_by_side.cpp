#include "platform/pictures/pictures_side_by_side.h"

#include "platform/pictures/decoding_threads.h"
#include "platform/pictures/shown_picture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

namespace platform {

namespace {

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
    QList<std::function<Picture()>> loadings;
    for (const PictureRequest& request : requests)
        loadings.append(
            [request] { return loadPicture(request.nativePath, request.shownSize, request.camera); });
    return loadSideBySide(loadings);
}

QList<Picture> loadSideBySide(const QList<std::function<Picture()>>& loadings)
{
    const QFuture<Picture> pictures = QtConcurrent::mapped(
        decodingThreads(), loadings, [](const std::function<Picture()>& loading) { return loading(); });
    waitWhilePainting(pictures);
    return pictures.results();
}

Picture loadPictureWhilePainting(const QString& nativePath, QSize shownSize)
{
    const QFuture<Picture> picture =
        QtConcurrent::run(decodingThreads(), [=] { return loadShownPicture(nativePath, shownSize); });
    waitWhilePainting(picture);
    return picture.result();
}

} // namespace platform
