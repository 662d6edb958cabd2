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
    // The lock of the folder (native form), taken; empty when another running copy holds it.
    static std::unique_ptr<ProgramLock> take(const QString& folder);
    ~ProgramLock();

private:
    explicit ProgramLock(std::unique_ptr<QLockFile> file);
    std::unique_ptr<QLockFile> file;
};

} // namespace platform
