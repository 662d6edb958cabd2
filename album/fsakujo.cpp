#include "album/fsakujo.h"

#include "common/album_changes.h"
#include "common/album_file.h"
#include "common/program_locks.h"

#include <tuple>

namespace pokoperi {

fsakujo::fsakujo(platform::Services& services, AppState& state, MainWindow& hub)
    : FileBrowserDialog(services, state,
                        {.caption = u"ファイルの削除"_qs,
                         .widthTwips = 5805,
                         .heightTwips = 3600,
                         .drives = {240, 120, 2655, 360},
                         .folders = {240, 600, 2655, 2340},
                         .files = {3120, 240, 2535, 2625},
                         .ok = {240, 3000, 2655, 495},
                         .back = {3120, 3000, 2535, 495},
                         .pattern = platform::albumPattern}),
      hub(hub)
{}

// The album is named by the record inside the chosen file, not by the file's own name. A file that cannot
// be opened leaves everything as it was; once a record has been read into the state, every way on ends with
// the closing steps.
void fsakujo::Command1_Click()
{
    if (chosenPath().isEmpty())
        return;
    const AlbumFolder folder(chosenFolder());
    // Nothing of a folder in which another copy of the program has an album open is deleted.
    const auto lock = lockAlbumFolder(services, state, folder);
    if (!lock)
        return;
    finishInterruptedChanges(services, folder, caption());
    AlbumRecord album;
    if (const auto failure = readAlbumFile(chosenPath(), album)) {
        if (failure->kind == record::RecordError::Kind::CannotOpen) {
            tell(u"このファイルを開けません。\n%1"_qs.arg(chosenPath()));
            return;
        }
        tell(u"このファイルはアルバムファイルとして読めないため、削除しませんでした。\n%1"_qs.arg(
            chosenPath()));
        closingSteps();
        return;
    }
    state.album = album;
    // A hand-edited name with a separator, a drive or a wildcard would reach files outside the folder.
    const auto files = AlbumFiles::of(folder, album.albumName);
    if (!files) {
        tell(
            u"このアルバムファイルに書かれたアルバム名「%1」はファイル名として使えないため、何も削除しませんでした。\n%2"_qs
                .arg(album.albumName, chosenPath()));
        closingSteps();
        return;
    }
    if (services.messages.askYes(album.albumName + u".alb を削除しますか？"_qs, u"確認"_qs))
        deleteAlbumFiles(*files);
    closingSteps();
}

// Only the album's own files: a photo or a note that merely shares the album's name stays.
void fsakujo::deleteAlbumFiles(const AlbumFiles& album)
{
    if (!album.hasAlbumFile()) {
        tell(albumNotDeleted({album.albumFilePath(), u"ファイルがありません"_qs}));
        return;
    }
    record::closeAllRecordFiles();
    if (const auto failure = makeChange(services.files, {AlbumChangeKind::DeleteAlbum, album, 0, 0}).failure)
        tell(*failure);
}

// A deletion that an earlier run left unfinished in the folder is completed before the user chooses, unless
// another copy of the program has an album of the folder open (it may be in the middle of a change): then
// "決定" tells so.
void fsakujo::Form_Load()
{
    FileBrowserDialog::Form_Load();
    const AlbumFolder folder(Dir1.path());
    const auto lock = lockAlbumFolderQuietly(state, folder);
    // A folder that cannot be read lists no album, as an empty one does.
    if (lock && finishInterruptedChanges(services, folder, caption()) > 0)
        std::ignore = File1.setFolder(Dir1.path());
}

void fsakujo::closingSteps()
{
    hub.closeAlbum();
    close();
}

void fsakujo::tell(const QString& text)
{
    services.messages.tell(text, caption());
}

} // namespace pokoperi
