#include "platform/system/program_lock.h"

#include "platform/system/descriptor_io.h"
#include "platform/system/file_operations.h"
#include "platform/system/paths.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcLock, "pokoperi.lock")

// More than this many races in a row (another copy making or letting go of the file each time) and the lock
// counts as held: two copies never both go on.
constexpr int attempts = 8;

QString thisComputer()
{
    return QSysInfo::machineHostName();
}

// The lines a holder writes: its process number, the program's name and its computer's name (the layout
// Qt's lock files have, so that an older copy of the program reads it as held too).
QByteArray contentOfThisCopy()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QCoreApplication::applicationName().toUtf8() + '\n' + thisComputer().toUtf8() + '\n';
}

bool isComputerName(const QByteArray& name)
{
    return !name.isEmpty() && name.size() <= 255 &&
           std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) > 0x20 && uchar(c) != 0x7F; });
}

// The computer that a lock file's content names, or nothing when it does not read as a holder's: a process
// number, a program name and a computer name on lines of their own.
QString computerIn(int descriptor)
{
    char bytes[1024];
    const ssize_t size = ::pread(descriptor, bytes, sizeof bytes, 0);
    if (size <= 0)
        return {};
    const QByteArrayList lines = QByteArray(bytes, size).split('\n');
    bool isNumber = false;
    if (lines.size() < 4 || lines[0].toLongLong(&isNumber) <= 0 || !isNumber || !isComputerName(lines[2]))
        return {};
    return QString::fromUtf8(lines[2]);
}

// Replaces what the open file holds with the bytes: nothing when all of them are in it now, otherwise the
// system's error number. Only pread has read the file, so the write starts at its beginning.
Failure<int> replaceContent(int descriptor, const QByteArray& bytes)
{
    if (::ftruncate(descriptor, 0) != 0)
        return errno;
    return writeAll(descriptor, bytes.constData(), size_t(bytes.size()));
}

bool isSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

ProgramLock::ProgramLock(const QString& folder, const QString& fileName)
    : folder(folder), fileName(fileName), filePath(withTrailingSeparator(folder) + fileName)
{
    struct stat status
    {};
    if (::stat(QFile::encodeName(toQtPath(folder)).constData(), &status) == 0) {
        folderDevice = status.st_dev;
        folderInode = status.st_ino;
    }
    current = take(false);
}

ProgramLock::~ProgramLock()
{
    if (descriptor < 0)
        return;
    // The file goes while it is still locked: a copy that opened it meanwhile finds, once it has the lock,
    // that the name no longer leads to the file it locked, and starts again.
    const QByteArray path = QFile::encodeName(toQtPath(filePath));
    struct stat opened
    {};
    struct stat named
    {};
    if (written && ::fstat(descriptor, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
        isSameFile(opened, named))
        ::unlink(path.constData());
    ::close(descriptor);
}

void ProgramLock::takeOver()
{
    if (current == State::OtherComputer)
        current = take(true);
}

bool ProgramLock::isOf(const QString& other) const
{
    struct stat status
    {};
    return ::stat(QFile::encodeName(toQtPath(other)).constData(), &status) == 0 &&
           status.st_dev == folderDevice && status.st_ino == folderInode;
}

ProgramLock::State ProgramLock::take(bool overOtherComputer)
{
    const QByteArray path = QFile::encodeName(toQtPath(filePath));
    otherComputer.clear();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        struct stat named
        {};
        const bool exists = ::lstat(path.constData(), &named) == 0;
        if (exists && !S_ISREG(named.st_mode)) {
            if (const auto failure = setAside())
                return State::NoLockFile;
            continue;
        }
        // Without blocking and without following a link: what replaced the file since it was looked at is
        // not opened as a file.
        int opened = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        bool writable = true;
        if (opened < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            opened = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            writable = false;
            if (opened < 0 && errno == ENOENT) {
                qCInfo(lcLock) << "no lock file can be made in" << folder;
                return State::NoLockFile;
            }
        }
        if (opened < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                continue; // replaced since it was looked at
            if (errno == ENOENT && writable) {
                qCInfo(lcLock) << "no folder for a lock file:" << folder;
                return State::NoLockFile;
            }
            if (errno == ENOENT)
                continue; // removed since it was looked at
            qCWarning(lcLock) << "cannot open the lock file" << filePath << qt_error_string(errno);
            return State::NoLockFile;
        }
        struct stat status
        {};
        if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(opened);
            continue;
        }
        if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const QString holder = computerIn(opened);
            ::close(opened);
            if (error == EWOULDBLOCK) {
                otherComputer = holder == thisComputer() ? QString() : holder;
                return State::HeldByAnother;
            }
            qCWarning(lcLock) << "the folder takes no file lock" << folder << qt_error_string(error);
            return State::NoLockFile;
        }
        // The holder before may have let go of the file and removed it between the opening and the lock.
        if (::lstat(path.constData(), &named) != 0 || !isSameFile(named, status)) {
            ::close(opened);
            continue;
        }
        const QString holder = computerIn(opened);
        if (!overOtherComputer && !holder.isEmpty() && holder != thisComputer()) {
            ::close(opened);
            otherComputer = holder;
            return State::OtherComputer;
        }
        const auto unwritten = writable ? replaceContent(opened, contentOfThisCopy()) : Failure<int>();
        if (unwritten)
            qCWarning(lcLock) << "cannot write the lock file" << filePath << qt_error_string(*unwritten);
        written = writable && !unwritten;
        descriptor = opened;
        return State::Held;
    }
    qCWarning(lcLock) << "the lock file keeps changing" << filePath;
    return State::HeldByAnother;
}

FileFailure ProgramLock::setAside()
{
    DesktopFileOperations files;
    const SetAside aside = setAsideFile(files, folder, fileName);
    if (aside.failure) {
        qCWarning(lcLock) << "cannot move aside what is not a lock file:" << aside.failure->path
                          << aside.failure->reason;
        return aside.failure;
    }
    // Another copy starting at the same moment may have moved the same thing aside and made its lock file
    // in between: that file goes back under the lock's name, where the next look finds it held.
    const QString movedPath = withTrailingSeparator(folder) + aside.name;
    struct stat moved
    {};
    if (::lstat(QFile::encodeName(toQtPath(movedPath)).constData(), &moved) == 0 && S_ISREG(moved.st_mode)) {
        if (const FileFailure failure = renameFile(folder, aside.name, fileName))
            qCWarning(lcLock) << "cannot put back a lock file moved aside:" << movedPath << failure->reason;
        return std::nullopt;
    }
    qCWarning(lcLock) << "moved what was not a lock file aside:" << movedPath;
    return std::nullopt;
}

} // namespace platform
