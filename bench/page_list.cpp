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
#include "app/main.h"
#include "bench/camera_picture.h"
#include "bench/first_paint.h"
#include "bench/libjpeg_floor.h"
#include "bench/list_program.h"
#include "bench/peak_memory.h"
#include "bench/user_pace.h"
#include "common/album_file.h"
#include "common/page_file.h"
#include "pages/ichiran.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/shown_windows.h"
#include "platform/testing/user_input.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <QtConcurrent/QtConcurrentMap>

#include <benchmark/benchmark.h>

#include <cstring>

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
    const QString data = folder + u"/data"_qs;
    if (!QDir().mkpath(data))
        return false;
    QList<int> pictures;
    for (int k = 1; k <= pictureCount; ++k)
        pictures.append(k);
    const QList<bool> made = QtConcurrent::blockingMapped(pictures, [&](int k) {
        return makeCameraJpeg(pictureFile(folder, k), 4000, 3000, quint32(k), cameraQuality);
    });
    if (made.contains(false))
        return false;
    if (const auto failure = record::writeRecord(folder + u"/deta.dat"_qs, {data, QString()}))
        return false;
    pokoperi::AlbumRecord album;
    album.albumName = u"family"_qs;
    album.pageCount = pages;
    if (const auto failure = pokoperi::writeAlbumFile(data + u"/family.alb"_qs, album))
        return false;
    for (int n = 1; n <= pages; ++n) {
        pokoperi::PageRecord page;
        page.photoPath = QDir::toNativeSeparators(pictureFile(folder, (n - 1) % pictureCount + 1));
        if (const auto failure =
                pokoperi::writePageFile(data + u"/family."_qs + pokoperi::pageSuffix(n), page))
            return false;
    }
    return true;
}

// The album made once for the benchmarks of this run.
QString albumFolder()
{
    static QTemporaryDir folder;
    static const bool made = makeAlbum(folder.path());
    return made ? folder.path() : QString();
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
        ListProgram program(albumFolder());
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

// "次ページ" as soon as the screen before is drawn, from the first screen on: six pictures whose preparing
// has only begun, waited for or decoded afresh, and drawn. Before the last screen, which is not full, the
// list is opened again, untimed.
void listNextScreen(benchmark::State& state)
{
    ListProgram program(albumFolder());
    pokoperi::ichiran* list = program.openList();
    for (auto _ : state) {
        if (list && list->shownScreenIndex() == screens - 2) { // the last, partial screen is not stepped to
            state.PauseTiming();
            list = platform::testing::click(list->Command3) ? program.openList() : nullptr;
            state.ResumeTiming();
        }
        if (!list || !platform::testing::click(list->Command1) || !drawn(*list) || !slotsFilled(*list)) {
            state.SkipWithError("the next screen was not shown with six pictures");
            break;
        }
    }
}
BENCHMARK(listNextScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次ページ" after the user has looked at the screen for a moment, until drawn.
void listNextScreenAfterAMoment(benchmark::State& state)
{
    ListProgram program(albumFolder());
    pokoperi::ichiran* list = program.openList();
    if (!list) {
        state.SkipWithError("the list did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        lookForAMoment();
        state.ResumeTiming();
        if (!platform::testing::click(list->Command1) || !drawn(*list))
            state.SkipWithError("the button could not be clicked");
    }
    if (!slotsFilled(*list) || list->shownScreenIndex() != state.iterations())
        state.SkipWithError("the screens were not shown in turn with their pictures");
}
BENCHMARK(listNextScreenAfterAMoment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Page > List until the first screen is drawn (the window closed again after each).
void listOpening(benchmark::State& state)
{
    ListProgram program(albumFolder());
    for (auto _ : state) {
        pokoperi::ichiran* list = program.openList();
        state.PauseTiming();
        if (!list || !slotsFilled(*list) || !platform::testing::click(list->Command3))
            state.SkipWithError("the list did not open with six pictures");
        state.ResumeTiming();
    }
}
BENCHMARK(listOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次ページ" from the first screen to the last, each click as soon as the screen before is drawn.
void stepThroughTheAlbum(benchmark::State& state)
{
    ListProgram program(albumFolder());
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
    ListProgram program(folder);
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
    ListProgram program(folder);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0)
        return makeAlbum(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--screens") == 0)
        return stepThroughScreens(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--first-screen") == 0)
        return firstScreen(QString::fromLocal8Bit(argv[2]), application);
    benchmark::AddCustomContext("cores", std::to_string(QThread::idealThreadCount()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
