// The picture loader on real files from other projects' test suites: what loads, at which size and with
// which pixels, and what fails cleanly.
#include "platform/pictures/bmp_layout.h"
#include "platform/pictures/jpeg_decoder.h"
#include "platform/pictures/picture_loader.h"
#include "platform/pictures/picture_memory.h"
#include "platform/pictures/pictures_side_by_side.h"
#include "platform/pictures/wmf_renderer.h"
#include "platform/system/reasons_in_japanese.h"
#include "tests/support/forged_jpeg.h"
#include "tests/support/part_versions.h"
#include "tests/support/traced_process.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <QtEndian>
#include <csetjmp>
#include <cstdlib>
#include <fcntl.h>
#include <jpeglib.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using platform::loadPicture;
using platform::loadPictureWithin;

namespace {

QString testFile(const QString& name)
{
    return QStringLiteral(POKOPERI_TESTDATA "/") + name;
}

// Files made for this project to show a fault, named after it.
QString faultFile(const QString& name)
{
    return QStringLiteral(POKOPERI_FAULTS "/") + name;
}

// How long the user waits at most for a metafile that does not draw (one that loops, a helper that does not
// answer) to be given up: under a second, and a second more for a machine busy with other work.
constexpr qint64 givenUpWithinMs = 2000;

// A memory size in the megabytes the program's messages count.
constexpr qint64 megabytes(qint64 n)
{
    return n * 1024 * 1024;
}

// The budget all pictures loaded at once share, as the program's messages state it.
constexpr qint64 budgetMegabytes = 384;

// The reason a picture failed with, as the user reads it.
QString reasonShown(const platform::Picture& picture)
{
    return platform::reasonInJapanese(picture.failure.value_or(QString()));
}

// Makes a shell script that reads the metafile and then runs the given commands the metafile helper, for
// the test that is running.
bool useFakeHelper(const QString& path, const QByteArray& commands)
{
    QFile helper(path);
    if (!helper.open(QIODevice::WriteOnly) ||
        helper.write("#!/bin/sh\ncat >/dev/null\n" + commands + "\n") < 0)
        return false;
    helper.close();
    if (!helper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    platform::setWmfHelperForTests(path);
    return true;
}

// The 54 header bytes of a BMP (file header and BITMAPINFOHEADER) with the sizes it announces, a grey
// palette for up to 8 bits, and the pixel bytes given.
QByteArray bmp(qint32 width, qint32 height, quint16 bits, quint32 compression, const QByteArray& pixels)
{
    const quint32 paletteSize = bits <= 8 ? (1u << bits) * 4 : 0;
    const quint32 dataOffset = 54 + paletteSize;
    QByteArray bytes(qsizetype(dataOffset), '\0');
    auto put32 = [&](int at, quint32 value) {
        qToLittleEndian(value, bytes.data() + at);
    };
    auto put16 = [&](int at, quint16 value) {
        qToLittleEndian(value, bytes.data() + at);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, dataOffset + quint32(pixels.size()));
    put32(10, dataOffset);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, bits);
    put32(30, compression);
    put32(34, quint32(pixels.size()));
    for (quint32 entry = 0; entry < paletteSize / 4; ++entry)
        put32(int(54 + entry * 4), entry * 0x010101u);
    return bytes + pixels;
}

// The largest difference of one colour channel between two pictures of the same size.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// The mean difference per channel: small for the same photo decoded twice, large for another picture.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * left.width() * left.height());
}

// The picture as a camera stores it for an EXIF orientation of 6 or 8, pixel by pixel from the tag's
// definition (for 6: "row 0 is the visual right-hand side, column 0 the visual top"; for 8: "row 0 is the
// visual left-hand side, column 0 the visual bottom"), so that a viewer turning it by the tag sees the
// upright picture.
QImage storedForOrientation(const QImage& upright, int orientation)
{
    const int w = upright.width();
    const int h = upright.height();
    QImage stored(h, w, QImage::Format_RGB32);
    for (int row = 0; row < w; ++row) {
        for (int column = 0; column < h; ++column) {
            stored.setPixel(column, row,
                            orientation == 6 ? upright.pixel(w - 1 - row, column)
                                             : upright.pixel(row, h - 1 - column));
        }
    }
    return stored;
}

// A JPEG of the picture with an EXIF segment that holds only the orientation tag, written out byte by byte:
// APP1, "Exif", a big-endian TIFF header and one directory with the tag 0112 (a SHORT).
QByteArray jpegWithOrientation(const QImage& stored, int orientation)
{
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (!stored.save(&encoded, "JPEG", 95))
        return {};
    const char exif[] = {'\xFF', '\xE1', 0x00, 0x22, 'E',  'x',  'i',  'f',  0x00, 0x00,
                         'M',    'M',    0x00, 0x2A, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01,
                         0x01,   0x12,   0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, char(orientation),
                         0x00,   0x00,   0x00, 0x00, 0x00, 0x00};
    QByteArray bytes = encoded.data();
    bytes.insert(2, exif, sizeof exif); // right after the start-of-image marker
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Ink amounts of one patch of a CMYK picture, 0 (none) to 255 (full).
struct Ink
{
    int c, m, y, k;
};

struct JpegWriteErrors
{
    jpeg_error_mgr standard;
    std::jmp_buf escape;
};

// The compression itself, with nothing that needs a destructor between setjmp and a longjmp out of libjpeg.
bool compress(jpeg_compress_struct& info, JpegWriteErrors& errors, QByteArray& samples, int width,
              J_COLOR_SPACE stored, unsigned char*& output, unsigned long& size)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = 16;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* line = reinterpret_cast<JSAMPLE*>(samples.data() + qsizetype(info.next_scanline) * width * 4);
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

// A JPEG of 16 x 16 patches side by side, as Photoshop writes CMYK: an Adobe marker and each sample stored as
// 255 minus its ink, in CMYK itself or transformed to YCCK. Empty when libjpeg refuses.
QByteArray adobeCmykJpeg(const QList<Ink>& patches, J_COLOR_SPACE stored)
{
    const int width = 16 * int(patches.size());
    QByteArray samples;
    for (int row = 0; row < 16; ++row) {
        for (const Ink& ink : patches) {
            for (int x = 0; x < 16; ++x)
                for (const int amount : {ink.c, ink.m, ink.y, ink.k})
                    samples.append(char(255 - amount));
        }
    }
    jpeg_compress_struct info{};
    JpegWriteErrors errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegWriteErrors*>(common->err)->escape, 1);
    };
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const bool written = compress(info, errors, samples, width, stored, output, size);
    jpeg_destroy_compress(&info);
    const QByteArray bytes =
        written ? QByteArray(reinterpret_cast<const char*>(output), qsizetype(size)) : QByteArray();
    std::free(output);
    return bytes;
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

// What a picture's loading came to in a process of its own: its result line ("145x113" or "failed: ...")
// and its resident peak in megabytes; ended is false when the process did not end normally with both.
struct ChildLoad
{
    bool ended = false;
    QString result;
    int peakMegabytes = -1;
};

// The address space of the loading process: the pictures' whole budget, the program's libraries and heap,
// and the threads Qt scales pictures on (each reserves 8 MB of stack and a 64 MB heap arena, one a core).
// A loading that went beyond it would fail to allocate or crash.
constexpr qint64 childAddressSpaceMegabytes = 2048;

// AddressSanitizer writes a byte of its shadow for every eight bytes allocated, whether the program touches
// them or not: in its builds a picture's budget, allocated and left untouched, shows in the resident peak.
#if defined(__SANITIZE_ADDRESS__)
constexpr int shadowMegabytes = int(platform::pictureMemoryBudget / 8 / (1024 * 1024));
#else
constexpr int shadowMegabytes = 0;
#endif

ChildLoad loadInChild(const QString& path, const QString& how, QSize size)
{
    QProcess child;
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back (256 MB) to catch uses after free; what the loading itself
    // holds at once is measured without that.
    child.setProcessEnvironment(
        environmentWithSanitizerOptions(u"quarantine_size_mb=0:thread_local_quarantine_size_kb=0"_qs));
#endif
    child.start(QStringLiteral(POKOPERI_PICTURE_LOADING_CHILD),
                {path, how, QString::number(size.width()), QString::number(size.height()),
                 QString::number(childAddressSpaceMegabytes)});
    ChildLoad load;
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return load;
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() != 2 || !lines[1].startsWith(u"peak "_qs))
        return load;
    load.ended = true;
    load.result = lines[0];
    load.peakMegabytes = lines[1].mid(5).toInt();
    return load;
}

// The compression of a picture whose rows shade from black at the top to white at the bottom, written as
// it goes; nothing that needs a destructor between setjmp and a longjmp out of libjpeg.
bool compressShading(jpeg_compress_struct& info, JpegWriteErrors& errors, std::FILE* file, int width,
                     int height, bool progressive, std::vector<JSAMPLE>& row)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info); // YCbCr, 4:2:0
    jpeg_set_quality(&info, 75, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    row.resize(size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        std::fill(row.begin(), row.end(), JSAMPLE(info.next_scanline * 255 / (info.image_height - 1)));
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

// A camera-sized JPEG of the shading, baseline or progressive, as libjpeg writes them by default.
bool writeShadingJpeg(const QString& path, int width, int height, bool progressive)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    JpegWriteErrors errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegWriteErrors*>(common->err)->escape, 1);
    };
    std::vector<JSAMPLE> row;
    const bool written = compressShading(info, errors, file, width, height, progressive, row);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0 && written;
}

// A small progressive JPEG whose last scan is repeated until the file holds the number of scans given:
// libjpeg takes every one (a repeated scan only draws a warning) unless it is told to stop.
QByteArray progressiveJpegWithScans(int scans)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(picture))
        return {};
    QByteArray bytes = encoded.data();
    const int held = int(bytes.count("\xFF\xDA"));
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    if (held < 2 || held > scans || !bytes.endsWith("\xFF\xD9"))
        return {};
    const QByteArray scan = bytes.mid(lastScan, bytes.size() - 2 - lastScan);
    bytes.chop(2);
    for (int more = held; more < scans; ++more)
        bytes += scan;
    return bytes + "\xFF\xD9";
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

    QTemporaryDir largePictures; // camera-sized JPEGs, written once for the rows that use them
    int smallPicturePeak = -1;   // the resident peak of a process loading a small picture, in megabytes

private slots:
    // The loading process's own size, with its libraries and (in the sanitizer build) the sanitizers'.
    void initTestCase()
    {
        const ChildLoad small = loadInChild(testFile(u"jpeg/hopper.jpg"_qs), u"shown"_qs, QSize(145, 113));
        QCOMPARE(small.result, u"145x113"_qs);
        smallPicturePeak = small.peakMegabytes;
    }

    void realPicturesLoad_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        const QSize bmpSuite(127, 64);
        for (const char* name : {"pal1", "pal1bg", "pal4", "pal4rle", "pal8", "pal8-0", "pal8rle",
                                 "pal8rletrns", "pal8topdown", "pal8os2", "pal8os2v2", "pal8v4", "pal8v5",
                                 "rgb16", "rgb16-565", "rgb24", "rgb32", "rgb32bf", "rgba32"})
            QTest::newRow(name) << u"bmp/%1.bmp"_qs.arg(QLatin1String(name)) << bmpSuite;
        QTest::newRow("pal8w125") << u"bmp/pal8w125.bmp"_qs << QSize(125, 62);
        QTest::newRow("hopper.bmp") << u"bmp/hopper.bmp"_qs << QSize(128, 128);
        QTest::newRow("im_input.bmp") << u"bmp/im_input.bmp"_qs << QSize(70, 46);
        QTest::newRow("hopper.gif") << u"gif/hopper.gif"_qs << QSize(128, 128);
        QTest::newRow("interlaced gif") << u"gif/hopper_resized.gif"_qs << QSize(64, 64);
        QTest::newRow("first frame transparency") << u"gif/first_frame_transparency.gif"_qs << QSize(75, 50);
        QTest::newRow("transparent gif") << u"gif/transparent.gif"_qs << QSize(200, 150);
        QTest::newRow("animation, keep") << u"gif/dispose_prev.gif"_qs << QSize(100, 100);
        QTest::newRow("animation, background") << u"gif/dispose_bgnd.gif"_qs << QSize(100, 100);
        QTest::newRow("no global palette") << u"gif/missing_background.gif"_qs << QSize(32, 32);
        QTest::newRow("im_input.gif") << u"gif/im_input.gif"_qs << QSize(70, 46);
        QTest::newRow("hopper.jpg") << u"jpeg/hopper.jpg"_qs << QSize(128, 128);
        QTest::newRow("grey jpeg") << u"jpeg/hopper_gray.jpg"_qs << QSize(128, 128);
        QTest::newRow("cmyk jpeg") << u"jpeg/pil_sample_cmyk.jpg"_qs << QSize(100, 100);
        QTest::newRow("progressive") << u"jpeg/im_input_plane.jpg"_qs << QSize(70, 46);
        QTest::newRow("progressive, app13 first") << u"jpeg/app13-multiple.jpg"_qs << QSize(256, 160);
        QTest::newRow("16-bit tables") << u"jpeg/hopper_16bit_qtables.jpg"_qs << QSize(128, 128);
        QTest::newRow("flower") << u"jpeg/flower.jpg"_qs << QSize(480, 360);
        QTest::newRow("camera with thumbnail")
            << u"jpeg/exif-rgb-thumbnail-sony-d700.jpg"_qs << QSize(672, 512);
    }

    void realPicturesLoad()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const platform::Picture picture = loadPicture(testFile(file));
        QVERIFY2(!picture.failed(), qPrintable(picture.failure.value_or(QString())));
        QCOMPARE(picture.image.size(), size);
        QVERIFY(distinctColours(picture.image) > 1);
    }

    void bmpMatchesTheReferenceRendering_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reference");
        for (const char* name : {"pal1", "pal1bg", "pal4", "pal8", "pal8w125", "rgb16", "rgb16-565", "rgb24"})
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name);
        QTest::newRow("pal4rle") << u"pal4rle"_qs << u"pal4"_qs;
        for (const char* name : {"pal8-0", "pal8rle", "pal8topdown", "pal8os2", "pal8v4", "pal8v5"})
            QTest::newRow(name) << QString::fromLatin1(name) << u"pal8"_qs;
        QTest::newRow("rgb32") << u"rgb32"_qs << u"rgb24"_qs;
        QTest::newRow("rgb32bf") << u"rgb32bf"_qs << u"rgb24"_qs;
    }

    void bmpMatchesTheReferenceRendering()
    {
        QFETCH(QString, file);
        QFETCH(QString, reference);
        const QImage loaded = loadPicture(testFile(u"bmp/%1.bmp"_qs.arg(file))).image;
        const QImage expected(testFile(u"reference/bmp/%1.png"_qs.arg(reference)));
        QVERIFY(!expected.isNull());
        QCOMPARE(loaded.size(), expected.size());
        QVERIFY(largestChannelDifference(loaded, expected) <= 1);
    }

    void jpegMatchesTheReferenceRendering_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<double>("tolerance"); // the mean difference per channel allowed
        // hopper.bmp is hopper.jpg as another decoder renders it; the other hopper files are the same
        // portrait saved again (with loss) in other forms. im_input.bmp is the same picture as
        // im_input_plane.jpg.
        QTest::newRow("baseline") << u"hopper.jpg"_qs << u"hopper.bmp"_qs << 1.0;
        QTest::newRow("16-bit tables") << u"hopper_16bit_qtables.jpg"_qs << u"hopper.bmp"_qs << 16.0;
        QTest::newRow("progressive") << u"im_input_plane.jpg"_qs << u"im_input.bmp"_qs << 9.0;
        QTest::newRow("orientation 2, mirrored") << u"hopper_orientation_2.jpg"_qs << u"hopper.bmp"_qs << 8.0;
        QTest::newRow("orientation 3, half turn")
            << u"hopper_orientation_3.jpg"_qs << u"hopper.bmp"_qs << 8.0;
        QTest::newRow("orientation 4, flipped") << u"hopper_orientation_4.jpg"_qs << u"hopper.bmp"_qs << 8.0;
        QTest::newRow("orientation 5, transposed")
            << u"hopper_orientation_5.jpg"_qs << u"hopper.bmp"_qs << 8.0;
        QTest::newRow("orientation 7, transversed")
            << u"hopper_orientation_7.jpg"_qs << u"hopper.bmp"_qs << 8.0;
    }

    void jpegMatchesTheReferenceRendering()
    {
        QFETCH(QString, file);
        QFETCH(QString, reference);
        QFETCH(double, tolerance);
        const platform::Picture loaded = loadPicture(testFile(u"jpeg/"_qs + file));
        const QImage expected(testFile(u"bmp/"_qs + reference));
        QVERIFY(!expected.isNull());
        QVERIFY2(!loaded.failed(), qPrintable(loaded.failure.value_or(QString())));
        QCOMPARE(loaded.image.size(), expected.size());
        const double difference = meanDifference(loaded.image, expected);
        QVERIFY2(difference <= tolerance, qPrintable(u"mean difference %1"_qs.arg(difference)));
    }

    void greyJpegMatchesTheReferenceInGrey()
    {
        const platform::Picture loaded = loadPicture(testFile(u"jpeg/hopper_gray.jpg"_qs));
        const QImage expected =
            QImage(testFile(u"bmp/hopper.bmp"_qs)).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!expected.isNull());
        QVERIFY2(!loaded.failed(), qPrintable(loaded.failure.value_or(QString())));
        QCOMPARE(loaded.image.size(), expected.size());
        QVERIFY(meanDifference(loaded.image, expected) <= 3);
    }

    // CMYK as Photoshop writes it: the known colours of pure inks, each patch sampled in its middle.
    void cmykJpegGivesTheColoursOfItsInks_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("Adobe CMYK") << int(JCS_CMYK);
        QTest::newRow("Adobe YCCK") << int(JCS_YCCK);
    }

    void cmykJpegGivesTheColoursOfItsInks()
    {
        QFETCH(int, stored);
        const QList<Ink> inks{
            {255, 0, 0, 0}, {0, 255, 255, 0}, {255, 255, 0, 0}, {0, 0, 0, 128}, {0, 0, 0, 0}};
        const QList<QRgb> colours{qRgb(0, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(127, 127, 127),
                                  qRgb(255, 255, 255)};
        QTemporaryDir folder;
        const QString path = folder.filePath(u"cmyk.jpg"_qs);
        QVERIFY(writeFile(path, adobeCmykJpeg(inks, J_COLOR_SPACE(stored))));
        const platform::Picture loaded = loadPicture(path);
        QVERIFY2(!loaded.failed(), qPrintable(loaded.failure.value_or(QString())));
        QCOMPARE(loaded.image.size(), QSize(16 * int(inks.size()), 16));
        for (int patch = 0; patch < colours.size(); ++patch) {
            const QRgb seen = loaded.image.pixel(16 * patch + 8, 8);
            const QRgb known = colours[patch];
            QVERIFY2(std::abs(qRed(seen) - qRed(known)) <= 4 && std::abs(qGreen(seen) - qGreen(known)) <= 4 &&
                         std::abs(qBlue(seen) - qBlue(known)) <= 4,
                     qPrintable(u"patch %1: %2 instead of %3"_qs.arg(patch).arg(QColor(seen).name(),
                                                                                QColor(known).name())));
        }
    }

    // A camera held upright on its side: the picture stored across, the orientation tag turning it back.
    void turnedCameraPictureStandsUpright_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("orientation 6, turned right") << 6;
        QTest::newRow("orientation 8, turned left") << 8;
    }

    void turnedCameraPictureStandsUpright()
    {
        QFETCH(int, orientation);
        const QImage upright = QImage(testFile(u"bmp/rgb24.bmp"_qs)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!upright.isNull());
        QTemporaryDir folder;
        const QString path = folder.filePath(u"turned.jpg"_qs);
        QVERIFY(
            writeFile(path, jpegWithOrientation(storedForOrientation(upright, orientation), orientation)));
        // The other quarter turn would show the picture upside down, at the same size.
        const QImage upsideDown = upright.mirrored(true, true);

        const platform::Picture natural = loadPicture(path);
        QVERIFY2(!natural.failed(), qPrintable(natural.failure.value_or(QString())));
        QCOMPARE(natural.image.size(), QSize(127, 64));
        QVERIFY2(meanDifference(natural.image, upright) < 6,
                 qPrintable(QString::number(meanDifference(natural.image, upright))));
        QVERIFY(meanDifference(natural.image, upsideDown) > 30);

        // In a frame of other proportions, as the windows show it.
        const QSize frame(90, 120);
        const platform::Picture framed = loadPicture(path, frame);
        QVERIFY2(!framed.failed(), qPrintable(framed.failure.value_or(QString())));
        QCOMPARE(framed.image.size(), frame);
        const QImage framedUpright = upright.scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(meanDifference(framed.image, framedUpright) < 12);

        // Reduced to fit the printed page's largest size, keeping the upright proportions.
        const platform::Picture within = loadPictureWithin(path, QSize(50, 50));
        QVERIFY2(!within.failed(), qPrintable(within.failure.value_or(QString())));
        QCOMPARE(within.image.size(), QSize(50, 25));
        const QImage withinUpright =
            upright.scaled(QSize(50, 25), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(meanDifference(within.image, withinUpright) < 12);
    }

    void metafilesDraw_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("drawing") << u"wmf/drawing.wmf"_qs;
        QTest::newRow("symbol fonts") << u"wmf/wmf2svg_symbol-font-tables.wmf"_qs;
        QTest::newRow("plain metafile") << u"wmf/drawing_not_placeable.wmf"_qs;
        QTest::newRow("plain metafile with text") << u"wmf/wmf2svg_symbol-font-tables_not_placeable.wmf"_qs;
    }

    void metafilesDraw()
    {
        QFETCH(QString, file);
        const platform::Picture natural = loadPicture(testFile(file));
        QVERIFY2(!natural.failed(), qPrintable(natural.failure.value_or(QString())));
        QVERIFY(natural.image.width() >= 16 && natural.image.height() >= 16);
        QVERIFY(natural.image.width() <= 4096 && natural.image.height() <= 4096);
        QVERIFY(distinctColours(natural.image) > 1);
        const platform::Picture framed = loadPicture(testFile(file), QSize(217, 153));
        QCOMPARE(framed.image.size(), QSize(217, 153));
    }

    // Without the placeable header the size comes from the metafile's own window: the same drawing fills the
    // frame the same way (only the outline's width, set in the file's units, comes out differently).
    void plainMetafileDrawsAsItsPlaceableSource()
    {
        const QSize frame(217, 153);
        const platform::Picture plain = loadPicture(testFile(u"wmf/drawing_not_placeable.wmf"_qs), frame);
        const platform::Picture placeable = loadPicture(testFile(u"wmf/drawing.wmf"_qs), frame);
        QVERIFY2(!plain.failed(), qPrintable(plain.failure.value_or(QString())));
        QVERIFY2(!placeable.failed(), qPrintable(placeable.failure.value_or(QString())));
        QVERIFY2(meanDifference(plain.image, placeable.image) < 10,
                 qPrintable(QString::number(meanDifference(plain.image, placeable.image))));
    }

    // A valid metafile with a record libwmf finds too short: it may draw, or it fails cleanly with a reason.
    void metafileLibwmfCannotPlayDrawsOrFailsCleanly()
    {
        const platform::Picture picture =
            loadPicture(testFile(u"wmf/wmf2svg_fulltest.wmf"_qs), QSize(217, 153));
        if (picture.failed()) {
            QVERIFY(picture.image.isNull());
            return;
        }
        QCOMPARE(picture.image.size(), QSize(217, 153));
        QVERIFY(distinctColours(picture.image) > 1);
    }

    // libwmf writes its complaints to stderr unless told not to; none may reach the user's terminal.
    void metafileLibraryStaysQuiet()
    {
        QTemporaryDir folder;
        const QString captured = folder.filePath(u"stderr.txt"_qs);
        const int saved = dup(STDERR_FILENO);
        const int target =
            ::open(QFile::encodeName(captured).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(saved >= 0 && target >= 0);
        dup2(target, STDERR_FILENO);
        const platform::Picture broken = loadPicture(testFile(u"wmf/wmf2svg_fulltest.wmf"_qs));
        const platform::Picture text =
            loadPicture(testFile(u"wmf/wmf2svg_symbol-font-tables_not_placeable.wmf"_qs));
        fflush(stderr);
        dup2(saved, STDERR_FILENO);
        ::close(target);
        ::close(saved);
        QVERIFY(broken.failed());
        QVERIFY(!broken.failure.value_or(QString()).isEmpty());
        QVERIFY(!text.failed());
        QFile output(captured);
        QVERIFY(output.open(QIODevice::ReadOnly));
        QCOMPARE(output.readAll(), QByteArray());
    }

    void brokenFilesFailCleanly_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("short bmp") << u"broken/shortfile.bmp"_qs;
        QTest::newRow("3000000 x 2000000 bmp") << u"broken/reallybig.bmp"_qs;
        QTest::newRow("bit count 30000") << u"broken/badbitcount.bmp"_qs;
        QTest::newRow("zero-width gif") << u"broken/zero_width.gif"_qs;
        QTest::newRow("truncated jpeg") << u"broken/truncated_jpeg.jpg"_qs;
        QTest::newRow("segment beyond the end") << u"broken/broken-adobe-segment-length-beyond-eof.jpg"_qs;
        QTest::newRow("not a picture") << u"CP932.TXT"_qs;
        QTest::newRow("missing file") << u"no-such-file.jpg"_qs;
    }

    void brokenFilesFailCleanly()
    {
        QFETCH(QString, file);
        const platform::Picture picture = loadPicture(testFile(file), QSize(145, 113));
        QVERIFY(picture.failed());
        QVERIFY(picture.image.isNull());
    }

    // Metafiles that crash libwmf or make it loop, and paths that name no regular file: each fails with its
    // reason, in no more than the time limit of a metafile, and the program goes on.
    void harmfulFilesFailInTime_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pattern brush 0 pixels high: division fault")
            << faultFile(u"wmf-pattern-brush-zero-high.wmf"_qs) << u"異常終了"_qs;
        QTest::newRow("bitmap header of size 0: endless loop")
            << faultFile(u"wmf-bitmap-header-size-zero.wmf"_qs) << u"時間がかかりすぎる"_qs;
        QTest::newRow("a device without end") << u"/dev/zero"_qs << u"通常のファイルではありません"_qs;
        QTest::newRow("a folder") << u"/"_qs << u"通常のファイルではありません"_qs;
    }

    void harmfulFilesFailInTime()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        for (const QSize shown : {QSize(), QSize(145, 113)}) {
            QElapsedTimer clock;
            clock.start();
            const platform::Picture picture = loadPicture(file, shown);
            QVERIFY2(clock.elapsed() < givenUpWithinMs, qPrintable(u"%1 ms"_qs.arg(clock.elapsed())));
            QVERIFY(picture.failed());
            QVERIFY2(reasonShown(picture).contains(reason), qPrintable(picture.failure.value_or(QString())));
            QVERIFY(picture.image.isNull());
        }
        QVERIFY(platform::loadPictureWithin(file, QSize(2500, 1800)).failed());
    }

    // Opening a named pipe for reading would wait until something writes into it.
    void namedPipeIsNotWaitedOn()
    {
        QTemporaryDir folder;
        const QString pipe = folder.filePath(u"cover.jpg"_qs);
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const platform::Picture picture = loadPicture(pipe, QSize(145, 113));
        QVERIFY(picture.failed());
        QVERIFY2(reasonShown(picture).contains(u"通常のファイルではありません"_qs),
                 qPrintable(picture.failure.value_or(QString())));
        QVERIFY(platform::loadPictureWithin(pipe, QSize(2500, 1800)).failed());
    }

    // A few bytes of header may announce gigabytes of pixels: what is announced decides, not the file size.
    void announcedSizesAreBounded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Run-length coded: one "end of picture" code stands for all 16384 x 16384 pixels (1 GB decoded).
        QTest::newRow("RLE8, 16384 x 16384") << bmp(16384, 16384, 8, 1, QByteArray("\x00\x01", 2));
        QTest::newRow("RLE4, 10000 x 10000") << bmp(10000, 10000, 4, 2, QByteArray("\x00\x01", 2));
        QTest::newRow("uncompressed, largest header values")
            << bmp(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, QByteArray(64, '\x7F'));
        QTest::newRow("uncompressed, 20000 x 20000, 24 bits")
            << bmp(20000, 20000, 24, 0, QByteArray(64, '\x7F'));
    }

    void announcedSizesAreBounded()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QFile file(folder.filePath(u"big.bmp"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        for (const QSize shown : {QSize(145, 113), QSize()}) {
            const platform::Picture picture = loadPicture(file.fileName(), shown);
            QVERIFY(picture.failed());
            QVERIFY(picture.image.isNull());
        }
    }

    // 2^31 - 1 rows of 2^31 - 1 pixels of 4 bytes end beyond 2^63 bytes: no file reaches that far.
    void bmpPixelEndDoesNotOverflow()
    {
        const QByteArray bytes = bmp(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, QByteArray(64, '\x7F'));
        const auto layout = platform::readBmpLayout(bytes);
        QVERIFY(layout);
        QVERIFY(layout->pixelDataEnd > qint64(1) << 62);
    }

    // A few bytes of JPEG header may announce gigabytes of coefficients, which libjpeg would allocate and
    // fill whatever the scale asked for, or gigapixels it would decode as zeros from where the data ends (at
    // the file's end, at an end marker, or at each of a run of restart markers): whatever the header, one
    // loading costs a bounded amount of memory, measured in a process of its own under an address-space
    // limit, at every size the windows ask for. Each is refused: its data ends in the first row of blocks,
    // or is too short for the blocks it announces.
    void forgedJpegHeadersCostBoundedMemory_data()
    {
        using pokoperi::testing::ForgedCoding;
        using pokoperi::testing::ForgedEnding;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QSize>("size");
        struct Use
        {
            const char* name;
            const char* how;
            QSize size;
        };
        const Use uses[] = {{"thumbnail", "shown", {145, 113}},
                            {"editor frame", "shown", {217, 153}},
                            {"cover", "shown", {337, 249}},
                            {"printing", "within", {2500, 1800}}};
        struct Forgery
        {
            const char* name;
            ForgedCoding coding;
            ForgedEnding ending;
            QList<int> sides;
        };
        const Forgery forgeries[] = {
            {"progressive", ForgedCoding::Progressive, ForgedEnding::DataStops, {8000, 20000, 65500}},
            {"baseline", ForgedCoding::Baseline, ForgedEnding::DataStops, {8000, 20000, 65500}},
            {"baseline with an end marker", ForgedCoding::Baseline, ForgedEnding::EndMarker, {20000, 65500}},
            {"baseline of restart markers",
             ForgedCoding::Baseline,
             ForgedEnding::RestartMarkers,
             {20000, 65500}},
            {"arithmetic with an end marker",
             ForgedCoding::Arithmetic,
             ForgedEnding::EndMarker,
             {20000, 65500}},
            {"arithmetic of restart markers",
             ForgedCoding::Arithmetic,
             ForgedEnding::RestartMarkers,
             {20000, 65500}},
            // As long as the blocks need, so that only the end marker tells the data has ended.
            {"baseline with an end marker and filler",
             ForgedCoding::Baseline,
             ForgedEnding::EndMarkerThenFiller,
             {20000}},
        };
        for (const Forgery& forgery : forgeries) {
            for (const int side : forgery.sides) {
                for (const int components : {1, 3}) {
                    for (const Use& use : uses) {
                        QTest::addRow("%s %d x %d, %d component%s, %s", forgery.name, side, side, components,
                                      components == 1 ? "" : "s", use.name)
                            << pokoperi::testing::forgedJpeg(forgery.coding, quint16(side), quint16(side),
                                                             components, forgery.ending)
                            << QString::fromLatin1(use.how) << use.size;
                    }
                }
            }
        }
    }

    void forgedJpegHeadersCostBoundedMemory()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, how);
        QFETCH(QSize, size);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"forged.jpg"_qs);
        QVERIFY(writeFile(path, bytes));
        const ChildLoad load = loadInChild(path, how, size);
        QVERIFY2(load.ended, "the loading process did not end normally");
        QVERIFY2(load.result.startsWith(u"failed: "_qs), qPrintable(load.result));
        // Nothing is touched in proportion to what the header announces: the process peaks as it does
        // loading a small picture, but for a few megabytes.
        QVERIFY(smallPicturePeak > 0);
        QVERIFY2(load.peakMegabytes <= smallPicturePeak + 16 + shadowMegabytes,
                 qPrintable(u"peak %1 MB"_qs.arg(load.peakMegabytes)));
    }

    // A header whose coefficients alone exceed the pictures' budget is refused with the memory it would
    // need: 40000 x 40000 pixels of one component are 5000 x 5000 blocks of 64 coefficients of 2 bytes,
    // 3,200,000,000 bytes (3052 MB), before the pixels and the working rows.
    void pictureNeedingMoreThanTheBudgetSaysHowMuch()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"forged.jpg"_qs);
        QVERIFY(writeFile(path, pokoperi::testing::forgedJpegHeader(true, 40000, 40000, 1)));
        const platform::Picture picture = loadPicture(path, QSize(145, 113));
        QVERIFY(picture.failed());
        const QRegularExpressionMatch needed =
            QRegularExpression(
                u"表示に (\\d+) MB のメモリが必要で、写真に使えるメモリ（384 MB）を超えます"_qs)
                .match(picture.failure.value_or(QString()));
        QVERIFY2(needed.hasMatch(), qPrintable(picture.failure.value_or(QString())));
        QVERIFY2(needed.captured(1).toInt() >= 3052, qPrintable(picture.failure.value_or(QString())));
    }

    // Real camera pictures of up to 100 megapixels still show at every size the windows ask for, within
    // the pictures' budget: a baseline one (libjpeg decodes it a row of blocks at a time) and a progressive
    // one (its coefficients, 144 MB at 4:2:0, kept whole), both as libjpeg writes them by default.
    void largeCameraPicturesShowWithinTheBudget_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shown");
        for (const auto& [name, picture, progressive] :
             {std::tuple{"baseline 12000 x 8400", QSize(12000, 8400), false},
              std::tuple{"progressive 8000 x 6000", QSize(8000, 6000), true}}) {
            QTest::addRow("%s, thumbnail", name)
                << picture << progressive << u"shown"_qs << QSize(145, 113) << QSize(145, 113);
            QTest::addRow("%s, editor frame", name)
                << picture << progressive << u"shown"_qs << QSize(217, 153) << QSize(217, 153);
            QTest::addRow("%s, printing", name) << picture << progressive << u"within"_qs << QSize(2500, 1800)
                                                << picture.scaled(2500, 1800, Qt::KeepAspectRatio);
        }
    }

    void largeCameraPicturesShowWithinTheBudget()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, progressive);
        QFETCH(QString, how);
        QFETCH(QSize, size);
        QFETCH(QSize, shown);
        const QString path =
            largePictures.filePath(u"%1x%2-%3.jpg"_qs.arg(picture.width())
                                       .arg(picture.height())
                                       .arg(progressive ? u"progressive"_qs : u"baseline"_qs));
        QVERIFY(QFile::exists(path) ||
                writeShadingJpeg(path, picture.width(), picture.height(), progressive));
        const ChildLoad load = loadInChild(path, how, size);
        QVERIFY2(load.ended, "the loading process did not end normally");
        QCOMPARE(load.result, u"%1x%2"_qs.arg(shown.width()).arg(shown.height()));
        QVERIFY(smallPicturePeak > 0);
        QVERIFY2(load.peakMegabytes <= smallPicturePeak + platform::pictureMemoryBudget / (1024 * 1024),
                 qPrintable(u"peak %1 MB"_qs.arg(load.peakMegabytes)));
    }

    // The largest picture decoded is 8192 x 8192 pixels (64 megapixels, 256 MB): a real JPEG of that size,
    // as libjpeg writes one, shows at its own size; one pixel more a side is refused.
    void largestJpegShowsAtItsOwnSize_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("shown");
        QTest::newRow("8192 x 8192") << 8192 << true;
        QTest::newRow("8193 x 8193") << 8193 << false;
    }

    void largestJpegShowsAtItsOwnSize()
    {
        QFETCH(int, side);
        QFETCH(bool, shown);
        const QString path = largePictures.filePath(u"%1x%1-baseline.jpg"_qs.arg(side));
        QVERIFY(QFile::exists(path) || writeShadingJpeg(path, side, side, false));
        const ChildLoad load = loadInChild(path, u"shown"_qs, QSize());
        QVERIFY2(load.ended, "the loading process did not end normally");
        if (shown) {
            QCOMPARE(load.result, u"%1x%1"_qs.arg(side));
        } else {
            const QString failed = u"failed: "_qs;
            QVERIFY2(load.result.startsWith(failed) &&
                         platform::reasonInJapanese(load.result.mid(failed.size()))
                             .contains(u"写真が大きすぎます"_qs),
                     qPrintable(load.result));
        }
    }

    // Six pictures loaded side by side, as a screen of the list loads them, take no more than the
    // pictures' budget together above what one small picture takes, whatever each would take alone: the
    // budget is counted before the memory is taken, by JPEG's coefficients as by BMP's pixels. Two fit
    // in it at once here, so four wait.
    void sixLargePicturesSideBySideStayWithinTheBudget_data()
    {
        QTest::addColumn<QString>("kind");
        // Progressive 48 megapixels: 144 MB of coefficients each, kept whole while it decodes.
        QTest::newRow("progressive JPEG 8000 x 6000") << u"jpeg"_qs;
        // 4096 x 4096 at 24 bits: 48 MB of file, 64 MB decoded and its copy each.
        QTest::newRow("BMP 4096 x 4096, 24 bits") << u"bmp"_qs;
    }

    void sixLargePicturesSideBySideStayWithinTheBudget()
    {
        QFETCH(QString, kind);
        const QString path = largePictures.filePath(kind == u"jpeg"_qs ? u"8000x6000-progressive.jpg"_qs
                                                                       : u"4096x4096-24-bits.bmp"_qs);
        if (kind == u"jpeg"_qs)
            QVERIFY(QFile::exists(path) || writeShadingJpeg(path, 8000, 6000, true));
        else
            QVERIFY(QFile::exists(path) ||
                    writeFile(path, bmp(4096, 4096, 24, 0, QByteArray(4096 * 4096 * 3, '\x60'))));
        const ChildLoad load = loadInChild(path, u"six"_qs, QSize(145, 113));
        QVERIFY2(load.ended, "the loading process did not end normally");
        QCOMPARE(load.result, u"145x113"_qs);
        QVERIFY(smallPicturePeak > 0);
        QVERIFY2(load.peakMegabytes <= smallPicturePeak + budgetMegabytes + shadowMegabytes,
                 qPrintable(u"peak %1 MB"_qs.arg(load.peakMegabytes)));
    }

    // One picture may take the whole budget of 384 MB, not a byte more; what a loading held is given back
    // when it ends, also when its decoding was refused more than it held, so the whole budget is free again.
    void budgetTakesExactlyItsWholeSize_data()
    {
        QTest::addColumn<qint64>("asked");
        QTest::addColumn<bool>("granted");
        QTest::newRow("the whole budget") << megabytes(budgetMegabytes) << true;
        QTest::newRow("a byte more") << megabytes(budgetMegabytes) + 1 << false;
        QTest::newRow("a byte less") << megabytes(budgetMegabytes) - 1 << true;
    }

    void budgetTakesExactlyItsWholeSize()
    {
        QFETCH(qint64, asked);
        QFETCH(bool, granted);
        {
            platform::PictureMemory whole(asked);
            QCOMPARE(whole.granted(), granted);
        }
        {
            platform::PictureMemory growing(0);
            QVERIFY(growing.granted());
            QCOMPARE(growing.mayUse(asked), granted);
        }
        platform::PictureMemory after(0);
        QVERIFY2(after.mayUse(megabytes(budgetMegabytes)), "the budget was not given back");
    }

    // Refusals, each checked at once with a probe that never waits, so that a budget not given back fails
    // the test instead of making the next loading wait for good.
    void budgetIsGivenBackAfterARefusal()
    {
        const auto wholeBudgetFree = [] {
            platform::PictureMemory probe(0);
            return probe.mayUse(megabytes(budgetMegabytes));
        };
        for (int round = 0; round < 10; ++round) {
            {
                platform::PictureMemory loading(0);
                QVERIFY(loading.mayUse(megabytes(100)));
                QVERIFY(!loading.mayUse(megabytes(budgetMegabytes))); // refused: more than the whole budget
                QVERIFY(loading.wanted() > 0);
            }
            QVERIFY2(wholeBudgetFree(),
                     qPrintable(u"the budget was not given back (round %1)"_qs.arg(round)));
        }
        // Pictures refused by the loader: one whose decoding needs more than the budget, one whose header
        // announces more pixels than a picture may have.
        QTemporaryDir folder;
        const QString forged = folder.filePath(u"forged.jpg"_qs);
        QVERIFY(writeFile(forged, pokoperi::testing::forgedJpegHeader(true, 40000, 40000, 1)));
        const QString huge = folder.filePath(u"huge.bmp"_qs);
        QVERIFY(writeFile(huge, bmp(16384, 16384, 8, 1, QByteArray("\x00\x01", 2))));
        for (int round = 0; round < 10; ++round) {
            for (const QString& refused : {forged, huge}) {
                QVERIFY(loadPicture(refused, QSize(145, 113)).failed());
                QVERIFY2(wholeBudgetFree(),
                         qPrintable(u"the budget was not given back after %1"_qs.arg(refused)));
            }
        }
        QVERIFY(!loadPicture(testFile(u"jpeg/hopper.jpg"_qs), QSize(145, 113)).failed());
    }

    // A loading refused at one stage and then, holding all it needed up to there, at a later one (the memory
    // other pictures hold having changed meanwhile) goes on waiting for the rest: the file was not
    // rewritten, and it is shown once the memory is free. Progressive 4000 x 3000 (4:2:0) shown at
    // 3900 x 2900 keeps 36 MB of coefficients and 48 MB of decoded pixels, then makes a 45 MB copy at the
    // shown size. The budget other loadings leave free is first the file and 30 MB (too little for the
    // decoding), then the file and 100 MB (enough for it, not for the copy as well), then all of it.
    void loadingRefusedAgainAtALaterStageWaits()
    {
        const QString path = largePictures.filePath(u"4000x3000-progressive.jpg"_qs);
        QVERIFY(QFile::exists(path) || writeShadingJpeg(path, 4000, 3000, true));
        const qint64 file = QFileInfo(path).size();
        QVERIFY(file > 0 && file < megabytes(30));
        const qint64 budget = megabytes(budgetMegabytes);
        const auto freeNow = [](qint64 bytes) {
            platform::PictureMemory probe(0);
            return probe.mayUse(bytes);
        };
        const QSize shown(3900, 2900);
        std::optional<platform::PictureMemory> others;
        others.emplace(budget - file - megabytes(30));
        QVERIFY(others->granted());
        QFuture<platform::Picture> loading =
            QtConcurrent::run([path, shown] { return platform::loadPicture(path, shown); });
        // Reading the file and its header takes a few milliseconds; then the loading waits for the decoding.
        QTest::qWait(1000);
        QVERIFY2(!loading.isFinished(), "the loading did not wait for the memory its decoding needs");
        const qint64 laterOthers = budget - file - megabytes(100);
        others.reset();
        others.emplace(laterOthers);
        QVERIFY(others->granted());
        // The loading holds its memory while it decodes, and gives it all back when the copy is refused.
        QTRY_VERIFY_WITH_TIMEOUT(loading.isFinished() || !freeNow(budget - laterOthers), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(loading.isFinished() || freeNow(budget - laterOthers), 120000);
        others.reset();
        QTRY_VERIFY_WITH_TIMEOUT(loading.isFinished(), 120000);
        const platform::Picture picture = loading.result();
        QVERIFY2(!picture.failed(), qPrintable(picture.failure.value_or(QString())));
        QCOMPARE(picture.image.size(), shown);
        // The shading: black at the top, white at the bottom.
        QVERIFY2(qGray(picture.image.pixel(1950, 20)) < 16,
                 qPrintable(QString::number(qGray(picture.image.pixel(1950, 20)))));
        QVERIFY2(qGray(picture.image.pixel(1950, 2880)) > 240,
                 qPrintable(QString::number(qGray(picture.image.pixel(1950, 2880)))));
    }

    // Each scan of a progressive file is a pass over the picture's coefficients; a file may not make a
    // decoding take the time of hundreds of them.
    void progressiveScansAreBounded_data()
    {
        QTest::addColumn<int>("scans");
        QTest::addColumn<bool>("shown");
        QTest::newRow("as many as allowed") << platform::maxJpegScans << true;
        QTest::newRow("one more") << platform::maxJpegScans + 1 << false;
        QTest::newRow("five thousand") << 5000 << false;
    }

    void progressiveScansAreBounded()
    {
        QFETCH(int, scans);
        QFETCH(bool, shown);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"scans.jpg"_qs);
        QVERIFY(writeFile(path, progressiveJpegWithScans(scans)));
        const platform::Picture picture = loadPicture(path, QSize(145, 113));
        QCOMPARE(picture.failed(), !shown);
        if (shown) {
            const QColor seen = picture.image.pixelColor(72, 56);
            QVERIFY2(std::abs(seen.red() - 40) <= 4 && std::abs(seen.green() - 120) <= 4 &&
                         std::abs(seen.blue() - 200) <= 4,
                     qPrintable(seen.name()));
        } else
            QVERIFY2(reasonShown(picture).contains(u"走査が 100 回を超えています"_qs),
                     qPrintable(picture.failure.value_or(QString())));
    }

    // The readers' file-size limit at its edge, with files of zeros that take no disk: up to the limit a
    // file is read (and found not to be a picture), beyond it refused unread.
    void pictureFileSizeLimitHoldsAtItsEdge_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("one byte under the limit") << platform::maxPictureFileSize - 1 << true;
        QTest::newRow("at the limit") << platform::maxPictureFileSize << true;
        QTest::newRow("one byte over the limit") << platform::maxPictureFileSize + 1 << false;
    }

    void pictureFileSizeLimitHoldsAtItsEdge()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        QTemporaryDir folder;
        QFile file(folder.filePath(u"zeros.bmp"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size));
        file.close();
        const platform::Picture picture = loadPicture(file.fileName(), QSize(145, 113));
        QVERIFY(picture.failed());
        QVERIFY2(reasonShown(picture).contains(u"ファイルが大きすぎます"_qs) != read,
                 qPrintable(picture.failure.value_or(QString())));
    }

    // A damaged run-length BMP leaves pixels unset, whose indexes may lie beyond the colour table: every
    // index a palette picture can hold has a colour, and the picture scales to a thumbnail (where Qt read
    // past the table's end, found by fuzzing).
    void paletteCoversEveryIndexOfADamagedRunLengthBmp()
    {
        const platform::Picture own = loadPicture(faultFile(u"bmp-rle4-pixels-left-unset.bmp"_qs));
        QVERIFY2(!own.failed(), qPrintable(own.failure.value_or(QString())));
        QCOMPARE(own.image.format(), QImage::Format_Indexed8);
        QCOMPARE(own.image.colorCount(), 256);
        QCOMPARE(own.image.color(255), qRgb(0, 0, 0));
        for (int round = 0; round < 20; ++round) {
            const platform::Picture thumbnail =
                loadPicture(faultFile(u"bmp-rle4-pixels-left-unset.bmp"_qs), {145, 113});
            QCOMPARE(thumbnail.image.size(), QSize(145, 113));
        }
    }

    // The helper bounds its own memory: a drawing of 12000 x 12000 pixels (over a gigabyte with its copy)
    // fails inside the helper instead of taking the machine's memory.
    void helperMemoryIsBounded()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer cannot run under an address-space limit, so its builds draw without one");
#endif
        QProcess helper;
        helper.setStandardInputFile(testFile(u"wmf/drawing.wmf"_qs));
        helper.start(QStringLiteral(POKOPERI_WMF_HELPER), {u"12000"_qs, u"12000"_qs, u"12000"_qs});
        QVERIFY(helper.waitForFinished(30000));
        const QByteArray answer = helper.readAllStandardOutput();
        QVERIFY(answer.size() < 12000LL * 12000 * 4);
    }

    // A helper of another version than the program (one an update put in place while the program runs) is
    // not started: the metafile fails with the reason that tells the user to start the program again.
    void helperOfAnotherVersionIsNotStarted()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString helper = folder.filePath(u"pokoperi-wmf"_qs);
        QVERIFY(pokoperi::testing::copyAsVersion(QStringLiteral(POKOPERI_WMF_HELPER), helper, "0.9.9"));
        platform::setWmfHelperForTests(helper);
        const platform::Picture picture = loadPicture(testFile(u"wmf/drawing.wmf"_qs), QSize(145, 113));
        platform::setWmfHelperForTests({});
        QVERIFY(picture.image.isNull());
        QCOMPARE(picture.failure.value_or(QString()), pokoperi::testing::partOfAnotherVersionMessage(helper));

        // The same copy as built draws.
        QVERIFY(QFile::remove(helper));
        QVERIFY(
            pokoperi::testing::copyAsVersion(QStringLiteral(POKOPERI_WMF_HELPER), helper, POKOPERI_VERSION));
        platform::setWmfHelperForTests(helper);
        const platform::Picture drawn = loadPicture(testFile(u"wmf/drawing.wmf"_qs), QSize(145, 113));
        platform::setWmfHelperForTests({});
        QVERIFY2(!drawn.failed(), qPrintable(drawn.failure.value_or(QString())));
        QCOMPARE(drawn.image.size(), QSize(145, 113));
    }

    // The fake helpers above are right but for their fault: the same header and all the pixels, and a
    // clean exit, make a picture.
    void wellBehavedFakeHelperDraws()
    {
        QTemporaryDir folder;
        QVERIFY(useFakeHelper(folder.filePath(u"helper"_qs),
                              R"(printf 'PWMF\221\0\0\0q\0\0\0\0\0\0\0'; head -c 65540 /dev/zero)"));
        const platform::Picture picture = loadPicture(testFile(u"wmf/drawing.wmf"_qs), QSize(145, 113));
        platform::setWmfHelperForTests({});
        QVERIFY2(!picture.failed(), qPrintable(picture.failure.value_or(QString())));
        QCOMPARE(picture.image.size(), QSize(145, 113));
        QCOMPARE(picture.image.pixel(72, 56), qRgb(0, 0, 0));
    }

    // What the helper sends back is checked, not trusted: an answer that is not exactly one picture of the
    // size asked for, an exit that is not a clean one, or a helper that does not end is a failure.
    void misbehavingHelperIsAFailure_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QString>("reason");
        // The header of a 145 x 113 picture: "PWMF", width, height, no failure text (little-endian words).
        const QByteArray header = R"(printf 'PWMF\221\0\0\0q\0\0\0\0\0\0\0')";
        const QSize thumbnail(145, 113);
        const QString unreadable = u"答えが正しくありません"_qs;
        const QString tooLong = u"答えが長すぎます"_qs;
        QTest::newRow("nonsense") << QByteArray("printf 'nonsense, and more of it'") << thumbnail
                                  << unreadable;
        QTest::newRow("nothing") << QByteArray("true") << thumbnail << u"何も返しませんでした"_qs;
        QTest::newRow("half the pixels") << header + "; head -c 32770 /dev/zero" << thumbnail << unreadable;
        QTest::newRow("pixels of another size")
            << QByteArray(R"(printf 'PWMF\n\0\0\0\n\0\0\0\0\0\0\0'; head -c 400 /dev/zero)") << thumbnail
            << unreadable;
        // Complete answers, each exactly as long as the picture its header announces, of the wrong size.
        QTest::newRow("a whole picture one row short")
            << QByteArray(R"(printf 'PWMF\221\0\0\0p\0\0\0\0\0\0\0'; head -c 64960 /dev/zero)") << thumbnail
            << unreadable;
        QTest::newRow("a whole picture, transposed (113 x 145)")
            << QByteArray(R"(printf 'PWMF\161\0\0\0\221\0\0\0\0\0\0\0'; head -c 65540 /dev/zero)")
            << thumbnail << unreadable;
        QTest::newRow("a whole picture, then one byte more")
            << header + "; head -c 65541 /dev/zero" << thumbnail << tooLong;
        QTest::newRow("a whole picture, then a second header")
            << header + "; head -c 65540 /dev/zero; " + header << thumbnail << tooLong;
        // At the metafile's own size the helper may answer with any picture up to the largest drawn, so
        // what comes after a whole one is found in the answer, not by the reading.
        QTest::newRow("a whole picture at its own size (109 x 109), then one byte more")
            << QByteArray(R"(printf 'PWMF\155\0\0\0\155\0\0\0\0\0\0\0'; head -c 47525 /dev/zero)") << QSize()
            << unreadable;
        QTest::newRow("a whole picture at its own size, then a second header")
            << QByteArray(R"(printf 'PWMF\155\0\0\0\155\0\0\0\0\0\0\0'; head -c 47524 /dev/zero; )"
                          R"(printf 'PWMF\155\0\0\0\155\0\0\0\0\0\0\0')")
            << QSize() << unreadable;
        QTest::newRow("endless output") << QByteArray("cat /dev/zero") << thumbnail << tooLong;
        QTest::newRow("a whole picture, then exit code 3")
            << header + "; head -c 65540 /dev/zero; exit 3" << thumbnail << u"終了コード 3"_qs;
        QTest::newRow("killed by a signal") << QByteArray("kill -SEGV $$") << thumbnail << u"シグナル 11"_qs;
        QTest::newRow("output closed, still running")
            << QByteArray("exec >&-; exec sleep 60") << thumbnail << u"終わらない"_qs;
    }

    void misbehavingHelperIsAFailure()
    {
        QFETCH(QByteArray, script);
        QFETCH(QSize, shown);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(useFakeHelper(folder.filePath(u"helper"_qs), script));
        QElapsedTimer clock;
        clock.start();
        const platform::Picture picture = loadPicture(testFile(u"wmf/drawing.wmf"_qs), shown);
        platform::setWmfHelperForTests({});
        QVERIFY2(clock.elapsed() < givenUpWithinMs, qPrintable(u"%1 ms"_qs.arg(clock.elapsed())));
        QVERIFY(picture.failed());
        QVERIFY2(reasonShown(picture).contains(reason), qPrintable(picture.failure.value_or(QString())));
        QVERIFY(picture.image.isNull());
    }

    // The same whole picture at the metafile's own size, and nothing after it, is a picture: the rows above
    // fail for what follows it.
    void wholeAnswerAtItsOwnSizeDraws()
    {
        QTemporaryDir folder;
        QVERIFY(useFakeHelper(folder.filePath(u"helper"_qs),
                              R"(printf 'PWMF\155\0\0\0\155\0\0\0\0\0\0\0'; head -c 47524 /dev/zero)"));
        const platform::Picture picture = loadPicture(testFile(u"wmf/drawing.wmf"_qs));
        platform::setWmfHelperForTests({});
        QVERIFY2(!picture.failed(), qPrintable(picture.failure.value_or(QString())));
        QCOMPARE(picture.image.size(), QSize(109, 109));
    }

    // libwmf loads the fonts it draws text with before it draws anything: without them no metafile draws,
    // and the reason says so, in Japanese, instead of calling the file damaged. The fonts' folder is hidden
    // from the helper alone by an empty folder mounted over it in a mount namespace of its own (as root, as
    // the tests run in CI).
    void metafileWithoutItsFontsSaysSo()
    {
        if (geteuid() != 0 || QStandardPaths::findExecutable(u"unshare"_qs).isEmpty())
            QSKIP("hiding the fonts needs root and unshare");
        const QString fonts = u"/usr/share/fonts/type1/urw-base35"_qs;
        QVERIFY(QDir(fonts).exists());
        QTemporaryDir folder;
        const QString empty = folder.filePath(u"empty"_qs);
        QVERIFY(QDir().mkpath(empty));
        const QString helper = folder.filePath(u"helper"_qs);
        QFile script(helper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            u"#!/bin/sh\nexec unshare --mount sh -c 'mount --bind \"$0\" \"$1\" && shift && exec \"$@\"' "
            "'%1' '%2' '%3' \"$@\"\n"_qs.arg(empty, fonts, QStringLiteral(POKOPERI_WMF_HELPER))
                .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        platform::setWmfHelperForTests(helper);
        QList<platform::Picture> pictures;
        for (const char* name : {"wmf2svg_symbol-font-tables.wmf", "drawing.wmf"})
            pictures.append(loadPicture(testFile(u"wmf/"_qs + QLatin1StringView(name)), QSize(145, 113)));
        platform::setWmfHelperForTests({});
        for (const platform::Picture& picture : pictures) {
            QVERIFY(picture.failed());
            QVERIFY2(picture.failure.value_or(QString()).contains(u"フォント"_qs) &&
                         picture.failure.value_or(QString()).contains(u"fonts-urw-base35"_qs),
                     qPrintable(picture.failure.value_or(QString())));
        }
    }

    // The page list loads its thumbnails on worker threads: metafiles among them draw side by side, each in
    // its own helper, and a harmful one fails alone.
    void metafilesDrawOnSeveralThreadsAtOnce()
    {
        QStringList files;
        for (int n = 0; n < 12; ++n)
            files << (n % 4 == 3 ? faultFile(u"wmf-pattern-brush-zero-high.wmf"_qs)
                                 : testFile(u"wmf/drawing.wmf"_qs));
        const QList<platform::Picture> pictures = QtConcurrent::blockingMapped<QList<platform::Picture>>(
            files, [](const QString& file) { return loadPicture(file, QSize(145, 113)); });
        QCOMPARE(pictures.size(), files.size());
        for (qsizetype n = 0; n < files.size(); ++n) {
            const bool harmful = n % 4 == 3;
            QCOMPARE(pictures[n].failed(), harmful);
            QCOMPARE(pictures[n].image.size(), harmful ? QSize(0, 0) : QSize(145, 113));
        }
    }

    void contentDecidesTheKind()
    {
        QTemporaryDir folder;
        const QString bmpNamedJpg = folder.filePath(u"really-a-bmp.jpg"_qs);
        QVERIFY(QFile::copy(testFile(u"bmp/rgb24.bmp"_qs), bmpNamedJpg));
        QCOMPARE(loadPicture(bmpNamedJpg).image.size(), QSize(127, 64));

        const QString jpgNamedGif = folder.filePath(u"really-a-jpeg.gif"_qs);
        QVERIFY(QFile::copy(testFile(u"jpeg/flower.jpg"_qs), jpgNamedGif));
        QCOMPARE(loadPicture(jpgNamedGif).image.size(), QSize(480, 360));

        QFile noise(folder.filePath(u"noise.gif"_qs));
        QVERIFY(noise.open(QIODevice::WriteOnly));
        QRandomGenerator random(1234);
        QByteArray bytes(4096, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        bytes.replace(0, 6, "GIF89a");
        noise.write(bytes);
        noise.close();
        const platform::Picture picture = loadPicture(noise.fileName());
        QVERIFY(picture.failed());
    }

    void emptyPathIsTheEmptyPicture()
    {
        const platform::Picture picture = loadPicture(QString(), QSize(10, 10));
        QVERIFY(!picture.failed());
        QVERIFY(picture.image.isNull());
    }

    void scaledDecodingGivesTheShownSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("jpeg reduced") << u"jpeg/flower.jpg"_qs << QSize(145, 113);
        QTest::newRow("jpeg stretched") << u"jpeg/flower.jpg"_qs << QSize(1000, 200);
        QTest::newRow("bmp") << u"bmp/hopper.bmp"_qs << QSize(345, 249);
        QTest::newRow("gif") << u"gif/hopper.gif"_qs << QSize(40, 60);
        QTest::newRow("turned jpeg") << u"jpeg/hopper_orientation_5.jpg"_qs << QSize(30, 90);
    }

    void scaledDecodingGivesTheShownSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, shown);
        const platform::Picture picture = loadPicture(testFile(file), shown);
        QVERIFY2(!picture.failed(), qPrintable(picture.failure.value_or(QString())));
        QCOMPARE(picture.image.size(), shown);
        // The same picture, only smaller: close to the full decode scaled down.
        const QImage full =
            loadPicture(testFile(file)).image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(meanDifference(picture.image, full) < 12);
    }

    // More pictures than threads, a missing file and an empty path among them: each comes back in its own
    // place, at its own size, as if loaded alone.
    void picturesLoadSideBySideInTheirOrder()
    {
        QTemporaryDir folder;
        QList<platform::PictureRequest> requests;
        QList<QColor> colours;
        for (int k = 0; k < 14; ++k) {
            const QColor colour = QColor::fromHsv(k * 25, 255, 200).toRgb();
            QImage picture(20 + k, 10 + k, QImage::Format_RGB32);
            picture.fill(colour);
            const QString path = folder.filePath(u"picture%1.bmp"_qs.arg(k));
            QVERIFY(picture.save(path, "BMP"));
            requests.append({path, QSize(30 + k, 20)});
            colours.append(colour);
        }
        requests[4].nativePath = folder.filePath(u"gone.bmp"_qs);
        requests[9].nativePath.clear();

        const QList<platform::Picture> loaded = platform::loadPicturesSideBySide(requests);
        QCOMPARE(loaded.size(), requests.size());
        for (qsizetype k = 0; k < loaded.size(); ++k) {
            const QImage& image = loaded[k].image;
            if (k == 4 || k == 9) {
                QVERIFY(image.isNull());
                QCOMPARE(loaded[k].failed(), k == 4);
                continue;
            }
            QVERIFY2(!loaded[k].failed(), qPrintable(loaded[k].failure.value_or(QString())));
            QCOMPARE(image.size(), requests[k].shownSize);
            QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), colours[k].rgb());
        }
    }
};

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
