// Filling a screen of the page list with six 12-megapixel camera JPEGs, against its floor (libjpeg alone
// decoding the six files at the slots' scale, side by side on all cores) and against the naive way (six full
// decodes one after another, each then scaled to the slot); the next screen after the user has looked at one
// for a moment, when its pictures have been prepared, against one frame; and stepping through a 999-page
// album as fast as the list takes the clicks.
//   page_list                  the timings (Google Benchmark)
//   page_list --make FOLDER    a program folder whose data folder holds the six pictures and an album of 999
//                              pages showing them
//   page_list --screens FOLDER steps through the 167 screens of that album at a fast user's pace and prints
//                              the peak memory in MB
//   page_list --first-screen FOLDER
//                              opens the list on that album and prints two moments of the monotonic clock in
//                              nanoseconds: the menu's click, and the list's first painting on the X server
#include "bench/benchmark_album.h"
#include "bench/benchmark_main.h"
#include "bench/first_paint.h"
#include "bench/libjpeg_floor.h"
#include "bench/list_timings.h"
#include "bench/peak_memory.h"
#include "pages/ichiran.h"
#include "platform/testing/shown_windows.h"
#include "platform/testing/user_input.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <benchmark/benchmark.h>

namespace {

constexpr int pictureCount = pokoperi::ichiran::slotCount;
constexpr int pages = 999;
constexpr int screens = (pages + pokoperi::ichiran::slotCount - 1) / pokoperi::ichiran::slotCount;
// What a camera's fine setting gives: about 4 to 5 MB for 12 megapixels of this detail.
constexpr int cameraQuality = 93;

QString pictureFile(const QString& folder, int k)
{
    return folder + u"/data/camera%1.jpg"_qs.arg(k);
}

// Six different camera pictures, and family.alb whose pages show them in turn, six to a screen.
bool makeAlbum(const QString& folder)
{
    return makeProgramFolder(folder) &&
           makeCameraJpegs([&](int k) { return pictureFile(folder, k); }, pictureCount, 4000, 3000,
                           cameraQuality) &&
           writeAlbum(folder + u"/data"_qs, u"family"_qs, pages, [&](int n) {
               return QDir::toNativeSeparators(pictureFile(folder, (n - 1) % pictureCount + 1));
           });
}

// The album made once for the benchmarks of this run.
QString albumFolder()
{
    return folderMadeOnce<makeAlbum>();
}

QList<QByteArray> pictureBytes()
{
    QList<QByteArray> all;
    for (int k = 1; k <= pictureCount; ++k) {
        QFile file(pictureFile(albumFolder(), k));
        all.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return all;
}

// The slots' drawing area, in pixels at a device pixel ratio of 1: the size the naive way scales to.
QSize slotSize()
{
    static const QSize size = [] {
        AlbumProgram program(albumFolder());
        pokoperi::ichiran* list = program.openList();
        return list ? list->Image1.pixelSize() : QSize();
    }();
    return size;
}

// The floor decodes on threads of its own, one to a picture, started before it is timed.
void floorSixDecodesSideBySide(benchmark::State& state)
{
    const QList<QByteArray> bytes = pictureBytes();
    QThreadPool threads;
    threads.setMaxThreadCount(pictureCount);
    threads.setExpiryTimeout(-1);
    for (auto _ : state) {
        QtConcurrent::blockingMap(&threads, bytes, [](const QByteArray& picture) {
            std::vector<unsigned char> row;
            decodeWithLibjpeg(picture, 8, row);
            benchmark::DoNotOptimize(row.data());
        });
    }
}
BENCHMARK(floorSixDecodesSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();

void naiveSixFullDecodesInTurn(benchmark::State& state)
{
    const QSize size = slotSize();
    for (auto _ : state) {
        for (int k = 1; k <= pictureCount; ++k) {
            QImageReader reader(pictureFile(albumFolder(), k));
            const QImage thumbnail =
                reader.read().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (thumbnail.isNull())
                state.SkipWithError("a picture did not load");
            benchmark::DoNotOptimize(thumbnail.constBits());
        }
    }
}
BENCHMARK(naiveSixFullDecodesInTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次ページ" as soon as the screen before is drawn; the last screen, which is not full, is not stepped to.
void listNextScreen(benchmark::State& state)
{
    AlbumProgram program(albumFolder());
    timeNextScreenAtOnce(state, program, screens - 2);
}
BENCHMARK(listNextScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次ページ" after the user has looked at the screen for a moment, until drawn.
void listNextScreenAfterAMoment(benchmark::State& state)
{
    AlbumProgram program(albumFolder());
    timeNextScreenAfterAMoment(state, program);
}
BENCHMARK(listNextScreenAfterAMoment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Page > List until the first screen is drawn (the window closed again after each).
void listOpening(benchmark::State& state)
{
    AlbumProgram program(albumFolder());
    timeListOpening(state, program);
}
BENCHMARK(listOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次ページ" from the first screen to the last, each click as soon as the screen before is drawn.
void stepThroughTheAlbum(benchmark::State& state)
{
    AlbumProgram program(albumFolder());
    for (auto _ : state) {
        state.PauseTiming();
        pokoperi::ichiran* list = program.openList();
        state.ResumeTiming();
        for (int screen = 1; list && screen < screens; ++screen) {
            if (!platform::testing::click(list->Command1) || !drawn(*list))
                list = nullptr;
        }
        state.PauseTiming();
        if (!list || list->shownScreenIndex() != screens - 1 || !platform::testing::click(list->Command3))
            state.SkipWithError("the list did not step through the album");
        state.ResumeTiming();
    }
}
BENCHMARK(stepThroughTheAlbum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int stepThroughScreens(const QString& folder)
{
    AlbumProgram program(folder);
    pokoperi::ichiran* list = program.openList();
    if (!list)
        return 1;
    for (int screen = 1; screen < screens; ++screen) {
        lookForAMoment(100);
        if (!platform::testing::click(list->Command1) || !drawn(*list))
            return 1;
    }
    if (list->shownScreenIndex() != screens - 1)
        return 1;
    return printPeakMemory();
}

int firstScreen(const QString& folder, QApplication& application)
{
    AlbumProgram program(folder);
    timespec clicked{};
    clock_gettime(CLOCK_MONOTONIC, &clicked);
    program.window.sagyou33.action()->trigger();
    pokoperi::ichiran* list = platform::testing::shownOver<pokoperi::ichiran>(program.window);
    if (!list || !slotsFilled(*list))
        return 1;
    std::printf("%lld\n", static_cast<long long>(clicked.tv_sec) * 1000000000LL + clicked.tv_nsec);
    const ReportFirstPaint painted(list->clientArea()); // the window itself is covered by it
    return application.exec();
}

} // namespace

int main(int argc, char** argv)
{
    drawOffscreenUnlessTold();
    if (const auto folder = folderOption(argc, argv, "--make"))
        return makeAlbum(*folder) ? 0 : 1;
    QApplication application(argc, argv);
    if (const auto folder = folderOption(argc, argv, "--screens"))
        return stepThroughScreens(*folder);
    if (const auto folder = folderOption(argc, argv, "--first-screen"))
        return firstScreen(*folder, application);
    benchmark::AddCustomContext("cores", std::to_string(QThread::idealThreadCount()));
    return runBenchmarks(argc, argv);
}
