#include "album/fsakujo.h"

#include "common/album_file.h"
#include "common/page_file.h"
#include "platform/file_operations.h"

namespace pokoperi {

fsakujo::fsakujo(platform::Services& services, AppState& state, MainWindow& hub)
    : FileBrowserDialog(services, state,
                        {u"ファイルの削除"_qs,
                         5805,
                         3600,
                         {240, 120, 2655, 360},
                         {240, 600, 2655, 2340},
                         {3120, 240, 2535, 2625},
                         {240, 3000, 2655, 495},
                         {3120, 3000, 2535, 495},
                         u"*.alb"_qs}),
      hub(hub)
{}

// The album is named by the record inside the chosen file, not by the file's own name. A file that cannot
// be opened leaves everything as it was; once a record has been read into the state, every way on ends with
// the closing steps.
void fsakujo::Command1_Click()
{
    if (chosenPath().isEmpty())
        return;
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
    if (!isPlainAlbumName(album.albumName)) {
        tell(
            u"このアルバムファイルに書かれたアルバム名「%1」はファイル名として使えないため、何も削除しませんでした。\n%2"_qs
                .arg(album.albumName, chosenPath()));
        closingSteps();
        return;
    }
    if (services.messages.askYes(album.albumName + u".alb を削除しますか？"_qs, u"確認"_qs))
        deleteAlbumFiles();
    closingSteps();
}

// Only the album's own files: a photo or a note that merely shares the album's name stays.
void fsakujo::deleteAlbumFiles()
{
    const QString& albumName = state.album.albumName;
    record::closeAllRecordFiles();
    if (const auto failure = services.files.deleteFile(chosenFolder(), albumName + u".alb"_qs)) {
        tell(u"アルバムファイルを削除できませんでした。何も削除していません。\n%1（%2）"_qs.arg(
            failure->path, failure->reason));
        return;
    }
    if (state.album.pageCount <= 0)
        return;
    const platform::FileListing pages = platform::listFiles(
        chosenFolder(), [&albumName](const QString& name) { return isPageFileName(albumName, name); });
    if (pages.failure) {
        tell(u"アルバムファイルは削除しましたが、ページのファイルを探せませんでした。\n%1（%2）"_qs.arg(
            pages.failure->path, pages.failure->reason));
        return;
    }
    QStringList left;
    for (const QString& name : pages.names) {
        if (const auto failure = services.files.deleteFile(chosenFolder(), name))
            left.append(u"%1（%2）"_qs.arg(failure->path, failure->reason));
    }
    if (!left.isEmpty())
        tell(u"アルバムファイルは削除しましたが、次のページのファイルを削除できませんでした。\n%1"_qs.arg(
            left.join(u'\n')));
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
