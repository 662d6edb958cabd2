// Showing a page in the editor whose picture is a 24-megapixel camera JPEG, against libjpeg decoding that
// file once at the largest size the page needs (1/8 scale covers the editor's frame; printing decodes only
// when it prints): a page shown afresh, and the next page after the user has looked at one for a moment,
// when its picture has been prepared, against one frame. With --page FOLDER, pages through the 999 pages of
// the album made by --make FOLDER at a fast user's pace and reports the peak memory of the process.
#include "bench/album_program.h"
#include "bench/benchmark_album.h"
#include "bench/benchmark_main.h"
#include "bench/libjpeg_floor.h"
#include "bench/peak_memory.h"
#include "pages/note1.h"
#include "platform/testing/user_input.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int pages = 999;
constexpr int pictures = 10;

// A program folder whose settings name a data folder with family.alb: 999 pages, showing ten copies of a
// 24-megapixel camera picture in turn.
bool makeAlbum(const QString& folder)
{
    const QString data = folder + u"/data"_qs;
    const auto copyOf = [&](int k) {
        return data + u"/photo%1.jpg"_qs.arg(k);
    };
    if (!makeProgramFolder(folder) || !makeCameraJpeg(data + u"/camera.jpg"_qs, 6000, 4000))
        return false;
    for (int k = 1; k <= pictures; ++k) {
        if (!QFile::copy(data + u"/camera.jpg"_qs, copyOf(k)))
            return false;
    }
    return writeAlbum(
        data, u"family"_qs, pages, [&](int n) { return copyOf((n - 1) % pictures + 1); }, u"page"_qs);
}

// The album made once for the benchmarks of this run.
QString albumFolder()
{
    return folderMadeOnce<makeAlbum>();
}

void libjpegOnceAtTheFrameSize(benchmark::State& state)
{
    QFile file(albumFolder() + u"/data/camera.jpg"_qs);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::vector<unsigned char> row;
    for (auto _ : state) {
        decodeWithLibjpeg(bytes, 8, row);
        benchmark::DoNotOptimize(row.data());
    }
}
BENCHMARK(libjpegOnceAtTheFrameSize)->Unit(benchmark::kMillisecond);

// Pages far apart, so that none was prepared while the one before was shown.
void showPage(benchmark::State& state)
{
    AlbumProgram program(albumFolder());
    pokoperi::note1* editor = program.openEditor();
    if (!editor) {
        state.SkipWithError("the editor did not open");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        n = (n + 97) % pages;
        if (const auto failure = editor->showPage(n + 1))
            state.SkipWithError("a page could not be shown");
    }
}
BENCHMARK(showPage)->Unit(benchmark::kMillisecond);

// "次ページへ" after the user has looked at the page for a moment, until the window is drawn.
void nextPageAfterAMoment(benchmark::State& state)
{
    AlbumProgram program(albumFolder());
    pokoperi::note1* editor = program.openEditor();
    if (!editor) {
        state.SkipWithError("the editor did not open");
        return;
    }
    timeClicksAfterAMoment(state, *editor, editor->Command5, "the next page could not be shown");
    if (program.state.currentPage != state.iterations() + 1)
        state.SkipWithError("the pages were not shown in turn");
}
BENCHMARK(nextPageAfterAMoment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// "次ページへ" through the whole album, a click a tenth of a second after each page is drawn.
int pageThrough(const QString& folder)
{
    AlbumProgram program(folder);
    pokoperi::note1* editor = program.openEditor();
    if (!editor)
        return 1;
    for (int n = 2; n <= pages; ++n) {
        lookForAMoment(100);
        if (!platform::testing::click(editor->Command5) || !drawn(*editor) || program.state.currentPage != n)
            return 1;
    }
    return printPeakMemory();
}

} // namespace

int main(int argc, char** argv)
{
    drawOffscreenUnlessTold();
    if (const auto folder = folderOption(argc, argv, "--make"))
        return makeAlbum(*folder) ? 0 : 1;
    QApplication application(argc, argv);
    if (const auto folder = folderOption(argc, argv, "--page"))
        return pageThrough(*folder);
    return runBenchmarks(argc, argv);
}
