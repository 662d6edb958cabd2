// The desktop's thumbnail cache for the pictures shown: what is decoded is written as the standard has it,
// what is drawn from the cache is what a fresh decode shows, an entry serves only while it stands for the
// file as it is now, printing never uses it, and a cache that cannot be written costs nothing but the cache.
// Every test points XDG_CACHE_HOME at a folder of its own.
#include "platform/pictures/picture_box.h"
#include "platform/pictures/picture_loader.h"
#include "platform/pictures/pictures_side_by_side.h"
#include "platform/pictures/shown_picture.h"
#include "platform/pictures/thumbnail_cache.h"
#include "platform/system/file_identity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::loadPicture;
using platform::loadShownPicture;

namespace {

// A slot of the page list at scale 1, the editor's frame at scale 1, and a slot at scale 2.
constexpr QSize listSlot(145, 113);
constexpr QSize editorFrame(217, 153);
constexpr QSize listSlotAtTwo(290, 226);

const QStringList sizeFolders{u"normal"_qs, u"large"_qs, u"x-large"_qs, u"xx-large"_qs};
const QColor forgedColour(255, 0, 255);

QString testFile(const QString& name)
{
    return QStringLiteral(POKOPERI_TESTDATA "/") + name;
}

// The URI of a path of letters, digits and -._/ alone, which the standard's URIs keep as they are.
QByteArray plainUri(const QString& path)
{
    if (!QRegularExpression(u"^[A-Za-z0-9/._-]+$"_qs).match(path).hasMatch())
        return {};
    return "file://" + path.toUtf8();
}

QString entryName(const QByteArray& uri)
{
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + u".png"_qs;
}

int modeOf(const QString& path)
{
    struct stat status
    {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// The largest difference of a channel between two pictures of one size, and the mean difference.
struct Difference
{
    int most = 256;
    double mean = 256;
};

Difference differenceOf(const QImage& one, const QImage& other)
{
    if (one.size() != other.size() || one.isNull())
        return {};
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    Difference difference{0, 0};
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            for (const int d : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))}) {
                difference.most = std::max(difference.most, d);
                total += d;
            }
        }
    }
    difference.mean = double(total) / (3.0 * a.width() * a.height());
    return difference;
}

// A cache folder of the test's own, in force while it lives.
struct OwnCache
{
    OwnCache() { qputenv("XDG_CACHE_HOME", home.path().toUtf8()); }
    QString root() const { return home.path() + u"/thumbnails"_qs; }
    QString entry(const QString& size, const QByteArray& uri) const
    {
        return root() + u'/' + size + u'/' + entryName(uri);
    }
    // The entry of a size folder that holds one for the URI, or nothing.
    QString entryInAnySize(const QByteArray& uri) const
    {
        for (const QString& size : sizeFolders) {
            if (QFile::exists(entry(size, uri)))
                return entry(size, uri);
        }
        return {};
    }
    QTemporaryDir home;
};

// The keys the standard asks of an entry for the file as it is now.
QMap<QString, QString> standardKeys(const QString& picture)
{
    const QFileInfo file(picture);
    return {{u"Thumb::URI"_qs, QString::fromLatin1(plainUri(picture))},
            {u"Thumb::MTime"_qs, QString::number(file.lastModified().toSecsSinceEpoch())},
            {u"Thumb::Size"_qs, QString::number(file.size())}};
}

// An entry written as another program writes one: a folder only its owner can change, a PNG with the keys.
bool putEntry(const QString& path, QImage picture, const QMap<QString, QString>& keys)
{
    const QFileInfo entry(path);
    if (!QDir().mkpath(entry.path()) || ::chmod(QFile::encodeName(entry.path()).constData(), 0700) != 0 ||
        ::chmod(QFile::encodeName(QFileInfo(entry.path()).path()).constData(), 0700) != 0)
        return false;
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        picture.setText(key.key(), key.value());
    return picture.save(path, "PNG");
}

QImage filled(QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

bool copied(const QString& from, const QString& to)
{
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// The Exif orientation of a copy of the JPEG set to another value, its bytes otherwise the same.
bool withOrientation(const QString& path, int orientation)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // Tag 0x0112, type SHORT, count 1, in either byte order.
    const QByteArray little("\x12\x01\x03\x00\x01\x00\x00\x00", 8);
    const QByteArray big("\x01\x12\x00\x03\x00\x00\x00\x01", 8);
    qsizetype at = bytes.indexOf(little);
    if (at >= 0) {
        bytes[at + 8] = char(orientation);
    } else if ((at = bytes.indexOf(big)) >= 0) {
        bytes[at + 9] = char(orientation);
    } else {
        return false;
    }
    return file.seek(0) && file.write(bytes) == bytes.size();
}

bool showsForgedColour(const QImage& shown)
{
    return !shown.isNull() && QColor(shown.pixel(shown.width() / 2, shown.height() / 2)) == forgedColour;
}

// The camera's own small picture of a JPEG as a slot of the size shows it, upright in the file's own
// orientation: the JPEG that begins at the first start of an image within the file's Exif segment.
QImage cameraPictureAt(const QString& picture, QSize shownSize)
{
    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    const qsizetype start = all.indexOf("\xFF\xD8\xFF", 2);
    if (start < 0)
        return {};
    const QImage own = QImage::fromData(all.mid(start), "JPEG");
    return own.isNull() ? own : own.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

class TestThumbnailCache : public QObject
{
    Q_OBJECT

private slots:
    // A decoded picture's entry: in the size folder that covers the slot, named by the MD5 of the file's URI,
    // a PNG of the size with the standard's keys, its folders and file for their owner alone.
    void decodedPictureIsWrittenAsTheStandardHasIt()
    {
        OwnCache cache;
        QTemporaryDir pictures;
        QVERIFY(!plainUri(pictures.path()).isEmpty());
        const QString picture = pictures.filePath(u"写真 1.jpg"_qs);
        QVERIFY(copied(testFile(u"jpeg/flower.jpg"_qs), picture));
        const QByteArray uri = plainUri(pictures.path()) + "/%E5%86%99%E7%9C%9F%201.jpg";

        const platform::Picture shown = loadShownPicture(picture, listSlot);
        QVERIFY2(!shown.failed(), qPrintable(shown.failure.value_or(QString())));
        // 480 x 360: a square of 128 leaves it 128 x 96, short of the slot; one of 256 covers it.
        const QString entry = cache.entry(u"large"_qs, uri);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(entry), 30000);
        QCOMPARE(modeOf(entry), 0600);
        QCOMPARE(modeOf(cache.root()), 0700);
        QCOMPARE(modeOf(cache.root() + u"/large"_qs), 0700);
        QCOMPARE(QDir(cache.root() + u"/large"_qs).entryList(QDir::Files | QDir::Hidden),
                 QStringList{entryName(uri)});
        QImageReader reader(entry);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage written = reader.read();
        QCOMPARE(written.size(), QSize(256, 192));
        QVERIFY(written.hasAlphaChannel());
        const QFileInfo file(picture);
        QCOMPARE(written.text(u"Thumb::URI"_qs), QString::fromLatin1(uri));
        QCOMPARE(written.text(u"Thumb::MTime"_qs), QString::number(file.lastModified().toSecsSinceEpoch()));
        QCOMPARE(written.text(u"Thumb::Size"_qs), QString::number(file.size()));
        QVERIFY(written.text(u"Software"_qs).startsWith(u"pokoperi"_qs));
    }

    // What the cache gives, brought to the shown size, against a fresh decode at that size. The entry was
    // reduced once to its cache size and again to the slot, the fresh decode once, from libjpeg's reduced
    // scale nearest above each size: the two differ in the last bits of a pixel and, on the sharpest edges,
    // by up to a fifth of the range. A picture turned or mirrored the wrong way differs by far more.
    void cachedPictureMatchesAFreshDecode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("orientation"); // 0: as the file has it
        QTest::addColumn<QSize>("shownSize");
        QTest::addColumn<QSize>("cameraSize"); // valid: the picture enlarged to it, as a camera's JPEG
        QTest::newRow("BMP") << u"bmp/hopper.bmp"_qs << 0 << listSlot << QSize();
        QTest::newRow("GIF") << u"gif/hopper.gif"_qs << 0 << listSlot << QSize();
        QTest::newRow("JPEG without orientation") << u"jpeg/hopper.jpg"_qs << 0 << listSlot << QSize();
        QTest::newRow("JPEG orientation 2")
            << u"jpeg/hopper_orientation_2.jpg"_qs << 0 << listSlot << QSize();
        QTest::newRow("JPEG orientation 3")
            << u"jpeg/hopper_orientation_3.jpg"_qs << 0 << listSlot << QSize();
        QTest::newRow("JPEG orientation 4")
            << u"jpeg/hopper_orientation_4.jpg"_qs << 0 << listSlot << QSize();
        QTest::newRow("JPEG orientation 5")
            << u"jpeg/hopper_orientation_5.jpg"_qs << 0 << listSlot << QSize();
        QTest::newRow("JPEG orientation 6")
            << u"jpeg/hopper_orientation_5.jpg"_qs << 6 << listSlot << QSize();
        QTest::newRow("JPEG orientation 7")
            << u"jpeg/hopper_orientation_7.jpg"_qs << 0 << listSlot << QSize();
        QTest::newRow("JPEG orientation 8")
            << u"jpeg/hopper_orientation_5.jpg"_qs << 8 << listSlot << QSize();
        QTest::newRow("JPEG larger than the slot") << u"jpeg/flower.jpg"_qs << 0 << listSlot << QSize();
        QTest::newRow("JPEG in the editor's frame") << u"jpeg/flower.jpg"_qs << 0 << editorFrame << QSize();
        QTest::newRow("JPEG in a slot at scale 2") << u"jpeg/flower.jpg"_qs << 0 << listSlotAtTwo << QSize();
        QTest::newRow("JPEG turned, in a slot at scale 2")
            << u"jpeg/exif-rgb-thumbnail-sony-d700.jpg"_qs << 6 << listSlotAtTwo << QSize();
        // Decoded at 1/8 (600 x 450), which holds the large and the x-large entry: made of what was decoded.
        QTest::newRow("camera JPEG") << u"jpeg/flower.jpg"_qs << 0 << listSlot << QSize(4800, 3600);
        QTest::newRow("camera JPEG turned") << u"jpeg/flower.jpg"_qs << 6 << listSlot << QSize(4800, 3600);
        QTest::newRow("camera JPEG turned, in a slot at scale 2")
            << u"jpeg/flower.jpg"_qs << 6 << listSlotAtTwo << QSize(4800, 3600);
    }

    void cachedPictureMatchesAFreshDecode()
    {
        QFETCH(QString, file);
        QFETCH(int, orientation);
        QFETCH(QSize, shownSize);
        QFETCH(QSize, cameraSize);
        OwnCache cache;
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QFileInfo(file).fileName());
        if (cameraSize.isValid()) {
            QImageWriter writer(picture, "jpeg");
            writer.setQuality(90);
            writer.setTransformation(orientation == 6 ? QImageIOHandler::TransformationRotate90
                                                      : QImageIOHandler::TransformationNone);
            QVERIFY(writer.write(
                QImage(testFile(file)).scaled(cameraSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        } else {
            QVERIFY(copied(testFile(file), picture));
            if (orientation > 0)
                QVERIFY(withOrientation(picture, orientation));
        }
        const QByteArray uri = plainUri(picture);
        QVERIFY(!uri.isEmpty());

        const platform::Picture fresh = loadPicture(picture, shownSize);
        QVERIFY2(!fresh.failed() && !fresh.image.isNull(), qPrintable(fresh.failure.value_or(QString())));
        QCOMPARE(loadShownPicture(picture, shownSize).image, fresh.image);
        QTRY_VERIFY_WITH_TIMEOUT(!cache.entryInAnySize(uri).isEmpty(), 30000);

        const QImage entry = platform::cachedThumbnail(picture, shownSize, platform::identityOf(picture),
                                                       platform::CacheTrust::OwnEntries);
        QVERIFY(!entry.isNull());
        const QImage cached = entry.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Difference difference = differenceOf(cached, fresh.image);
        QVERIFY2(difference.most <= 48 && difference.mean <= 2.0,
                 qPrintable(u"most %1, mean %2"_qs.arg(difference.most).arg(difference.mean)));
        const Difference mirrored = differenceOf(cached, fresh.image.mirrored(true, false));
        QVERIFY2(mirrored.mean > 4 * difference.mean + 4, qPrintable(u"mean %1"_qs.arg(mirrored.mean)));
        // Shown again, the picture comes from the cache.
        QCOMPARE(loadShownPicture(picture, shownSize).image.convertToFormat(QImage::Format_RGB32),
                 cached.convertToFormat(QImage::Format_RGB32));
    }

    // A metafile's lines and letters, a pixel wide at the size shown, are not those of a drawing at another
    // size reduced to it (measured: up to the whole range a pixel, and over a hundred levels a 3 x 3 mean):
    // it is drawn afresh, whatever entry the cache holds for it.
    void metafileIsDrawnAtTheSizeShown()
    {
        OwnCache cache;
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(u"drawing.wmf"_qs);
        QVERIFY(copied(testFile(u"wmf/drawing.wmf"_qs), picture));
        QVERIFY(putEntry(cache.entry(u"large"_qs, plainUri(picture)), filled({256, 256}, forgedColour),
                         standardKeys(picture)));
        const platform::Picture shown = loadShownPicture(picture, listSlot);
        QVERIFY2(!shown.failed(), qPrintable(shown.failure.value_or(QString())));
        QVERIFY(!showsForgedColour(shown.image));
        QCOMPARE(shown.image, loadPicture(picture, listSlot).image);
    }

    // An entry another program wrote, put in the folder of the size that covers the slot, with one thing
    // wrong; it serves only when nothing is.
    void entryServesOnlyForTheFileAsItIsNow_data()
    {
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<bool>("serves");
        QTest::newRow("nothing: the standard's keys") << u""_qs << true;
        QTest::newRow("nothing: no size key, which is optional") << u"no size"_qs << true;
        QTest::newRow("it names another file") << u"another file"_qs << false;
        QTest::newRow("the modification time of another second") << u"another second"_qs << false;
        QTest::newRow("no modification time") << u"no time"_qs << false;
        QTest::newRow("the size of another file") << u"another size"_qs << false;
        QTest::newRow("this program's identity of another state") << u"another identity"_qs << false;
        QTest::newRow("a damaged PNG") << u"damaged"_qs << false;
        QTest::newRow("larger than its size") << u"too large"_qs << false;
        QTest::newRow("a BMP in the entry's place") << u"bmp"_qs << false;
        QTest::newRow("a pipe in the entry's place") << u"pipe"_qs << false;
        QTest::newRow("a size folder others can write") << u"open folder"_qs << false;
    }

    void entryServesOnlyForTheFileAsItIsNow()
    {
        QFETCH(QString, wrong);
        QFETCH(bool, serves);
        OwnCache cache;
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(u"hopper.bmp"_qs);
        QVERIFY(copied(testFile(u"bmp/hopper.bmp"_qs), picture));
        const QString entry = cache.entry(u"large"_qs, plainUri(picture));
        QMap<QString, QString> keys = standardKeys(picture);
        if (wrong == u"no size")
            keys.remove(u"Thumb::Size"_qs);
        if (wrong == u"another file")
            keys[u"Thumb::URI"_qs] = QString::fromLatin1(plainUri(pictures.filePath(u"other.bmp"_qs)));
        if (wrong == u"another second")
            keys[u"Thumb::MTime"_qs] = QString::number(keys[u"Thumb::MTime"_qs].toLongLong() - 1);
        if (wrong == u"no time")
            keys.remove(u"Thumb::MTime"_qs);
        if (wrong == u"another size")
            keys[u"Thumb::Size"_qs] = QString::number(keys[u"Thumb::Size"_qs].toLongLong() + 1);
        if (wrong == u"another identity")
            keys[u"X-Pokoperi::Identity"_qs] = u"1:2:3:4"_qs;
        QVERIFY(putEntry(
            entry, filled(wrong == u"too large" ? QSize(300, 300) : QSize(256, 192), forgedColour), keys));
        if (wrong == u"damaged")
            QVERIFY(QFile::resize(entry, QFileInfo(entry).size() / 2));
        if (wrong == u"bmp")
            QVERIFY(filled({256, 192}, forgedColour).save(entry, "BMP"));
        if (wrong == u"pipe")
            QVERIFY(QFile::remove(entry) && ::mkfifo(QFile::encodeName(entry).constData(), 0600) == 0);
        if (wrong == u"open folder")
            QVERIFY(::chmod(QFile::encodeName(QFileInfo(entry).path()).constData(), 0777) == 0);

        const QImage shown = loadShownPicture(picture, listSlot).image;
        QCOMPARE(showsForgedColour(shown), serves);
        if (!serves)
            QCOMPARE(shown, loadPicture(picture, listSlot).image);
    }

    // The small picture a camera stored in the file's Exif data stands for it in a slot it covers, turned as
    // the picture is; where it does not cover the slot, or is no JPEG, the picture is decoded.
    void cameraThumbnailServesWhereItCovers_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("orientation"); // 0: as the file has it
        QTest::addColumn<QSize>("shownSize");
        QTest::addColumn<bool>("serves");
        // flower.jpg (480 x 360) holds a JPEG of 160 x 120.
        QTest::newRow("a slot at scale 1") << u"jpeg/flower.jpg"_qs << 0 << listSlot << true;
        QTest::newRow("a slot at scale 2, larger than it")
            << u"jpeg/flower.jpg"_qs << 0 << listSlotAtTwo << false;
        QTest::newRow("turned, then narrower than the slot")
            << u"jpeg/flower.jpg"_qs << 6 << listSlot << false;
        QTest::newRow("turned, for a slot it covers turned")
            << u"jpeg/flower.jpg"_qs << 6 << QSize(100, 140) << true;
        // exif-rgb-thumbnail-sony-d700.jpg holds an uncompressed one of 80 x 60.
        QTest::newRow("an uncompressed one")
            << u"jpeg/exif-rgb-thumbnail-sony-d700.jpg"_qs << 0 << QSize(40, 30) << false;
    }

    void cameraThumbnailServesWhereItCovers()
    {
        QFETCH(QString, file);
        QFETCH(int, orientation);
        QFETCH(QSize, shownSize);
        QFETCH(bool, serves);
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QFileInfo(file).fileName());
        QVERIFY(copied(testFile(file), picture));
        if (orientation > 0)
            QVERIFY(withOrientation(picture, orientation));
        const platform::Picture shown = loadPicture(picture, shownSize, platform::CameraThumbnail::MayServe);
        QVERIFY2(!shown.failed(), qPrintable(shown.failure.value_or(QString())));
        if (!serves) {
            QCOMPARE(shown.image, loadPicture(picture, shownSize).image);
            return;
        }
        // The camera's JPEG begins at the first start of an image within the file's Exif segment.
        QFile bytes(picture);
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        const QByteArray all = bytes.readAll();
        QImage own = QImage::fromData(all.mid(all.indexOf("\xFF\xD8\xFF", 2)), "JPEG");
        QVERIFY(!own.isNull());
        if (orientation == 6)
            own = own.transformed(QTransform().rotate(90));
        const QImage expected = own.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Difference difference = differenceOf(shown.image, expected);
        QVERIFY2(difference.most <= 8 && difference.mean <= 1.0,
                 qPrintable(u"most %1, mean %2"_qs.arg(difference.most).arg(difference.mean)));
        // The picture decoded is another picture at this tolerance: the slot shows the camera's.
        const Difference decoded = differenceOf(loadPicture(picture, shownSize).image, expected);
        QVERIFY2(decoded.most > 8, qPrintable(u"most %1"_qs.arg(decoded.most)));
    }

    // Pictures loaded side by side each take the camera's small picture as they were asked to, the others
    // are decoded.
    void cameraThumbnailServesSideBySideWhereAsked()
    {
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(u"flower.jpg"_qs);
        QVERIFY(copied(testFile(u"jpeg/flower.jpg"_qs), picture));
        const QImage camera = cameraPictureAt(picture, listSlot);
        QVERIFY(!camera.isNull());
        const QList<platform::Picture> loaded =
            platform::loadPicturesSideBySide({{picture, listSlot, platform::CameraThumbnail::MayServe},
                                              {picture, listSlot, platform::CameraThumbnail::Ignored}});
        QCOMPARE(loaded.size(), 2);
        for (const platform::Picture& shown : loaded)
            QVERIFY2(!shown.failed(), qPrintable(shown.failure.value_or(QString())));
        const Difference asked = differenceOf(loaded[0].image, camera);
        QVERIFY2(asked.most <= 8 && asked.mean <= 1.0,
                 qPrintable(u"most %1, mean %2"_qs.arg(asked.most).arg(asked.mean)));
        const Difference decoded = differenceOf(loaded[1].image, camera);
        QVERIFY2(decoded.most > 8, qPrintable(u"most %1"_qs.arg(decoded.most)));
    }

    // A file rewritten in the second its entry was made, at the same size, keeps the keys another program's
    // entry checks; once the program has seen the file as it was, it sees the change and decodes afresh.
    void pictureChangedSinceShownIsDecodedAfresh()
    {
        OwnCache cache;
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(u"hopper.bmp"_qs);
        QVERIFY(copied(testFile(u"bmp/hopper.bmp"_qs), picture));
        QVERIFY(putEntry(cache.entry(u"large"_qs, plainUri(picture)), filled({256, 192}, forgedColour),
                         standardKeys(picture)));
        QVERIFY(showsForgedColour(loadShownPicture(picture, listSlot).image));

        struct stat before
        {};
        QVERIFY(::stat(QFile::encodeName(picture).constData(), &before) == 0);
        // Its pixels inverted in place: the BMP's pixel rows begin at byte 138.
        QFile file(picture);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        for (qsizetype at = 138; at < bytes.size(); ++at)
            bytes[at] = char(~bytes[at]);
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
        file.close();
        // The same second, another moment within it.
        const timespec times[2] = {before.st_atim,
                                   {before.st_mtim.tv_sec, (before.st_mtim.tv_nsec + 1) % 1000000000}};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(picture).constData(), times, 0) == 0);

        const QImage shown = loadShownPicture(picture, listSlot).image;
        QCOMPARE(shown, loadPicture(picture, listSlot).image);
        QVERIFY(!showsForgedColour(shown));
    }

    // Printing decodes the file whatever the cache holds: an entry that the shown picture comes from, in
    // every size folder, is not printed.
    void printingNeverUsesTheCache()
    {
        OwnCache cache;
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(u"flower.jpg"_qs);
        QVERIFY(copied(testFile(u"jpeg/flower.jpg"_qs), picture));
        for (const QString& size : sizeFolders) {
            const int side = 128 << sizeFolders.indexOf(size);
            QVERIFY(putEntry(cache.entry(size, plainUri(picture)), filled({side, side * 3 / 4}, forgedColour),
                             standardKeys(picture)));
        }
        QVERIFY(showsForgedColour(loadShownPicture(picture, listSlot).image));

        platform::PictureBox box;
        box.setPictureFile(picture, {2500, 1800});
        QCOMPARE(
            box.image(),
            platform::loadPictureWithin(picture, {2500, 1800}).image.convertToFormat(QImage::Format_RGB32));
        QVERIFY(!showsForgedColour(box.image()));
    }

    // A picture that cannot be decoded is recorded in this program's folder of failures, with the keys that
    // name it, and no thumbnail is written for it.
    void failedPictureIsRecordedAmongFailures()
    {
        OwnCache cache;
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(u"truncated.jpg"_qs);
        QVERIFY(copied(testFile(u"broken/truncated_jpeg.jpg"_qs), picture));
        QVERIFY(loadShownPicture(picture, listSlot).failed());
        const QString failure =
            cache.root() + u"/fail/pokoperi-" POKOPERI_VERSION "/"_qs + entryName(plainUri(picture));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(failure), 30000);
        QCOMPARE(modeOf(failure), 0600);
        const QImage recorded(failure);
        QCOMPARE(recorded.text(u"Thumb::URI"_qs), QString::fromLatin1(plainUri(picture)));
        QCOMPARE(recorded.text(u"Thumb::MTime"_qs),
                 QString::number(QFileInfo(picture).lastModified().toSecsSinceEpoch()));
        QCOMPARE(cache.entryInAnySize(plainUri(picture)), QString());
    }

    // A program that ends while an entry is still to be written writes it on its way out, whichever of the
    // preparing threads and the queue of writes was made first, and touches nothing destroyed meanwhile.
    void entryLeftAtTheEndIsWrittenOnTheWayOut_data()
    {
        QTest::addColumn<QString>("application");
        QTest::newRow("with an application object, as the program") << u"application"_qs;
        QTest::newRow("without one") << u"none"_qs;
    }

    void entryLeftAtTheEndIsWrittenOnTheWayOut()
    {
        QFETCH(QString, application);
        OwnCache cache;
        QTemporaryDir pictures;
        QVERIFY(!plainUri(pictures.path()).isEmpty());
        const QString picture = pictures.filePath(u"flower.jpg"_qs);
        QVERIFY(copied(testFile(u"jpeg/flower.jpg"_qs), picture));
        QProcess child;
        child.start(
            QStringLiteral(POKOPERI_WRITES_AT_EXIT_CHILD),
            {picture, QString::number(listSlot.width()), QString::number(listSlot.height()), application});
        QVERIFY2(child.waitForFinished(60000), "the child did not end");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(u"exit code %1: %2"_qs.arg(child.exitCode())
                                .arg(QString::fromLocal8Bit(child.readAllStandardError()).right(4000))));
        // 480 x 360: the square of 256 is the smallest that covers the slot.
        const QString entry = cache.entry(u"large"_qs, plainUri(picture));
        QVERIFY2(QFile::exists(entry), qPrintable(entry));
        const QImage written(entry);
        QCOMPARE(written.size(), QSize(256, 192));
        QCOMPARE(written.text(u"Thumb::URI"_qs), QString::fromLatin1(plainUri(picture)));
    }

    // A cache that cannot be made (its place taken by a file) leaves the picture shown as decoded.
    void cacheThatCannotBeWrittenCostsOnlyTheCache()
    {
        OwnCache cache;
        QFile blocker(cache.root());
        QVERIFY(blocker.open(QIODevice::WriteOnly) && blocker.write("not a folder") > 0);
        blocker.close();
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(u"flower.jpg"_qs);
        QVERIFY(copied(testFile(u"jpeg/flower.jpg"_qs), picture));
        const platform::Picture shown = loadShownPicture(picture, listSlot);
        QVERIFY2(!shown.failed(), qPrintable(shown.failure.value_or(QString())));
        QCOMPARE(shown.image, loadPicture(picture, listSlot).image);
        QVERIFY(QFileInfo(cache.root()).isFile());
    }
};

QTEST_GUILESS_MAIN(TestThumbnailCache)
#include "test_thumbnail_cache.moc"
