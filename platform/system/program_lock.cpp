#include "platform/system/program_lock.h"

#include "platform/system/paths.h"

#include <QLockFile>
#include <QLoggingCategory>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcLock, "pokoperi.lock")

} // namespace

ProgramLock::ProgramLock(const QString& folder)
    : file(std::make_unique<QLockFile>(toQtPath(withTrailingSeparator(folder)) + u"pokoperi.lock"_qs))
{
    // Never stale by age: the program may run for days. A lock whose process is gone is stale at once.
    file->setStaleLockTime(0);
    if (file->tryLock(0))
        return;
    heldByAnother = file->error() == QLockFile::LockFailedError;
    if (!heldByAnother)
        qCWarning(lcLock) << "no lock file in" << folder << "error" << file->error();
}

ProgramLock::~ProgramLock() = default;

} // namespace platform
