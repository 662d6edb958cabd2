#include "platform/system/file_reading.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileBytes failed(FileBytes::Failure failure, const QString& reason)
{
    return {{}, failure, reason};
}

QString systemReason(int error)
{
    return qt_error_string(error);
}

} // namespace

FileBytes readRegularFile(const QString& qtPath, qint64 maxSize)
{
    // Without O_NONBLOCK, opening a named pipe waits until someone writes into it.
    const int fd =
        ::open(QFile::encodeName(qtPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed(FileBytes::Failure::CannotOpen, systemReason(errno));
    struct stat status
    {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return failed(FileBytes::Failure::NotRegularFile, u"not a regular file"_qs);
    }
    if (status.st_size > maxSize) {
        ::close(fd);
        return failed(FileBytes::Failure::TooLarge, u"file too large: %1 bytes"_qs.arg(status.st_size));
    }
    // The size may change while the file is read: read until the end, but never past maxSize + 1 bytes.
    QByteArray bytes(qsizetype(std::min<qint64>(status.st_size, maxSize) + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxSize)
                break;
            bytes.resize(std::min<qsizetype>(filled * 2 + 4096, qsizetype(maxSize + 1)));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return failed(FileBytes::Failure::CannotOpen, systemReason(error));
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (filled > maxSize)
        return failed(FileBytes::Failure::TooLarge, u"file too large: more than %1 bytes"_qs.arg(maxSize));
    bytes.truncate(filled);
    return {bytes, FileBytes::Failure::None, {}};
}

} // namespace platform
