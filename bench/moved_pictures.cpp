// Pictures of an album brought from another computer, found here only through a folder mapping and by
// letter case in a folder of 2,000 files, against the same pictures stored with their real paths, measured
// in turn in one run: the page list's first screen from the menu, and its next screen after the user has
// looked at one for a moment (its pictures prepared meanwhile).
#include "bench/camera_picture.h"
#include "bench/list_program.h"
#include "bench/user_pace.h"
#include "common/album_file.h"
#include "common/page_file.h"
#include "common/picture_folders.h"
#include "platform/testing/user_input.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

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
bool writeAlbum(const QString& data, const QString& name, const QString& picturePath, bool capitals)
{
    pokoperi::AlbumRecord album;
    album.albumName = name;
    album.pageCount = pages;
    if (const auto failure = pokoperi::writeAlbumFile(data + u'/' + name + u".alb"_qs, album))
        return false;
    for (int n = 1; n <= pages; ++n) {
        pokoperi::PageRecord page;
        const QString picture = pictureName((n - 1) % pictureCount + 1);
        page.photoPath = picturePath.arg(capitals ? picture.toUpper() : picture);
        if (const auto failure =
                pokoperi::writePageFile(data + u'/' + name + u'.' + pokoperi::pageSuffix(n), page))
            return false;
    }
    return true;
}

// The folders' last change an hour back, as pictures copied over from the old computer long before: a folder
// changed within the tick of file times is read again at every look.
bool changedAnHourAgo(const QString& path)
{
    timespec times[2]{};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// A program folder whose data folder holds the two albums of the same pages: real.alb stores the pictures'
// paths here, moved.alb the Windows paths C:\PICTURES\PHOTO1.JPG, … that folders.dat maps C:\ for; the
// folder "pictures" holds the six camera pictures (2 megapixels, as a camera of that computer's time took
// them) among 2,000 files.
bool makeAlbums(const QString& folder)
{
    const QString data = folder + u"/data"_qs;
    const QString pictures = folder + u"/moved/pictures"_qs;
    if (!QDir().mkpath(data) || !QDir().mkpath(pictures))
        return false;
    QList<int> numbers;
    for (int k = 1; k <= pictureCount; ++k)
        numbers.append(k);
    const QList<bool> made = QtConcurrent::blockingMapped(numbers, [&](int k) {
        return makeCameraJpeg(pictures + u'/' + pictureName(k), 1600, 1200, quint32(k), 90);
    });
    if (made.contains(false))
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
    if (const auto failure = record::writeRecord(folder + u"/deta.dat"_qs, {data, QString()}))
        return false;
    if (const auto failure = record::writeListLines(folder + u"/folders.dat"_qs, mappings))
        return false;
    return writeAlbum(data, u"real"_qs, pictures + u"/%1"_qs, false) &&
           writeAlbum(data, u"moved"_qs, u"C:\\PICTURES\\%1"_qs, true) && changedAnHourAgo(pictures) &&
           changedAnHourAgo(folder + u"/moved"_qs);
}

QString albumsFolder()
{
    static QTemporaryDir folder;
    static const bool made = makeAlbums(folder.path());
    return made ? folder.path() : QString();
}

// Page > List until the first screen is drawn (the window closed again after each).
void listOpening(benchmark::State& state)
{
    ListProgram program(albumsFolder(), state.range(0) ? movedAlbum : realAlbum);
    for (auto _ : state) {
        pokoperi::ichiran* list = program.openList();
        state.PauseTiming();
        if (!list || !slotsFilled(*list) || !platform::testing::click(list->Command3))
            state.SkipWithError("the list did not open with six pictures");
        state.ResumeTiming();
    }
}
BENCHMARK(listOpening)->ArgName("moved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "次ページ" after the user has looked at the screen for a moment, until drawn.
void listNextScreenAfterAMoment(benchmark::State& state)
{
    ListProgram program(albumsFolder(), state.range(0) ? movedAlbum : realAlbum);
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
    ListProgram program(albumsFolder(), state.range(0) ? movedAlbum : realAlbum);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
