// Pictures of an album brought from another computer, found here only through a folder mapping and by
// letter case in a folder of 2,000 files, against the same pictures stored with their real paths, measured
// in turn in one run: the page list's first screen from the menu, and its next screen after the user has
// looked at one for a moment (its pictures prepared meanwhile).
#include "bench/benchmark_album.h"
#include "bench/benchmark_main.h"
#include "bench/list_timings.h"
#include "common/picture_folders.h"
#include "platform/testing/user_input.h"
#include "tests/support/file_times.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using pokoperi::testing::changedAnHourAgo;

namespace {

constexpr int pictureCount = pokoperi::ichiran::slotCount;
constexpr int filesInTheFolder = 2000;
// Eleven screens: the first and ten turns.
constexpr int pages = 11 * pokoperi::ichiran::slotCount;
constexpr int turns = 10;
const QString realAlbum = u"real.alb"_qs;
const QString movedAlbum = u"moved.alb"_qs;

// The pictures' names as they are here.
QString pictureName(int k)
{
    return u"photo%1.jpg"_qs.arg(k);
}

// The album's pages store the pictures' names here, or in capitals, as an old computer showed them.
bool writeAlbumOfTheSix(const QString& data, const QString& name, const QString& picturePath, bool capitals)
{
    return writeAlbum(data, name, pages, [&](int n) {
        const QString picture = pictureName((n - 1) % pictureCount + 1);
        return picturePath.arg(capitals ? picture.toUpper() : picture);
    });
}

// A program folder whose data folder holds the two albums of the same pages: real.alb stores the pictures'
// paths here, moved.alb the Windows paths C:\PICTURES\PHOTO1.JPG, … that folders.dat maps C:\ for; the
// folder "pictures" holds the six camera pictures (2 megapixels, as a camera of that computer's time took
// them) among 2,000 files.
bool makeAlbums(const QString& folder)
{
    const QString data = folder + u"/data"_qs;
    const QString pictures = folder + u"/moved/pictures"_qs;
    if (!makeProgramFolder(folder) || !QDir().mkpath(pictures) ||
        !makeCameraJpegs([&](int k) { return pictures + u'/' + pictureName(k); }, pictureCount, 1600, 1200,
                         90))
        return false;
    for (int k = pictureCount + 1; k <= filesInTheFolder; ++k) {
        QFile other(pictures + u"/other%1.jpg"_qs.arg(k));
        if (!other.open(QIODevice::WriteOnly))
            return false;
    }
    // The user's mappings: C:\ among twenty of other computers' drives.
    QList<record::ListLine> mappings;
    for (int i = 1; i <= 20; ++i)
        mappings.append(
            record::listLine({}, {u"\\\\old%1\\pictures\\"_qs.arg(i), folder + u"/old%1/"_qs.arg(i)}).line);
    mappings.insert(10, record::listLine({}, {u"C:\\"_qs, folder + u"/moved/"_qs}).line);
    if (const auto failure = record::writeListLines(folder + u"/folders.dat"_qs, mappings))
        return false;
    return writeAlbumOfTheSix(data, u"real"_qs, pictures + u"/%1"_qs, false) &&
           writeAlbumOfTheSix(data, u"moved"_qs, u"C:\\PICTURES\\%1"_qs, true) &&
           changedAnHourAgo(pictures) && changedAnHourAgo(folder + u"/moved"_qs);
}

QString albumsFolder()
{
    return folderMadeOnce<makeAlbums>();
}

// Page > List until the first screen is drawn (the window closed again after each).
void listOpening(benchmark::State& state)
{
    AlbumProgram program(albumsFolder(), state.range(0) ? movedAlbum : realAlbum);
    timeListOpening(state, program);
}
BENCHMARK(listOpening)->ArgName("moved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次ページ" after the user has looked at the screen for a moment, until drawn.
void listNextScreenAfterAMoment(benchmark::State& state)
{
    AlbumProgram program(albumsFolder(), state.range(0) ? movedAlbum : realAlbum);
    timeNextScreenAfterAMoment(state, program);
}
BENCHMARK(listNextScreenAfterAMoment)
    ->ArgName("moved")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(turns);

// Finding the files of a screen's six stored pictures, as the list does before it loads them.
void findSixPictures(benchmark::State& state)
{
    AlbumProgram program(albumsFolder(), state.range(0) ? movedAlbum : realAlbum);
    QStringList stored;
    for (int k = 1; k <= pictureCount; ++k) {
        const QString picture = pictureName(k);
        stored.append(state.range(0) ? u"C:\\PICTURES\\"_qs + picture.toUpper()
                                     : albumsFolder() + u"/moved/pictures/"_qs + picture);
    }
    for (auto _ : state) {
        for (const QString& path : stored)
            benchmark::DoNotOptimize(pokoperi::pictureFileOf(program.state, path));
    }
}
BENCHMARK(findSixPictures)->ArgName("moved")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    drawOffscreenUnlessTold();
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
