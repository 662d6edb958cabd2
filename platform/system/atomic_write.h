#pragma once

#include "platform/system/failure.h"

#include <QByteArray>
#include <QString>

namespace platform {

enum class FileAccess
{
    AsBefore,  // a new file as the user's umask allows, a replaced one with the permissions it had
    OwnerOnly, // readable and writable by the owner alone, whatever the file had before
};

// Replaces the file with the bytes, or leaves it as it was. The bytes go to a temporary file beside it,
// are flushed to the disk and then renamed over the old file, and the folder is flushed after the rename, so
// that a crash or a power cut at any moment leaves either the whole old or the whole new content. A symbolic
// link is written through to its target and stays a link; a file that may not be written (read-only, say)
// is refused as it is, and so is a file whose folder cannot take the temporary file: without one the file
// could not be replaced safely. Temporary files that an earlier, killed run left for this file are removed
// first. Nothing when the file is written, otherwise the system's reason why it cannot be.
Failure<QString> writeFileAtomically(const QString& qtPath, QByteArrayView bytes,
                                     FileAccess access = FileAccess::AsBefore);

// Removes every temporary file of the folder (native form) whose writer was killed in the middle of a write.
void removeStaleTemporariesIn(const QString& folder);

// Flushes a folder's names (files made, renamed or removed in it) to the disk.
void syncFolder(const QString& folder);

} // namespace platform
