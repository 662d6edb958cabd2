// Deleting page 1 of a 999-page album (the page to the trash, 998 renames, the album's count), and an album
// of 300 pages, each beside the same deletion as it was before the trash: the files deleted outright. The two
// of each are interleaved in one run (--benchmark_enable_random_interleaving). Between rounds, out of the
// timing, the album is made whole again and the trash emptied. The trash lies under an XDG_DATA_HOME of the
// benchmark's own.
#include "bench/benchmark_main.h"
#include "common/album_changes.h"
#include "common/album_file.h"
#include "common/page_file.h"
#include "pages/page_deletion.h"
#include "platform/system/file_operations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Deletion as it was: every file that would go to the trash is deleted outright.
class DeletingOutright : public platform::DesktopFileOperations
{
public:
    platform::FileFailure trashFile(const QString& folder, const QString& name) override
    {
        return platform::deleteFile(folder, name);
    }
};

const QByteArray pageBytes = "\"\",\"page\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

QTemporaryDir& dataHome()
{
    static QTemporaryDir folder;
    return folder;
}

QTemporaryDir& dataFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The album family with its pages 1 to `pages` in the data folder, the trash empty; false when it could not
// be made.
bool putAlbum(pokoperi::AppState& state, int pages)
{
    if (!QDir(dataHome().filePath(u"Trash"_qs)).removeRecursively())
        return false;
    const QDir data(dataFolder().path());
    for (int n = pages + 1; n <= pokoperi::maxPageCount; ++n)
        QFile::remove(data.filePath(pokoperi::pageFileName(u"family"_qs, n)));
    for (int n = 1; n <= pages; ++n) {
        const QString path = data.filePath(pokoperi::pageFileName(u"family"_qs, n));
        if (QFile::exists(path))
            continue;
        QFile page(path);
        if (!page.open(QIODevice::WriteOnly) || page.write(pageBytes) != pageBytes.size())
            return false;
    }
    state.dataFolder = dataFolder().path();
    state.workFolder = dataFolder().path() + u'/';
    state.albumFileName = u"family.alb"_qs;
    state.album = {};
    state.album.albumName = u"family"_qs;
    state.album.pageCount = qint16(pages);
    const auto failure = pokoperi::writeAlbum(state);
    return !failure;
}

// The album put back whole (putAlbum) with the timing paused; false, and the benchmark skipped with the
// reason, when it could not be.
bool albumPutOutOfTiming(benchmark::State& state, pokoperi::AppState& appState, int pages)
{
    state.PauseTiming();
    const bool put = putAlbum(appState, pages);
    state.ResumeTiming();
    if (!put)
        state.SkipWithError("the album cannot be made");
    return put;
}

void deletePageOneOf999(benchmark::State& state, platform::FileOperations& files)
{
    pokoperi::AppState appState;
    for (auto _ : state) {
        if (!albumPutOutOfTiming(state, appState, 999))
            return;
        const pokoperi::ChangeResult deletion = pokoperi::deletePage(files, appState, 1);
        if (!deletion.changed || deletion.failure || appState.album.pageCount != 998) {
            state.SkipWithError("the page was not deleted");
            return;
        }
    }
}

void deleteAlbumOf300Pages(benchmark::State& state, platform::FileOperations& files)
{
    pokoperi::AppState appState;
    for (auto _ : state) {
        if (!albumPutOutOfTiming(state, appState, 300))
            return;
        const auto album = pokoperi::AlbumFiles::ofOpenAlbum(appState);
        if (!album) {
            state.SkipWithError("the album has no files");
            return;
        }
        const pokoperi::ChangeResult deletion =
            pokoperi::makeChange(files, {pokoperi::AlbumChangeKind::DeleteAlbum, *album, 0, 0});
        // Reading the folder is the check's, not the deletion's: out of the timing.
        state.PauseTiming();
        const bool emptied = QDir(dataFolder().path()).isEmpty();
        state.ResumeTiming();
        if (!deletion.changed || deletion.failure || !emptied) {
            state.SkipWithError("the album was not deleted");
            return;
        }
    }
}

void pageOneOf999ToTheTrash(benchmark::State& state)
{
    platform::DesktopFileOperations files;
    deletePageOneOf999(state, files);
}
BENCHMARK(pageOneOf999ToTheTrash)->Unit(benchmark::kMillisecond);

void floorPageOneOf999DeletedOutright(benchmark::State& state)
{
    DeletingOutright files;
    deletePageOneOf999(state, files);
}
BENCHMARK(floorPageOneOf999DeletedOutright)->Unit(benchmark::kMillisecond);

void albumOf300PagesToTheTrash(benchmark::State& state)
{
    platform::DesktopFileOperations files;
    deleteAlbumOf300Pages(state, files);
}
BENCHMARK(albumOf300PagesToTheTrash)->Unit(benchmark::kMillisecond);

void floorAlbumOf300PagesDeletedOutright(benchmark::State& state)
{
    DeletingOutright files;
    deleteAlbumOf300Pages(state, files);
}
BENCHMARK(floorAlbumOf300PagesDeletedOutright)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome().path()));
    return runBenchmarks(argc, argv);
}
