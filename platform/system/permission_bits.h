#pragma once

#include <QByteArray>

namespace platform {

// Root may write any file and change any folder whatever its permissions. The program holds every process to
// the permission bits as they bind an ordinary user, so that a file or folder the user made read-only stays
// as it is when the program runs as root (a rescue shell, a CI machine). For other users the system applies
// the bits itself, with whatever access lists add to them, and these say yes.

// Whether the bits of the file (a link followed) let this process write it. A file that cannot be looked at
// is left to the write itself to report.
bool permissionBitsLetWriteFile(const QByteArray& path);

// Whether the bits of the folder let this process make, remove and rename names in it; with the name of an
// entry to remove, rename or replace, also whether a sticky folder (/tmp) lets this process do so with it.
bool permissionBitsLetChangeFolder(const QByteArray& folder, const QByteArray& entry = {});

} // namespace platform
