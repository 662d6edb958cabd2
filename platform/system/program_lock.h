#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// One running copy of the program for each settings folder: a lock file there, held while the program runs.
// A lock left by a copy that was killed is taken over.
class ProgramLock
{
public:
    // Takes the lock of the folder (native form). Without a lock file (a folder that cannot be written) the
    // lock is still taken: there is nothing to race on where nothing can be written.
    explicit ProgramLock(const QString& folder);
    ~ProgramLock();

    // Whether another running copy holds the lock, so that this one must not go on.
    bool isHeldByAnother() const { return heldByAnother; }

private:
    std::unique_ptr<QLockFile> file;
    bool heldByAnother = false;
};

} // namespace platform
