#pragma once

// Tells when a file has been read: by this process's threads or anyone else, through the kernel's
// notifications of files closed after reading (inotify). For tests that must know a picture was decoded
// ahead before they change its file.
#include <QFile>
#include <QString>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace pokoperi::testing {

class FileReads
{
public:
    // Starts watching the file, which must exist.
    explicit FileReads(const QString& path)
        : notifications(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch(notifications < 0
                    ? -1
                    : inotify_add_watch(notifications, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE))
    {}
    ~FileReads()
    {
        if (notifications >= 0)
            close(notifications);
    }
    FileReads(const FileReads&) = delete;
    FileReads& operator=(const FileReads&) = delete;

    bool watching() const { return watch >= 0; }

    // Whether the file was opened for reading and closed since the watch began, or is within the time. Once
    // true it stays true, so that a check made again (as QTRY_VERIFY does) gives the same answer.
    bool readWithin(int milliseconds) const
    {
        pollfd ready{notifications, POLLIN, 0};
        if (seen || !watching() || poll(&ready, 1, milliseconds) != 1)
            return seen;
        alignas(inotify_event) char events[4096];
        seen = read(notifications, events, sizeof events) > 0;
        return seen;
    }

private:
    int notifications;
    int watch;
    mutable bool seen = false;
};

} // namespace pokoperi::testing
