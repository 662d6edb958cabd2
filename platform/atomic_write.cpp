#include "platform/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// "trip.alb" is written as "trip.alb.<process id>.pokoperi-tmp": no pattern of the program's lists matches
// it, and the process id tells whether the writer is still alive.
const QString temporarySuffix = u".pokoperi-tmp"_qs;

QString systemReason(int error)
{
    return qt_error_string(error);
}

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::write(fd, bytes.data() + written, size_t(bytes.size() - written));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        written += done;
    }
    return true;
}

// The process id in the name of a temporary file of fileName, or 0 when the name is not one.
pid_t writerOf(const QString& temporaryName, const QString& fileName)
{
    if (!temporaryName.startsWith(fileName + u'.') || !temporaryName.endsWith(temporarySuffix))
        return 0;
    const QStringView middle =
        QStringView(temporaryName).sliced(fileName.size() + 1).chopped(temporarySuffix.size());
    bool number = false;
    const qint64 pid = middle.toLongLong(&number);
    return number && pid > 0 ? pid_t(pid) : 0;
}

// Removes the temporary files of this file whose writer is gone: a run killed in the middle of a write.
void removeStaleTemporaries(const QFileInfo& target)
{
    QDir folder = target.absoluteDir();
    const QString name = target.fileName();
    const QStringList candidates =
        folder.entryList({name + u".*"_qs + temporarySuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : candidates) {
        const pid_t writer = writerOf(candidate, name);
        if (writer == 0)
            continue;
        if (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH))
            folder.remove(candidate);
    }
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<QString> writeFileAtomically(const QString& qtPath, QByteArrayView bytes, FileAccess access)
{
    const QFileInfo target(qtPath);
    removeStaleTemporaries(target);
    const QByteArray temporary =
        QFile::encodeName(qtPath + u'.' + QString::number(::getpid()) + temporarySuffix);

    // A private file never exists with wider permissions, not even for a moment; any other file is made as
    // the umask allows, and a replaced one keeps the permissions the user gave it.
    const bool ownerOnly = access == FileAccess::OwnerOnly;
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                          ownerOnly ? 0600 : 0666);
    if (fd < 0)
        return systemReason(errno);
    struct stat existing
    {};
    bool kept = true;
    if (ownerOnly)
        kept = ::fchmod(fd, 0600) == 0;
    else if (::stat(QFile::encodeName(qtPath).constData(), &existing) == 0)
        kept = ::fchmod(fd, existing.st_mode & 07777) == 0;
    bool written = kept && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.constData(), QFile::encodeName(qtPath).constData()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return systemReason(error);
    }
    syncFolder(target.absolutePath());
    return std::nullopt;
}

} // namespace platform
