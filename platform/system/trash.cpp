#include "platform/system/trash.h"

#include "platform/system/file_operations.h"
#include "platform/system/paths.h"
#include "platform/system/write_all.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A trash folder: its files/ and info/ folders, and the folder that a relative Path starts from (empty for
// the home trash, whose records keep absolute paths).
struct TrashFolder
{
    QByteArray files;
    QByteArray info;
    QByteArray top;
};

// Why a trash folder could not take the file; otherFileSystem when the move itself crossed file systems (a
// bind mount of the home's file system), so that the trash of the file's own mount may take it instead.
struct Refusal
{
    QString reason;
    bool otherFileSystem = false;
};

QString reasonAt(const QByteArray& path, int error)
{
    return u"%1: %2"_qs.arg(QFile::decodeName(path), qt_error_string(error));
}

QString reasonAt(const QByteArray& path, const QString& why)
{
    return u"%1: %2"_qs.arg(QFile::decodeName(path), why);
}

// The folder, made with the user's rights alone when missing; why it cannot serve otherwise. A trash on a
// shared file system must be the user's own folder and no link, or another user could have the files moved
// where they can read them.
std::optional<QString> ownFolder(const QByteArray& path, bool shared)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return reasonAt(path, errno);
    struct stat status
    {};
    if ((shared ? ::lstat(path.constData(), &status) : ::stat(path.constData(), &status)) != 0)
        return reasonAt(path, errno);
    if (!S_ISDIR(status.st_mode))
        return reasonAt(path, u"not a folder"_qs);
    if (shared && status.st_uid != ::geteuid())
        return reasonAt(path, u"not the user's own folder"_qs);
    return std::nullopt;
}

std::optional<TrashFolder> trashIn(const QByteArray& trash, const QByteArray& top, bool shared, QString& why)
{
    TrashFolder folder{trash + "/files", trash + "/info", top};
    for (const QByteArray& path : {trash, folder.files, folder.info}) {
        if (const auto failure = ownFolder(path, shared && path == trash)) {
            why = *failure;
            return std::nullopt;
        }
    }
    return folder;
}

QByteArray homeData()
{
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

// The device of the path, or of the nearest folder above it that exists.
dev_t deviceOf(QByteArray path)
{
    struct stat status
    {};
    while (::stat(path.constData(), &status) != 0) {
        const qsizetype slash = path.lastIndexOf('/');
        if (slash <= 0)
            return ::stat("/", &status) == 0 ? status.st_dev : dev_t(0);
        path.truncate(slash);
    }
    return status.st_dev;
}

std::optional<TrashFolder> homeTrash(QString& why)
{
    const QByteArray data = homeData();
    if (!QDir().mkpath(QFile::decodeName(data))) {
        why = reasonAt(data, u"cannot be made"_qs);
        return std::nullopt;
    }
    return trashIn(data + "/Trash", {}, false, why);
}

// The trash at the top of the folder's file system: an administrator's $topdir/.Trash (a folder with the
// sticky bit, not a link) holds one per user, otherwise the user's own $topdir/.Trash-$uid.
std::optional<TrashFolder> topTrash(const QByteArray& folder, QString& why)
{
    const QByteArray top = QFile::encodeName(QStorageInfo(QFile::decodeName(folder)).rootPath());
    if (top.isEmpty()) {
        why = reasonAt(folder, u"its file system is not known"_qs);
        return std::nullopt;
    }
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(::geteuid());
    struct stat shared
    {};
    if (::lstat((base + "/.Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX)) {
        if (auto trash = trashIn(base + "/.Trash/" + uid, top, true, why))
            return trash;
    }
    return trashIn(base + "/.Trash-" + uid, top, true, why);
}

// The name a file takes in the trash at the n-th try: GIO's form, which keeps the extension.
QByteArray nameInTrash(const QByteArray& name, int n)
{
    if (n == 1)
        return name;
    const qsizetype dot = name.indexOf('.');
    const QByteArray number = '.' + QByteArray::number(n);
    return dot < 0 ? name + number : name.left(dot) + number + name.mid(dot);
}

// A path as the records keep it: URL escapes for every byte but letters, digits, "-._~" and "/".
QByteArray escaped(const QByteArray& path)
{
    return path.toPercentEncoding("/");
}

QByteArray recordOf(const TrashFolder& trash, const QByteArray& path)
{
    const QByteArray prefix = trash.top == "/" ? QByteArray("/") : trash.top + '/';
    const QByteArray shown = !trash.top.isEmpty() && path.startsWith(prefix) ? path.mid(prefix.size()) : path;
    return "[Trash Info]\nPath=" + escaped(shown) +
           "\nDeletionDate=" + QDateTime::currentDateTime().toString(u"yyyy-MM-ddThh:mm:ss"_qs).toLatin1() +
           '\n';
}

// Whether a record names the file, or is still empty, and its trashed file is missing: what a move cut short
// after the record was made leaves.
bool isLeftBy(const QByteArray& infoPath, const QByteArray& filePath, const QByteArray& record)
{
    struct stat status
    {};
    if (::lstat(filePath.constData(), &status) == 0 || errno != ENOENT)
        return false;
    QFile info(QFile::decodeName(infoPath));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    const QByteArray left = info.read(64 * 1024);
    return left.isEmpty() || left.split('\n').contains(record.split('\n').value(1));
}

// The record, written and flushed under a free name; the name, or nothing with why. Flushing the record (on
// the journalling file systems, its name with it) before the file moves is one flush for each file, as the
// desktop's own trash makes; the move is flushed with the rest of the change that makes it.
std::optional<QByteArray> writeRecordIn(const TrashFolder& trash, const QByteArray& name,
                                        const QByteArray& record, QString& why)
{
    constexpr int tries = 10000;
    for (int n = 1; n <= tries; ++n) {
        const QByteArray candidate = nameInTrash(name, n);
        const QByteArray infoPath = trash.info + '/' + candidate + ".trashinfo";
        const QByteArray filePath = trash.files + '/' + candidate;
        struct stat status
        {};
        if (::lstat(filePath.constData(), &status) == 0)
            continue;
        int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            if (!isLeftBy(infoPath, filePath, record))
                continue;
            fd = ::open(infoPath.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        }
        if (fd < 0) {
            why = reasonAt(infoPath, errno);
            return std::nullopt;
        }
        const bool written = writeAll(fd, record.constData(), size_t(record.size())) && ::fsync(fd) == 0;
        const int error = errno;
        ::close(fd);
        if (!written) {
            ::unlink(infoPath.constData());
            why = reasonAt(infoPath, error);
            return std::nullopt;
        }
        return candidate;
    }
    why = reasonAt(trash.info, u"no free name for %1"_qs.arg(QFile::decodeName(name)));
    return std::nullopt;
}

std::optional<Refusal> moveInto(const TrashFolder& trash, const QByteArray& folder, const QByteArray& name)
{
    const QByteArray source = folder + '/' + name;
    const QByteArray record = recordOf(trash, source);
    // A name taken between its check and the move (another program trashing at the same moment) sends the
    // file on to the next name, a few times at most.
    constexpr int races = 16;
    for (int race = 0; race < races; ++race) {
        QString why;
        const auto candidate = writeRecordIn(trash, name, record, why);
        if (!candidate)
            return Refusal{why};
        const QByteArray infoPath = trash.info + '/' + *candidate + ".trashinfo";
        const int error = renameWithoutReplacing(source, trash.files + '/' + *candidate);
        if (error == 0)
            return std::nullopt;
        ::unlink(infoPath.constData());
        if (error != EEXIST)
            return Refusal{reasonAt(source, error), error == EXDEV};
    }
    return Refusal{reasonAt(trash.files, u"every free name was taken before the file could move"_qs)};
}

} // namespace

std::optional<QString> moveToTrash(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return u"not a plain file name: "_qs + name;
    char* real = ::realpath(QFile::encodeName(toQtPath(folder)).constData(), nullptr);
    if (!real)
        return reasonAt(QFile::encodeName(toQtPath(folder)), errno);
    const QByteArray canonical(real);
    std::free(real);
    const QByteArray file = QFile::encodeName(name);
    struct stat status
    {};
    if (::lstat((canonical + '/' + file).constData(), &status) != 0)
        return reasonAt(canonical + '/' + file, errno);
    if (S_ISDIR(status.st_mode))
        return reasonAt(canonical + '/' + file, u"a folder"_qs);

    QString why;
    if (status.st_dev == deviceOf(homeData())) {
        const auto home = homeTrash(why);
        if (!home)
            return why;
        const auto refused = moveInto(*home, canonical, file);
        if (!refused)
            return std::nullopt;
        // A bind mount of the home's file system: the trash of the mount the file lies on.
        if (!refused->otherFileSystem)
            return refused->reason;
    }
    const auto top = topTrash(canonical, why);
    if (!top)
        return why;
    if (const auto refused = moveInto(*top, canonical, file))
        return refused->reason;
    return std::nullopt;
}

} // namespace platform
