#include "platform/program_lock.h"

#include "platform/paths.h"

#include <QLockFile>

namespace platform {

std::unique_ptr<ProgramLock> ProgramLock::take(const QString& folder)
{
    auto file = std::make_unique<QLockFile>(toQtPath(withTrailingSeparator(folder)) + u"pokoperi.lock"_qs);
    // Never stale by age: the program may run for days. A lock whose process is gone is stale at once.
    file->setStaleLockTime(0);
    if (!file->tryLock(0))
        return nullptr;
    return std::unique_ptr<ProgramLock>(new ProgramLock(std::move(file)));
}

ProgramLock::ProgramLock(std::unique_ptr<QLockFile> file) : file(std::move(file)) {}

ProgramLock::~ProgramLock() = default;

} // namespace platform
