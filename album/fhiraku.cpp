#include "album/fhiraku.h"

#include "common/album_changes.h"
#include "common/album_file.h"
#include "common/album_files.h"
#include "common/page_file.h"
#include "common/program_locks.h"
#include "common/settings.h"

namespace pokoperi {

fhiraku::fhiraku(platform::Services& services, AppState& state, MainWindow& hub)
    : FileBrowserDialog(services, state,
                        {.caption = u"開く"_qs,
                         .widthTwips = 6135,
                         .heightTwips = 4350,
                         .drives = {240, 120, 2655, 300},
                         .folders = {240, 480, 2655, 3030},
                         .files = {3120, 120, 2775, 3390},
                         .ok = {240, 3660, 2655, 375},
                         .back = {3120, 3660, 2775, 375},
                         .pattern = platform::albumPattern}),
      hub(hub)
{}

// Reads the album before anything changes; a name that is not an album of the data folder leaves the dialog
// open and the main window as it was. Without a click, the open album is read again. A change of an album's
// files that an earlier run left unfinished in the data folder is completed first. The folder stays locked
// for this copy while the album is open.
void fhiraku::Command1_Click()
{
    const QString fileName = chosenName().isEmpty() ? state.albumFileName : chosenName();
    refreshWorkFolder(state);
    if (fileName.isEmpty())
        return;
    const AlbumFolder folder = AlbumFolder::workFolderOf(state);
    // Another copy of the program with an album of this folder open may be changing its files.
    const auto lock = lockAlbumFolder(services, state, folder);
    if (!lock)
        return;
    finishInterruptedChanges(services, folder, caption());
    AlbumRecord album;
    const QString path = folder.pathOf(fileName);
    if (const auto failure = readAlbumFile(path, album)) {
        tellUnreadable(*failure, path);
        return;
    }
    state.albumFolderLock = lock;
    state.albumFileName = fileName;
    state.album = album;
    showOpenAlbum(hub, state);
    // A hand-edited page count opens, and the pages say why they cannot be worked on.
    if (album.pageCount < 0 || album.pageCount > maxPageCount)
        services.messages.tell(*albumPagesProblem(album), caption());
    close();
}

// No silent dead end: the user learns why the album did not open, and the dialog stays.
void fhiraku::tellUnreadable(const record::RecordError& failure, const QString& path)
{
    using Kind = record::RecordError::Kind;
    const QString text =
        failure.kind == Kind::CannotOpen
            ? u"アルバムファイルを開けません。\n%1\n開けるのはデータフォルダにあるアルバムです。"_qs
        : failure.kind == Kind::OutOfRange || (failure.kind == Kind::NotANumber && failure.field == 10)
            ? u"このアルバムのページ数が正しくないため、開けません。\n%1\n"
              u"アルバムファイルが書き換えられている可能性があります。"_qs
            : u"このファイルはアルバムファイルとして読めないため、開けません。\n%1"_qs;
    services.messages.tell(text.arg(path), caption());
}

} // namespace pokoperi
