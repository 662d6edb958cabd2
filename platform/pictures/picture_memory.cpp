#include "platform/pictures/picture_memory.h"

#include <QMutex>
#include <QWaitCondition>

namespace platform {

namespace {

struct Budget
{
    QMutex lock;
    QWaitCondition freed;
    qint64 inUse = 0;
};

// Never destroyed: the thumbnail writes still queued when the program ends load pictures while the statics
// are destroyed, in the reverse of whatever order they were made in.
Budget& budget()
{
    static Budget* const shared = new Budget;
    return *shared;
}

} // namespace

PictureMemory::PictureMemory(qint64 bytes)
{
    if (bytes < 0 || bytes > pictureMemoryBudget)
        return;
    Budget& shared = budget();
    QMutexLocker locked(&shared.lock);
    while (shared.inUse + bytes > pictureMemoryBudget)
        shared.freed.wait(&shared.lock);
    shared.inUse += bytes;
    grantedBytes = bytes;
}

PictureMemory::~PictureMemory()
{
    if (grantedBytes <= 0)
        return;
    Budget& shared = budget();
    QMutexLocker locked(&shared.lock);
    shared.inUse -= grantedBytes;
    shared.freed.wakeAll();
}

bool PictureMemory::mayUse(qint64 bytes)
{
    if (!granted() || bytes < 0 || wantedBytes > 0)
        return false;
    const qint64 beyond = usedBytes + bytes - grantedBytes;
    if (beyond > 0) {
        Budget& shared = budget();
        QMutexLocker locked(&shared.lock);
        if (shared.inUse + beyond > pictureMemoryBudget) {
            wantedBytes = usedBytes + bytes;
            return false;
        }
        shared.inUse += beyond;
        grantedBytes += beyond;
    }
    usedBytes += bytes;
    return true;
}

} // namespace platform
