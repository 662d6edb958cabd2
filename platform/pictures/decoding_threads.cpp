#include "platform/pictures/decoding_threads.h"

#include <QCoreApplication>
#include <QThread>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

// The most pictures the program loads at once: a screen of the page list.
constexpr int maxDecodingThreads = 6;

// The pictures prepared at once: few, so that preparing takes little of a machine whose cores the user's own
// decoding may need at any moment; a screen of the list is still prepared long before the user has looked
// at the one shown.
constexpr int maxPreparingThreads = 2;

// How far the preparing threads stand below the others: at this nice value a busy thread of the program
// gets about nine times the processor time of a preparing one.
constexpr int preparingNiceness = 10;

// What the allocator gives back to the system as soon as it is freed: a picture's file bytes, pixels and
// libjpeg's buffers are all larger. Without a fixed threshold glibc raises it to the largest block freed so
// far (up to 32 MB), after which each decoding thread keeps the freed blocks of its last picture in its own
// heap, and the memory the program holds grows past what the pictures' budget counts.
constexpr int returnedAtOnceFrom = 1024 * 1024;

// Threads kept for the whole run, so that loading pictures never waits for threads to start. There are few:
// each thread keeps some of the memory it decoded with, so more than the program can use at once would only
// hold more memory.
class PictureThreads : public QThreadPool
{
public:
    explicit PictureThreads(int mostThreads)
    {
        mallopt(M_MMAP_THRESHOLD, returnedAtOnceFrom);
        setMaxThreadCount(std::min(mostThreads, QThread::idealThreadCount()));
        setExpiryTimeout(-1);
    }
};

// The preparing threads. What is left for them when the program ends (thumbnail writes still queued) is done
// as the application object goes, while all that work uses still stands: their own destructor runs among the
// statics, after those made later than the threads are gone, Qt's picture readers' among them.
class PreparingThreads : public PictureThreads
{
public:
    PreparingThreads() : PictureThreads(maxPreparingThreads) { qAddPostRoutine(finish); }
    ~PreparingThreads() override { qRemovePostRoutine(finish); }

private:
    static void finish();
};

PreparingThreads& preparingThreads()
{
    static PreparingThreads threads;
    return threads;
}

void PreparingThreads::finish()
{
    preparingThreads().waitForDone();
}

} // namespace

QThreadPool* decodingThreads()
{
    static PictureThreads threads(maxDecodingThreads);
    return &threads;
}

void startPreparing(std::function<void()> task)
{
    preparingThreads().start([task = std::move(task)] {
        // Linux keeps a nice value for each thread; Qt's thread priorities do not reach it for ordinary
        // threads. Once a thread; one that may not be lowered does the same work at the program's own
        // priority, which costs only speed, so nobody is told.
        thread_local const bool lowered = setpriority(PRIO_PROCESS, gettid(), preparingNiceness) == 0;
        Q_UNUSED(lowered);
        task();
    });
}

} // namespace platform
