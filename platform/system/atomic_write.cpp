#include "platform/system/atomic_write.h"

#include "platform/system/descriptor_io.h"
#include "platform/system/folder_entries.h"
#include "platform/system/paths.h"
#include "platform/system/permission_bits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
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

// Whether the writer of a temporary file is gone (a run killed in the middle of a write), or is this run.
bool isStale(pid_t writer)
{
    return writer != 0 && (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH));
}

// The names of the temporary files in a folder. The folder is read as it is, with no pattern to match
// against every name: a data folder of a 999-page album is scanned at each write.
QStringList temporariesIn(const QString& qtFolder)
{
    QStringList names;
    for (const FolderEntry& entry : readFolder(qtFolder).value_or(QList<FolderEntry>{})) {
        if (entry.name.endsWith(temporarySuffix))
            names.append(entry.name);
    }
    return names;
}

// Removes the temporary files of this file whose writer is gone.
void removeStaleTemporaries(const QFileInfo& target)
{
    QDir folder = target.absoluteDir();
    const QString name = target.fileName();
    for (const QString& candidate : temporariesIn(folder.path())) {
        if (isStale(writerOf(candidate, name)))
            folder.remove(candidate);
    }
}

// Whether the folder of path lets us make the temporary file beside it and rename it over the file: nothing
// when it does, otherwise the system's reason.
Failure<QString> refusedByFolder(const QByteArray& path)
{
    const QFileInfo file(QFile::decodeName(path));
    if (!permissionBitsLetChangeFolder(QFile::encodeName(file.absolutePath()),
                                       QFile::encodeName(file.fileName())))
        return systemReason(EACCES);
    return std::nullopt;
}

// Where the bytes for qtPath go, or why they cannot: a symbolic link is followed to its target, so that the
// link stays a link (into a synced folder, say); what exists there must be a regular file that its owner lets
// us write, so that a file the user made read-only stays as it is although its folder would let a rename
// replace it; and its folder must let us make the temporary file and rename it. Root is held to the
// permission bits as everyone else is.
struct WriteTarget
{
    QByteArray path;
    bool exists = false;
    struct stat status
    {};
    Failure<QString> failure; // why the file cannot be written; empty when it can
};

WriteTarget refused(const QString& reason)
{
    WriteTarget target;
    target.failure = reason;
    return target;
}

WriteTarget writeTargetOf(const QString& qtPath)
{
    WriteTarget target;
    target.path = QFile::encodeName(qtPath);
    struct stat link
    {};
    if (::lstat(target.path.constData(), &link) != 0) {
        if (errno != ENOENT)
            return refused(systemReason(errno));
        if (const auto failure = refusedByFolder(target.path))
            return refused(*failure);
        return target;
    }
    if (S_ISLNK(link.st_mode)) {
        char* real = ::realpath(target.path.constData(), nullptr);
        if (!real)
            return refused(u"the symbolic link leads to no file: "_qs + systemReason(errno));
        target.path = real;
        std::free(real);
    }
    if (::stat(target.path.constData(), &target.status) != 0)
        return refused(systemReason(errno));
    if (!S_ISREG(target.status.st_mode))
        return refused(u"not a regular file"_qs);
    if (!permissionBitsLetWriteFile(target.path))
        return refused(systemReason(EACCES));
    if (const auto failure = refusedByFolder(target.path))
        return refused(*failure);
    const int probe = ::open(target.path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0)
        return refused(systemReason(errno));
    ::close(probe);
    target.exists = true;
    return target;
}

} // namespace

void syncFolder(const QString& folder)
{
    const int fd =
        ::open(QFile::encodeName(toQtPath(folder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void removeStaleTemporariesIn(const QString& folder)
{
    QDir dir(toQtPath(folder));
    if (!permissionBitsLetChangeFolder(QFile::encodeName(dir.path())))
        return;
    for (const QString& candidate : temporariesIn(dir.path())) {
        const QString written = candidate.chopped(temporarySuffix.size()).section(u'.', 0, -2);
        if (isStale(writerOf(candidate, written)))
            dir.remove(candidate);
    }
}

Failure<QString> writeFileAtomically(const QString& qtPath, QByteArrayView bytes, FileAccess access)
{
    const WriteTarget written = writeTargetOf(qtPath);
    if (written.failure)
        return written.failure;
    const QString targetPath = QFile::decodeName(written.path);
    const QFileInfo target(targetPath);
    removeStaleTemporaries(target);
    const QByteArray temporary =
        QFile::encodeName(targetPath + u'.' + QString::number(::getpid()) + temporarySuffix);

    // A private file never exists with wider permissions, not even for a moment; any other file is made as
    // the umask allows, and a replaced one keeps the permissions the user gave it.
    const bool ownerOnly = access == FileAccess::OwnerOnly;
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                          ownerOnly ? 0600 : 0666);
    if (fd < 0)
        return systemReason(errno);
    bool kept = true;
    if (ownerOnly)
        kept = ::fchmod(fd, 0600) == 0;
    else if (written.exists)
        kept = ::fchmod(fd, written.status.st_mode & 07777) == 0;
    Failure<int> error;
    if (!kept)
        error = errno;
    else if (const auto unwritten = writeAll(fd, bytes.data(), size_t(bytes.size())))
        error = unwritten;
    else if (::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.constData(), written.path.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return systemReason(*error);
    }
    syncFolder(toNativePath(target.absolutePath()));
    return std::nullopt;
}

} // namespace platform
