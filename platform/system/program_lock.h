#pragma once

#include "platform/system/file_operations.h"

#include <QString>
#include <sys/types.h>

namespace platform {

// The lock that one running copy of the program holds on a folder: on its settings folder while it runs, so
// that a second copy for the same settings does not start, and on a folder of albums while an album of it is
// open or a change of its files is completed there, so that copies with settings of their own never change
// the same albums at once.
//
// Who holds it is the system's file lock on the lock file, never what the file says: the system drops the
// lock with the process, so a copy killed at any moment, even while it writes the file, leaves nothing that
// reads as held. Whatever else is found under the lock's name (an empty or damaged file, a folder, a link, a
// pipe or a device) is stale: a file is taken over as it is, anything else is moved aside under a name of its
// own, never opened, never followed and never deleted. The file names the holder's computer, for the one
// holder the system's lock cannot see: a copy on another computer that shares the folder through a synced
// folder.
class ProgramLock
{
public:
    enum class State
    {
        Held,          // this copy holds it
        HeldByAnother, // another running copy holds it: this one must not go on
        OtherComputer, // not held, but the file names another computer whose copy may still run there
        NoLockFile,    // no lock file can be made (a folder that cannot be written): nothing to race on
    };

    // Tries to take the lock of the folder (native form) in the file of that name there.
    ProgramLock(const QString& folder, const QString& fileName);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    State state() const { return current; }
    // The computer that the lock file names when it is not this one; empty otherwise.
    QString computer() const { return otherComputer; }
    // The lock file, native form.
    QString path() const { return filePath; }
    // Takes the lock that names another computer, once the user says that the copy there no longer runs;
    // state() tells whether this copy holds it now.
    void takeOver();
    // Whether this lock is the folder's (native form), whatever path names the folder.
    bool isOf(const QString& folder) const;

private:
    State take(bool overOtherComputer);
    // Moves what lies under the lock's name and is not a file aside: nothing when the name is free now,
    // otherwise why it could not be moved.
    FileFailure setAside();

    QString folder;
    QString fileName;
    QString filePath;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    int descriptor = -1;
    bool written = false; // the file holds this copy's own content, so it goes when the lock is let go
    State current = State::NoLockFile;
    QString otherComputer;
};

} // namespace platform
