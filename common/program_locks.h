#pragma once

#include "common/album_files.h"
#include "common/app_state.h"
#include "platform/system/program_lock.h"
#include "platform/windows/services.h"

#include <QString>
#include <memory>

namespace pokoperi {

// What the user is told about a lock that this copy cannot take.
struct LockMessages
{
    QString title;
    QString heldHere; // another copy on this computer holds it
    QString heldOn;   // a copy on the computer %1 holds it
    QString markOf;   // the question whether the copy on the computer %1 still runs (lock file %2)
};

// Whether this copy may go on with the lock: it holds it, or no lock file can be made there. A lock that
// another copy holds is told; one that names another computer asks the user whether that copy still runs,
// and a Yes takes it over.
bool mayGoOnWith(platform::Services& services, platform::ProgramLock& lock, const LockMessages& messages);

// The lock of a folder of albums for this copy, as mayGoOnWith leaves it: the lock of the open album's folder
// when it is that folder, a new one otherwise; nothing, after the user has been told, when another copy
// holds it.
std::shared_ptr<platform::ProgramLock> lockAlbumFolder(platform::Services& services, const AppState& state,
                                                       const AlbumFolder& folder);

// The same without a word to the user: nothing when it is held by another copy or names another computer.
std::shared_ptr<platform::ProgramLock> lockAlbumFolderQuietly(const AppState& state,
                                                              const AlbumFolder& folder);

} // namespace pokoperi
