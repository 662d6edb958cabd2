// The pages and screens a user clicks on at once, with the desktop's thumbnail cache warm, beside the same
// with no cache the program can use (the pictures decoded, as before the cache), in one run: the editor's
// next page, a jump, the page list opened and its next screen, against one frame. The album shows 120 names
// of six 12-megapixel camera JPEGs (hard links), so that every page names a picture file of its own. Run it
// again with QT_SCALE_FACTOR=2 for the screens of twice the density.
//   thumbnail_cache                      the timings (Google Benchmark)
//   thumbnail_cache --make FOLDER        a program folder with that album
//   thumbnail_cache --first-session MODE WINDOW FOLDER
//                                        a first session on that album: the list (WINDOW "list") opened and
//                                        stepped through its screens, or the editor ("editor") through its
//                                        pages, each click as soon as the window is drawn; MODE "empty" with
//                                        an empty cache (emptied first), "none" with no cache; prints the
//                                        milliseconds waited
#include "bench/benchmark_album.h"
#include "bench/benchmark_main.h"
#include "bench/list_timings.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "platform/pictures/shown_picture.h"
#include "platform/testing/user_input.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstring>
#include <unistd.h>

namespace {

constexpr int pictureCount = 6;
constexpr int pages = 120;
constexpr int screens = pages / pokoperi::ichiran::slotCount;

enum Cache
{
    NoCache,   // a cache folder the program cannot use: every picture decoded
    WarmCache, // every picture of the album in the cache
};

// The place of the thumbnail cache for each kind of run, kept for the whole run.
QString cacheHome(const QString& kind)
{
    static QTemporaryDir homes;
    return homes.filePath(kind);
}

void useCache(Cache cache)
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome(cache == NoCache ? u"none"_qs : u"warm"_qs)));
}

// The six pictures, 120 names for them (hard links), and family.alb whose pages show the names in turn.
bool makeAlbum(const QString& folder)
{
    const QString data = folder + u"/data"_qs;
    const auto pictureOf = [&](int k) {
        return data + u"/camera%1.jpg"_qs.arg(k);
    };
    const auto nameOf = [&](int n) {
        return data + u"/photo%1.jpg"_qs.arg(n);
    };
    if (!makeProgramFolder(folder) || !makeCameraJpegs(pictureOf, pictureCount, 4000, 3000, 93))
        return false;
    for (int n = 1; n <= pages; ++n) {
        const QByteArray picture = QFile::encodeName(pictureOf((n - 1) % pictureCount + 1));
        if (::link(picture.constData(), QFile::encodeName(nameOf(n)).constData()) != 0)
            return false;
    }
    return writeAlbum(data, u"family"_qs, pages, [&](int n) { return QDir::toNativeSeparators(nameOf(n)); });
}

QString albumFolder()
{
    return folderMadeOnce<makeAlbum>();
}

int cacheEntries()
{
    int count = 0;
    for (QDirIterator entries(cacheHome(u"warm"_qs), QDir::Files, QDirIterator::Subdirectories);
         entries.hasNext(); entries.next())
        ++count;
    return count;
}

// Every picture of the album shown once at the sizes of the list's slots and the editor's frame, and its
// entry waited for.
bool warmTheCache()
{
    useCache(WarmCache);
    AlbumProgram program(albumFolder());
    pokoperi::ichiran* list = program.openList();
    const QSize slot = list ? list->Image1.pixelSize() : QSize();
    if (!list || !platform::testing::click(list->Command3))
        return false;
    pokoperi::note1* editor = program.openEditor();
    const QSize frame = editor ? editor->Image1.pixelSize() : QSize();
    if (!editor || !platform::testing::click(editor->Command3))
        return false;
    for (int n = 1; n <= pages; ++n) {
        for (const QSize size : {slot, frame}) {
            const int before = cacheEntries();
            if (platform::loadShownPicture(albumFolder() + u"/data/photo%1.jpg"_qs.arg(n), size).failed())
                return false;
            // The slot and the frame may share an entry: the second adds none.
            for (int wait = 0; wait < 200 && cacheEntries() == before && size == slot; ++wait)
                lookForAMoment(10);
        }
    }
    return cacheEntries() >= pages;
}

// The cache of the home taken by a file in its place: the cache can be neither read nor made.
bool blockCache(const QString& home)
{
    QDir().mkpath(home);
    QFile blocker(home + u"/thumbnails"_qs);
    return blocker.open(QIODevice::WriteOnly) && blocker.write("no cache") > 0;
}

bool cacheReady(Cache cache)
{
    static const bool noCache = blockCache(cacheHome(u"none"_qs));
    static const bool warm = warmTheCache();
    return cache == NoCache ? noCache : warm;
}

// The benchmark's cache (its argument) made ready and used; false, with the benchmark skipped, when it could
// not be.
bool useCacheOf(benchmark::State& state)
{
    const auto cache = Cache(state.range(0));
    if (!cacheReady(cache)) {
        state.SkipWithError("the cache could not be made ready");
        return false;
    }
    useCache(cache);
    return true;
}

// "次ページへ" as soon as the page before is drawn; after the last page the editor opens again, untimed.
void editorNextPageAtOnce(benchmark::State& state)
{
    if (!useCacheOf(state))
        return;
    AlbumProgram program(albumFolder());
    pokoperi::note1* editor = program.openEditor();
    for (auto _ : state) {
        if (editor && program.state.currentPage == pages) {
            state.PauseTiming();
            editor = platform::testing::click(editor->Command3) ? program.openEditor() : nullptr;
            state.ResumeTiming();
        }
        if (!editor || !platform::testing::click(editor->Command5) || !drawn(*editor) ||
            editor->Image1.picture().isNull()) {
            state.SkipWithError("the next page was not shown with its picture");
            break;
        }
    }
}
BENCHMARK(editorNextPageAtOnce)->Arg(NoCache)->Arg(WarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page far from the one shown, none of its neighbours prepared.
void editorJump(benchmark::State& state)
{
    if (!useCacheOf(state))
        return;
    AlbumProgram program(albumFolder());
    pokoperi::note1* editor = program.openEditor();
    int n = 0;
    for (auto _ : state) {
        n = (n + 37) % pages;
        const bool shown = editor && !editor->showPage(n + 1).has_value();
        if (!shown || !drawn(*editor) || editor->Image1.picture().isNull()) {
            state.SkipWithError("the page was not shown with its picture");
            break;
        }
    }
}
BENCHMARK(editorJump)->Arg(NoCache)->Arg(WarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// Page > List until the first screen is drawn, the list closed again after each.
void listOpening(benchmark::State& state)
{
    if (!useCacheOf(state))
        return;
    AlbumProgram program(albumFolder());
    timeListOpening(state, program);
}
BENCHMARK(listOpening)->Arg(NoCache)->Arg(WarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次ページ" as soon as the screen before is drawn; after the last screen the list opens again, untimed.
void listNextScreenAtOnce(benchmark::State& state)
{
    if (!useCacheOf(state))
        return;
    AlbumProgram program(albumFolder());
    timeNextScreenAtOnce(state, program, screens - 1);
}
BENCHMARK(listNextScreenAtOnce)->Arg(NoCache)->Arg(WarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// A first session, its pictures new to the cache (or no cache at all): the list through its screens, or the
// editor through its pages, each click as soon as the window is drawn; the milliseconds waited. Each window
// in a session of its own, so that neither finds what the other wrote.
int firstSession(const QString& mode, const QString& window, const QString& folder)
{
    const QString cache = folder + u"/cache-"_qs + mode;
    if (!QDir(cache).removeRecursively())
        return 1;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    if (mode == u"none" && !blockCache(cache))
        return 1;
    AlbumProgram program(folder);
    QElapsedTimer waited;
    waited.start();
    if (window == u"list") {
        pokoperi::ichiran* list = program.openList();
        for (int screen = 1; list && screen < screens; ++screen) {
            if (!platform::testing::click(list->Command1) || !drawn(*list) || !slotsFilled(*list))
                list = nullptr;
        }
        if (!list)
            return 1;
    } else {
        pokoperi::note1* editor = program.openEditor();
        for (int n = 2; editor && n <= pages; ++n) {
            if (!platform::testing::click(editor->Command5) || !drawn(*editor) ||
                program.state.currentPage != n)
                editor = nullptr;
        }
        if (!editor)
            return 1;
    }
    std::printf("%lld\n", static_cast<long long>(waited.elapsed()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    drawOffscreenUnlessTold();
    if (const auto folder = folderOption(argc, argv, "--make"))
        return makeAlbum(*folder) ? 0 : 1;
    QApplication application(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--first-session") == 0)
        return firstSession(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
    benchmark::AddCustomContext("cores", std::to_string(QThread::idealThreadCount()));
    return runBenchmarks(argc, argv);
}
