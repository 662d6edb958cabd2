#include "platform/system/trash.h"

#include "platform/system/descriptor_io.h"
#include "platform/system/file_operations.h"
#include "platform/system/paths.h"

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

// The trash folder that can take a file, or why none can.
struct FoundTrash
{
    TrashFolder folder;
    Failure<QString> failure;
};

FoundTrash noTrash(const QString& why)
{
    return {{}, why};
}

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

// The folder, made with the user's rights alone when missing: nothing when it serves, otherwise why not. A
// trash on a shared file system must be the user's own folder and no link, or another user could have the
// files moved where they can read them.
Failure<QString> ownFolder(const QByteArray& path, bool shared)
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

FoundTrash trashIn(const QByteArray& trash, const QByteArray& top, bool shared)
{
    TrashFolder folder{trash + "/files", trash + "/info", top};
    for (const QByteArray& path : {trash, folder.files, folder.info}) {
        if (const auto failure = ownFolder(path, shared && path == trash))
            return noTrash(*failure);
    }
    return {folder, std::nullopt};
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

FoundTrash homeTrash()
{
    const QByteArray data = homeData();
    if (!QDir().mkpath(QFile::decodeName(data)))
        return noTrash(reasonAt(data, u"cannot be made"_qs));
    return trashIn(data + "/Trash", {}, false);
}

// The trash at the top of the folder's file system: an administrator's $topdir/.Trash (a folder with the
// sticky bit, not a link) holds one per user, otherwise the user's own $topdir/.Trash-$uid.
FoundTrash topTrash(const QByteArray& folder)
{
    const QByteArray top = QFile::encodeName(QStorageInfo(QFile::decodeName(folder)).rootPath());
    if (top.isEmpty())
        return noTrash(reasonAt(folder, u"its file system is not known"_qs));
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(::geteuid());
    struct stat shared
    {};
    if (::lstat((base + "/.Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX)) {
        if (FoundTrash trash = trashIn(base + "/.Trash/" + uid, top, true); !trash.failure)
            return trash;
    }
    return trashIn(base + "/.Trash-" + uid, top, true);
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

// A record written in the trash: the name it and its file take there, or why none could be written.
struct WrittenRecord
{
    QByteArray name;
    Failure<QString> failure;
};

// The record, written and flushed under a free name. Flushing the record (on the journalling file systems,
// its name with it) before the file moves is one flush for each file, as the desktop's own trash makes; the
// move is flushed with the rest of the change that makes it.
WrittenRecord writeRecordIn(const TrashFolder& trash, const QByteArray& name, const QByteArray& record)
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
        if (fd < 0)
            return {{}, reasonAt(infoPath, errno)};
        Failure<int> error = writeAll(fd, record.constData(), size_t(record.size()));
        if (!error && ::fsync(fd) != 0)
            error = errno;
        ::close(fd);
        if (error) {
            ::unlink(infoPath.constData());
            return {{}, reasonAt(infoPath, *error)};
        }
        return {candidate, std::nullopt};
    }
    return {{}, reasonAt(trash.info, u"no free name for %1"_qs.arg(QFile::decodeName(name)))};
}

// Moves the file into the trash folder with its record: nothing when it is there, otherwise why not.
Failure<Refusal> moveInto(const TrashFolder& trash, const QByteArray& folder, const QByteArray& name)
{
    const QByteArray source = folder + '/' + name;
    const QByteArray record = recordOf(trash, source);
    // A name taken between its check and the move (another program trashing at the same moment) sends the
    // file on to the next name, a few times at most.
    constexpr int races = 16;
    for (int race = 0; race < races; ++race) {
        const WrittenRecord written = writeRecordIn(trash, name, record);
        if (written.failure)
            return Refusal{*written.failure};
        const QByteArray infoPath = trash.info + '/' + written.name + ".trashinfo";
        const auto error = renameWithoutReplacing(source, trash.files + '/' + written.name);
        if (!error)
            return std::nullopt;
        ::unlink(infoPath.constData());
        if (*error != EEXIST)
            return Refusal{reasonAt(source, *error), *error == EXDEV};
    }
    return Refusal{reasonAt(trash.files, u"every free name was taken before the file could move"_qs)};
}

} // namespace

Failure<QString> moveToTrash(const QString& folder, const QString& name)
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

    if (status.st_dev == deviceOf(homeData())) {
        const FoundTrash home = homeTrash();
        if (home.failure)
            return home.failure;
        const auto refused = moveInto(home.folder, canonical, file);
        if (!refused)
            return std::nullopt;
        // A bind mount of the home's file system: the trash of the mount the file lies on.
        if (!refused->otherFileSystem)
            return refused->reason;
    }
    const FoundTrash top = topTrash(canonical);
    if (top.failure)
        return top.failure;
    if (const auto refused = moveInto(top.folder, canonical, file))
        return refused->reason;
    return std::nullopt;
}

} // namespace platform
