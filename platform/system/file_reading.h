#pragma once

#include "platform/system/failure.h"

#include <QByteArray>
#include <QString>

namespace platform {

// The bytes of a file, or why it cannot be read.
struct FileBytes
{
    enum class Refusal
    {
        CannotOpen,     // missing, no right to read
        NotRegularFile, // a folder, a device, a pipe or a socket
        NotStoredFile,  // a file of the kernel's, on /proc, /sys or another pseudo file system
        TooLarge,       // more than the most the caller takes
    };

    QByteArray bytes;
    Failure<Refusal> failure; // empty when the file was read
    QString reason;           // the system's words, for the log and the user's message
};

// Reads a whole regular file of at most maxSize bytes. Paths come from data files a user may have received
// from someone else, so a device (/dev/zero, or any name linked to one), a named pipe and a file of a pseudo
// file system (/proc/kmsg, a /sys file) are refused without being opened for reading or waited on, and no
// more than maxSize + 1 bytes are ever read, whatever the file's size claims.
FileBytes readRegularFile(const QString& qtPath, qint64 maxSize);

} // namespace platform
