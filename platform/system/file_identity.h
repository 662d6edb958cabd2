#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// What tells one state of a file from another without reading it: a file replaced, rewritten, truncated or
// removed has another identity.
struct FileIdentity
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file (native form) now; a missing file has the identity of every missing file.
FileIdentity identityOf(const QString& nativePath);

} // namespace platform
