// Pictures made to do harm, loaded as the windows load them, each beside a floor measured in the same run:
// - forged JPEG headers announcing up to 65500 x 65500 pixels (progressive or baseline, their data stopping,
//   ending at an end marker or made of restart markers, or arithmetic-coded), loaded as a thumbnail, in the
//   editor's frame, as the cover and for printing, against libjpeg reading the same header alone (what no
//   loader can skip) and against the loader showing a small real JPEG as a thumbnail; six of them as a
//   screen of the page list loads them, against six small real JPEGs loaded the same way;
// - a metafile that makes libwmf loop, loaded for the cover as the windows load it: how long the interface
//   thread goes without handling an event (its freeze) and how long until the picture is refused, beside
//   the same for a small metafile the helper draws, and beside the way the windows loaded before (waiting
//   on the interface thread);
//   harmful_pictures --peak            loads ten screens of six forged headers side by side, as the page
//                                      list does, and prints the peak memory in MB;
//   harmful_pictures --make FOLDER     writes six progressive 48-megapixel camera pictures there;
//   harmful_pictures --peak FOLDER     loads those six side by side, ten times, and prints the peak: each
//                                      needs 144 MB of coefficients, so the budget lets two decode at once.
#include "bench/benchmark_main.h"
#include "bench/camera_picture.h"
#include "bench/peak_memory.h"
#include "platform/pictures/picture_loader.h"
#include "platform/pictures/pictures_side_by_side.h"
#include "tests/support/forged_jpeg.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>

namespace {

using pokoperi::testing::ForgedCoding;
using pokoperi::testing::ForgedEnding;
using pokoperi::testing::forgedJpeg;

const int sides[] = {8000, 20000, 65500};

struct Forgery
{
    ForgedCoding coding;
    ForgedEnding ending;
    int smallestSide; // index into sides
};

const Forgery forgeries[] = {
    {ForgedCoding::Progressive, ForgedEnding::DataStops, 0},
    {ForgedCoding::Baseline, ForgedEnding::DataStops, 0},
    {ForgedCoding::Baseline, ForgedEnding::EndMarker, 1},
    {ForgedCoding::Baseline, ForgedEnding::RestartMarkers, 1},
    {ForgedCoding::Arithmetic, ForgedEnding::EndMarker, 1},
    {ForgedCoding::Arithmetic, ForgedEnding::RestartMarkers, 1},
};

// Arguments: the forgery, the side, the components (and, after them, what the benchmark varies).
QByteArray forged(const benchmark::State& state)
{
    const Forgery& forgery = forgeries[state.range(0)];
    const auto side = quint16(sides[state.range(1)]);
    return forgedJpeg(forgery.coding, side, side, int(state.range(2)), forgery.ending);
}

// Every forgery at each of its sides, with one and three components, and each of the values given after.
void eachForgery(benchmark::internal::Benchmark* benchmark, const std::vector<int64_t>& then)
{
    for (int64_t f = 0; f < int64_t(std::size(forgeries)); ++f) {
        for (int64_t s = forgeries[f].smallestSide; s < int64_t(std::size(sides)); ++s) {
            for (const int64_t components : {1, 3}) {
                if (then.empty())
                    benchmark->Args({f, s, components});
                for (const int64_t value : then)
                    benchmark->Args({f, s, components, value});
            }
        }
    }
}

void everyForgery(benchmark::internal::Benchmark* benchmark)
{
    eachForgery(benchmark, {});
}

QString writtenForgery(const QTemporaryDir& folder, const QByteArray& bytes, int k = 0)
{
    const QString path = folder.filePath(u"forged%1.jpg"_qs.arg(k));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

struct HeaderErrors
{
    jpeg_error_mgr standard;
    std::jmp_buf escape;
};

bool readHeader(jpeg_decompress_struct& info, HeaderErrors& errors, const QByteArray& bytes)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
}

// The floor: libjpeg reads the header, as every loader must before it can refuse or decode.
void headerAlone(benchmark::State& state)
{
    const QByteArray bytes = forged(state);
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        HeaderErrors errors;
        info.err = jpeg_std_error(&errors.standard);
        errors.standard.error_exit = [](j_common_ptr common) {
            std::longjmp(reinterpret_cast<HeaderErrors*>(common->err)->escape, 1);
        };
        if (!readHeader(info, errors, bytes))
            state.SkipWithError("libjpeg did not read the header");
        benchmark::DoNotOptimize(info.image_width);
        jpeg_destroy_decompress(&info);
    }
}
BENCHMARK(headerAlone)->Apply(everyForgery)->MinTime(0.05)->Unit(benchmark::kMicrosecond);

// The second floor: a small real JPEG (128 x 128) read and shown as a thumbnail by the same loader.
void smallJpegShown(benchmark::State& state)
{
    const QString path = QStringLiteral(POKOPERI_TESTDATA "/jpeg/hopper.jpg");
    for (auto _ : state) {
        const platform::Picture picture = platform::loadPicture(path, QSize(145, 113));
        if (picture.image.size() != QSize(145, 113))
            state.SkipWithError("the picture was not shown");
    }
}
BENCHMARK(smallJpegShown)->Unit(benchmark::kMillisecond);

// The third floor: six small real JPEGs loaded side by side as a screen of the page list loads them.
void sixSmallJpegsSideBySide(benchmark::State& state)
{
    const QList<platform::PictureRequest> requests(
        6, {QStringLiteral(POKOPERI_TESTDATA "/jpeg/hopper.jpg"), QSize(145, 113)});
    for (auto _ : state) {
        for (const platform::Picture& picture : platform::loadPicturesSideBySide(requests)) {
            if (picture.image.size() != QSize(145, 113))
                state.SkipWithError("a picture was not shown");
        }
    }
}
BENCHMARK(sixSmallJpegsSideBySide)->Unit(benchmark::kMillisecond);

// The sizes the windows load a picture at: a thumbnail of the list, the editor's frame, the cover (on a
// decoding thread, the windows painting meanwhile), the printed picture.
enum Use
{
    Thumbnail,
    EditorFrame,
    Cover,
    Printing,
};

platform::Picture loadedFor(Use use, const QString& path)
{
    switch (use) {
    case Thumbnail:
        return platform::loadPicture(path, QSize(145, 113));
    case EditorFrame:
        return platform::loadPicture(path, QSize(217, 153));
    case Cover:
        return platform::loadPictureWhilePainting(path, QSize(337, 249));
    case Printing:
        return platform::loadPictureWithin(path, QSize(2500, 1800));
    }
    return {};
}

void everyForgeryAtEveryUse(benchmark::internal::Benchmark* benchmark)
{
    eachForgery(benchmark, {Thumbnail, EditorFrame, Cover, Printing});
}

// The forged header loaded as each window loads it.
void forgedHeaderRefused(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = writtenForgery(folder, forged(state));
    if (path.isEmpty())
        state.SkipWithError("the file could not be written");
    const auto use = Use(state.range(3));
    for (auto _ : state) {
        if (!loadedFor(use, path).failed())
            state.SkipWithError("the forged header was shown");
    }
}
BENCHMARK(forgedHeaderRefused)->Apply(everyForgeryAtEveryUse)->MinTime(0.05)->Unit(benchmark::kMillisecond);

// Six files of the forged header as a screen of the page list loads them, side by side.
void forgedScreenRefused(benchmark::State& state)
{
    QTemporaryDir folder;
    QList<platform::PictureRequest> requests;
    for (int k = 0; k < 6; ++k)
        requests.append({writtenForgery(folder, forged(state), k), QSize(145, 113)});
    for (auto _ : state) {
        for (const platform::Picture& picture : platform::loadPicturesSideBySide(requests)) {
            if (!picture.failed())
                state.SkipWithError("a forged header was shown");
        }
    }
}
BENCHMARK(forgedScreenRefused)->Apply(everyForgery)->MinTime(0.05)->Unit(benchmark::kMillisecond);

QString metafile(const char* name)
{
    return QStringLiteral(POKOPERI_TESTDATA "/") + QLatin1StringView(name);
}

const char* const metafiles[] = {"faults/wmf-bitmap-header-size-zero.wmf", "wmf/drawing.wmf"};

// The cover loaded as the main window loads it (0), or waiting on the interface thread as it did before (1);
// an event that comes every time the interface thread handles events measures its longest freeze.
void coverMetafile(benchmark::State& state)
{
    const QString path = metafile(metafiles[state.range(0)]);
    const bool painting = state.range(1) == 0;
    qint64 longest = 0;
    for (auto _ : state) {
        QElapsedTimer sinceLast;
        sinceLast.start();
        QTimer ticks;
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, [&] { longest = std::max(longest, sinceLast.restart()); });
        ticks.start();
        sinceLast.restart();
        const platform::Picture picture = painting ? platform::loadPictureWhilePainting(path, QSize(337, 249))
                                                   : platform::loadPicture(path, QSize(337, 249));
        longest = std::max(longest, sinceLast.elapsed());
        benchmark::DoNotOptimize(picture.image.constBits());
    }
    state.counters["longest_freeze_ms"] = double(longest);
}
// the looping metafile or the small drawing; painting meanwhile or waiting as before
BENCHMARK(coverMetafile)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(5)->Unit(benchmark::kMillisecond);

QString largePicture(const QString& folder, int k)
{
    return QDir(folder).filePath(u"progressive%1.jpg"_qs.arg(k));
}

bool makeLargePictures(const QString& folder)
{
    for (int k = 0; k < 6; ++k) {
        QImageWriter writer(largePicture(folder, k), "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.setQuality(90);
        if (!writer.write(cameraPicture(8000, 6000, quint32(k))))
            return false;
    }
    return true;
}

// Ten screens of the same six pictures, as the page list loads them; each must show.
int loadLargeScreens(const QString& folder)
{
    QList<platform::PictureRequest> requests;
    for (int k = 0; k < 6; ++k)
        requests.append({largePicture(folder, k), QSize(145, 113)});
    for (int screen = 0; screen < 10; ++screen) {
        for (const platform::Picture& picture : platform::loadPicturesSideBySide(requests)) {
            if (picture.failed())
                return 1;
        }
    }
    return printPeakMemory();
}

// Ten screens of six forged headers each, as the page list loads them; none may show.
int loadForgedScreens()
{
    QTemporaryDir folder;
    QList<platform::PictureRequest> requests;
    int k = 0;
    for (const Forgery& forgery : forgeries) {
        for (const int side : {20000, 65500}) {
            const QString path = writtenForgery(
                folder, forgedJpeg(forgery.coding, quint16(side), quint16(side), 3, forgery.ending), k++);
            if (path.isEmpty())
                return 1;
            requests.append({path, QSize(145, 113)});
        }
    }
    for (int screen = 0; screen < 10; ++screen) {
        for (qsizetype first = 0; first < requests.size(); first += 6) {
            for (const platform::Picture& picture :
                 platform::loadPicturesSideBySide(requests.mid(first, 6))) {
                if (!picture.failed())
                    return 1;
            }
        }
    }
    return printPeakMemory();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--peak") == 0)
        return loadForgedScreens();
    if (const auto folder = folderOption(argc, argv, "--make"))
        return makeLargePictures(*folder) ? 0 : 1;
    if (const auto folder = folderOption(argc, argv, "--peak"))
        return loadLargeScreens(*folder);
    return runBenchmarks(argc, argv);
}
