#include "platform/pictures_side_by_side.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

namespace platform {

namespace {

// The most pictures the program loads at once: a screen of the page list.
constexpr int maxDecodingThreads = 6;

// Threads kept for the whole run, so that loading pictures never waits for threads to start. There are few:
// each thread keeps some of the memory it decoded with, so more than the program can use at once would only
// hold more memory.
class DecodingThreads : public QThreadPool
{
public:
    DecodingThreads()
    {
        setMaxThreadCount(std::min(maxDecodingThreads, QThread::idealThreadCount()));
        setExpiryTimeout(-1);
    }
};

} // namespace

QList<Picture> loadPicturesSideBySide(const QList<PictureRequest>& requests)
{
    static DecodingThreads threads;
    return QtConcurrent::blockingMapped<QList<Picture>>(
        &threads, requests,
        [](const PictureRequest& request) { return loadPicture(request.nativePath, request.shownSize); });
}

} // namespace platform
