#pragma once

// The times of files and folders set as a user's copies have them.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace pokoperi::testing {

// The last change of the file or folder an hour back, as of pictures copied over from an old computer long
// before: a folder changed within the tick of file times is read again at every look.
inline bool changedAnHourAgo(const QString& path)
{
    timespec times[2]{};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace pokoperi::testing
