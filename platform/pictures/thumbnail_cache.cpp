#include "platform/pictures/thumbnail_cache.h"

#include "platform/pictures/picture_loader.h"
#include "platform/pictures/picture_memory.h"
#include "platform/pictures/picture_reading.h"
#include "platform/pictures/wmf_renderer.h"
#include "platform/system/file_reading.h"
#include "platform/system/paths.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QList>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Never destroyed: the thumbnail writes still queued when the program ends log with it while the statics are
// destroyed, in the reverse of whatever order they were made in.
const QLoggingCategory& lcThumbnails()
{
    static const auto* const category = new QLoggingCategory("pokoperi.thumbnails", QtWarningMsg);
    return *category;
}

struct CacheSize
{
    const char* folder;
    int side; // the square a thumbnail of the size fits in
};

constexpr std::array<CacheSize, 4> cacheSizes{
    {{"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}}};

const QString uriKey = u"Thumb::URI"_qs;
const QString modifiedKey = u"Thumb::MTime"_qs;
const QString sizeKey = u"Thumb::Size"_qs;
const QString widthKey = u"Thumb::Image::Width"_qs;
const QString heightKey = u"Thumb::Image::Height"_qs;
// The file's whole identity, which a modification time in whole seconds cannot tell apart within a second: a
// picture rewritten in the second it was cached, at the same size, is not taken for the one cached.
const QString identityKey = u"X-Pokoperi::Identity"_qs;
const QString software = u"pokoperi " POKOPERI_VERSION ""_qs;
const QString failureFolder = u"fail/pokoperi-" POKOPERI_VERSION ""_qs;

QString cacheRoot()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + u"/.cache"_qs;
    return QDir::cleanPath(base + u"/thumbnails"_qs);
}

// Pictures in the cache itself are never cached again.
bool insideCache(const QString& qtPath, const QString& root)
{
    return QDir::cleanPath(QFileInfo(qtPath).absoluteFilePath()).startsWith(root + u'/');
}

qint64 modifiedSeconds(const FileIdentity& file)
{
    const qint64 perSecond = 1'000'000'000;
    const qint64 seconds = file.modifiedNanoseconds / perSecond;
    return file.modifiedNanoseconds % perSecond < 0 ? seconds - 1 : seconds;
}

QString identityText(const FileIdentity& file)
{
    return u"%1:%2:%3:%4"_qs.arg(file.device).arg(file.inode).arg(file.size).arg(file.modifiedNanoseconds);
}

QString entryName(const QByteArray& uri)
{
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + u".png"_qs;
}

// The sizes whose thumbnails may cover the shown size, the smallest first.
QList<CacheSize> sizesCovering(QSize shownSize)
{
    QList<CacheSize> sizes;
    if (!shownSize.isValid() || shownSize.isEmpty())
        return sizes;
    for (const CacheSize& size : cacheSizes) {
        if (size.side >= std::max(shownSize.width(), shownSize.height()))
            sizes.append(size);
    }
    return sizes;
}

bool covers(QSize thumbnail, QSize shownSize)
{
    return thumbnail.width() >= shownSize.width() && thumbnail.height() >= shownSize.height();
}

// A thumbnail that is the picture at its own size is all there is of it, whatever size it is shown at.
bool atOwnSize(const QImage& entry)
{
    return entry.text(widthKey) == QString::number(entry.width()) &&
           entry.text(heightKey) == QString::number(entry.height());
}

// A folder the cache may be read from: this user's, and nobody else may change what it holds.
bool ownedFolder(const QString& qtFolder)
{
    struct stat status
    {};
    return ::stat(QFile::encodeName(qtFolder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool writableFolder(const QString& qtFolder)
{
    return ownedFolder(qtFolder) && ::access(QFile::encodeName(qtFolder).constData(), W_OK | X_OK) == 0;
}

// Makes the folder, and those above it that are missing, for their owner alone.
bool madeFolder(const QString& qtFolder)
{
    struct stat status
    {};
    if (::stat(QFile::encodeName(qtFolder).constData(), &status) == 0)
        return S_ISDIR(status.st_mode);
    const QString parent = QFileInfo(qtFolder).path();
    if (parent == qtFolder || !madeFolder(parent))
        return false;
    return ::mkdir(QFile::encodeName(qtFolder).constData(), 0700) == 0 || errno == EEXIST;
}

// The first bytes of a regular file the program may read, or nothing for any other.
std::optional<QByteArray> readableFileStart(const QString& qtPath)
{
    // Without O_NONBLOCK, opening a named pipe waits until someone writes into it.
    const int fd =
        ::open(QFile::encodeName(qtPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status
    {};
    QByteArray start(64, Qt::Uninitialized);
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const ssize_t got = regular ? ::read(fd, start.data(), size_t(start.size())) : -1;
    ::close(fd);
    if (got < 0)
        return std::nullopt;
    start.truncate(got);
    return start;
}

// Why the entry's keys do not stand for the file as it is now, or nothing when they do.
Failure<QString> keysMismatch(const QImage& entry, const QByteArray& uri, const FileIdentity& now,
                              CacheTrust trust)
{
    if (entry.text(uriKey).toLatin1() != uri)
        return u"it names another file: %1"_qs.arg(entry.text(uriKey));
    bool number = false;
    const qint64 modified = entry.text(modifiedKey).toLongLong(&number);
    if (!number || modified != modifiedSeconds(now))
        return u"it was made from another modification time"_qs;
    const QString size = entry.text(sizeKey);
    if (!size.isEmpty() && (size.toLongLong(&number) != now.size || !number))
        return u"it was made from a file of another size"_qs;
    const QString identity = entry.text(identityKey);
    if (identity.isEmpty() ? trust == CacheTrust::OwnEntries : identity != identityText(now))
        return u"it was made from another state of the file"_qs;
    return std::nullopt;
}

// The largest file an entry of the size may be: its pixels stored uncompressed, and room for its keys.
qint64 maxEntryBytes(int side)
{
    return qint64(side) * side * 4 + side + 64 * 1024;
}

// The entry's picture when it is a thumbnail of its size that stands for the file as it is now and covers the
// shown size; the null image otherwise.
QImage entryPicture(const QString& entryPath, int side, QSize shownSize, const QByteArray& uri,
                    const FileIdentity& now, CacheTrust trust)
{
    const qint64 most = maxEntryBytes(side);
    // The file's bytes, the decoded pixels and a converted copy of them.
    PictureMemory memory(most + 2 * qint64(side) * side * 4);
    if (!memory.granted())
        return {};
    const FileBytes file = readRegularFile(entryPath, most);
    if (file.failure) {
        if (*file.failure != FileBytes::Refusal::CannotOpen)
            qCInfo(lcThumbnails) << "ignored" << entryPath << file.reason;
        return {};
    }
    ReaderOfBytes png(file.bytes, "png");
    QImageReader& reader = png.reader;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > side || size.height() > side) {
        qCInfo(lcThumbnails) << "ignored" << entryPath << "as it is no thumbnail of its size:" << size;
        return {};
    }
    const QImage entry = reader.read();
    if (entry.isNull()) {
        qCInfo(lcThumbnails) << "ignored" << entryPath << reader.errorString();
        return {};
    }
    if (const auto mismatch = keysMismatch(entry, uri, now, trust)) {
        qCInfo(lcThumbnails) << "ignored" << entryPath << "as" << *mismatch;
        return {};
    }
    if (!covers(entry.size(), shownSize) && !atOwnSize(entry))
        return {};
    return entry;
}

QImage withKeys(const QImage& picture, const QByteArray& uri, const FileIdentity& file, bool ownSize)
{
    // The standard's thumbnails have eight bits a channel and an alpha channel.
    QImage entry = picture.convertToFormat(QImage::Format_ARGB32);
    entry.setText(uriKey, QString::fromLatin1(uri));
    entry.setText(modifiedKey, QString::number(modifiedSeconds(file)));
    entry.setText(sizeKey, QString::number(file.size));
    entry.setText(u"Software"_qs, software);
    entry.setText(identityKey, identityText(file));
    if (ownSize) {
        entry.setText(widthKey, QString::number(entry.width()));
        entry.setText(heightKey, QString::number(entry.height()));
    }
    return entry;
}

// Writes the entry to a temporary file of its folder, readable by its owner alone, and renames it into place.
void writeEntry(const QString& folder, const QString& name, const QImage& entry)
{
    if (!madeFolder(folder) || !writableFolder(folder)) {
        qCInfo(lcThumbnails) << "cannot write to the thumbnail cache" << folder;
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(entry)) {
        qCInfo(lcThumbnails) << "cannot make a thumbnail for" << folder << name << writer.errorString();
        return;
    }
    QTemporaryFile temporary(folder + u'/' + name + u".XXXXXX"_qs);
    if (!temporary.open() || temporary.write(bytes) != bytes.size() || !temporary.flush()) {
        qCInfo(lcThumbnails) << "cannot write to the thumbnail cache" << temporary.fileName()
                             << temporary.errorString();
        return;
    }
    temporary.close();
    const QString target = folder + u'/' + name;
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        qCInfo(lcThumbnails) << "cannot write to the thumbnail cache" << target << qt_error_string(errno);
        return;
    }
    temporary.setAutoRemove(false);
}

} // namespace

QByteArray thumbnailUri(const QString& nativePath)
{
    const QString absolute = QDir::cleanPath(QFileInfo(toQtPath(nativePath)).absoluteFilePath());
    return "file://" + QFile::encodeName(absolute).toPercentEncoding("/!$&'()*+,:=@");
}

QImage cachedThumbnail(const QString& nativePath, QSize shownSize, const FileIdentity& now, CacheTrust trust)
{
    const QList<CacheSize> sizes = sizesCovering(shownSize);
    const QString picture = toQtPath(nativePath);
    const QString root = cacheRoot();
    if (sizes.isEmpty() || !now.exists || insideCache(picture, root) || !ownedFolder(root))
        return {};
    // A metafile is drawn at the size shown: its lines and letters, a pixel wide there, are not those of a
    // drawing at another size reduced to it.
    const auto start = readableFileStart(picture);
    if (!start || looksLikeWmf(*start))
        return {};
    const QByteArray uri = thumbnailUri(nativePath);
    const QString name = entryName(uri);
    for (const CacheSize& size : sizes) {
        const QString folder = root + u'/' + QLatin1StringView(size.folder);
        if (!ownedFolder(folder))
            continue;
        const QImage entry = entryPicture(folder + u'/' + name, size.side, shownSize, uri, now, trust);
        if (!entry.isNull())
            return entry;
    }
    return {};
}

bool thumbnailCacheWritable(QSize shownSize)
{
    const QList<CacheSize> sizes = sizesCovering(shownSize);
    if (sizes.isEmpty())
        return false;
    const QString folder = cacheRoot() + u'/' + QLatin1StringView(sizes.first().folder);
    return madeFolder(folder) && writableFolder(cacheRoot()) && writableFolder(folder);
}

void cacheThumbnail(const QString& nativePath, QSize shownSize, const FileIdentity& shown,
                    const QImage& decoded)
{
    const QString root = cacheRoot();
    if (insideCache(toQtPath(nativePath), root) || identityOf(nativePath) != shown)
        return;
    const QByteArray uri = thumbnailUri(nativePath);
    for (const CacheSize& size : sizesCovering(shownSize)) {
        const Picture made =
            std::max(decoded.width(), decoded.height()) >= size.side
                ? Picture{decoded.scaled(size.side, size.side, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                          {}}
                : loadPictureWithin(nativePath, {size.side, size.side});
        if (made.failed() || made.image.isNull() || made.drawn)
            return;
        const bool ownSize = made.image.width() < size.side && made.image.height() < size.side;
        if (!covers(made.image.size(), shownSize) && !ownSize)
            continue; // of other proportions than the shown size: a larger size may cover it
        // What was read whole is the file shown only while it is still the file it was.
        if (identityOf(nativePath) != shown)
            return;
        writeEntry(root + u'/' + QLatin1StringView(size.folder), entryName(uri),
                   withKeys(made.image, uri, shown, ownSize));
        return;
    }
}

void cacheFailure(const QString& nativePath, const FileIdentity& shown)
{
    const QString root = cacheRoot();
    const QString picture = toQtPath(nativePath);
    if (insideCache(picture, root) || !readableFileStart(picture) || identityOf(nativePath) != shown)
        return;
    const QString folder = root + u'/' + failureFolder;
    const QByteArray uri = thumbnailUri(nativePath);
    const QString name = entryName(uri);
    if (ownedFolder(folder) &&
        !entryPicture(folder + u'/' + name, 1, {1, 1}, uri, shown, CacheTrust::OwnEntries).isNull())
        return;
    QImage mark(1, 1, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    writeEntry(folder, name, withKeys(mark, uri, shown, false));
}

} // namespace platform
