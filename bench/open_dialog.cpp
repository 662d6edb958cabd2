// Opening File > "開く" on a data folder of one album with 10, 100 and 999 pages, until the dialog lists the
// folder, against its floor: listing the folder and reading the album file.
#include "album/fhiraku.h"
#include "app/main.h"
#include "bench/benchmark_album.h"
#include "bench/benchmark_main.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/shown_windows.h"
#include "platform/testing/user_input.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// A program folder whose settings name a data folder holding family.alb and its pages, each titled "page".
QString albumFolder(int pages)
{
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, and both benchmarks ask for the same page counts. The static map keeps one folder for
    // each count, and QTemporaryDir deletes it when the map is destroyed at exit.
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[pages];
    if (folder)
        return folder->path();
    folder = std::make_unique<QTemporaryDir>();
    const bool made =
        makeProgramFolder(folder->path()) &&
        writeAlbum(
            folder->path() + u"/data"_qs, u"family"_qs, pages, [](int) { return QString(); }, u"page"_qs);
    return made ? folder->path() : QString();
}

void floorListingAndReadingTheAlbum(benchmark::State& state)
{
    // Fetched before the loop, so that writing up to 999 pages is not timed.
    const QString folder = albumFolder(int(state.range(0)));
    for (auto _ : state) {
        const QStringList names =
            QDir(folder + u"/data"_qs).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        pokoperi::AlbumRecord album;
        const auto failure = pokoperi::readAlbumFile(folder + u"/data/family.alb"_qs, album);
        // QDir lists a missing folder as empty, without an error, so the number of names is
        // checked as well as the reading.
        if (failure || names.size() < 2)
            state.SkipWithError("the album cannot be read");
        benchmark::DoNotOptimize(album.pageCount);
    }
}
BENCHMARK(floorListingAndReadingTheAlbum)->Arg(10)->Arg(100)->Arg(999)->Unit(benchmark::kMicrosecond);

void openDialog(benchmark::State& state)
{
    const QString folder = albumFolder(int(state.range(0)));
    // The services, state and main window are set up once, outside the timing, and serve every
    // iteration.
    platform::testing::ScriptedServices desktop;
    pokoperi::AppState appState;
    pokoperi::main window(desktop.services, appState, {folder + u"/"_qs, folder + u"/"_qs, u"5297"_qs, {}});
    window.show();
    for (auto _ : state) {
        // A menu choice that fails and a dialog that does not appear both end as null, which the
        // check below reports.
        auto* dialog = platform::testing::choose(window.sagyou11)
                           ? platform::testing::shownOver<pokoperi::fhiraku>(window)
                           : nullptr;
        // The list must hold exactly the one album, whether 10 or 999 pages were written with it.
        if (!dialog || dialog->File1.names() != QStringList{u"family.alb"_qs}) {
            state.SkipWithError("the open dialog did not list the album");
            return;
        }
        // The click on Command2 stays out of the figure, which runs from the menu choice to the
        // checked list.
        state.PauseTiming();
        platform::testing::click(dialog->Command2);
        state.ResumeTiming();
    }
}
BENCHMARK(openDialog)->Arg(10)->Arg(100)->Arg(999)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Comes before QApplication, because Qt chooses its platform plugin while that is constructed.
    drawOffscreenUnlessTold();
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
