#include "album/hphoto.h"

#include "common/album_file.h"
#include "common/picture_folders.h"

namespace pokoperi {

hphoto::hphoto(platform::Services& services, AppState& state, MainWindow& hub)
    : FileBrowserDialog(services, state,
                        {.caption = u"表紙写真選択"_qs,
                         .widthTwips = 5655,
                         .heightTwips = 4320,
                         .drives = {240, 120, 2535, 300},
                         .folders = {240, 480, 2535, 2895},
                         .files = {2880, 120, 2535, 3255},
                         .ok = {240, 3480, 2535, 375},
                         .back = {2880, 3480, 2535, 375},
                         .pattern = platform::picturePatterns}),
      hub(hub)
{}

// The picture is loaded before anything is written: one that cannot be shown is reported and the album keeps
// its cover. Without a click, the present cover is written and shown again.
void hphoto::Command1_Click()
{
    const QString stored = state.album.coverPhotoPath;
    const QString path = chosenPath().isEmpty() ? stored : chosenPath();
    if (refusesUnstorablePath(path))
        return;
    const bool storedWasMissing = isMissingPicture(state, stored);
    const platform::Picture cover = hub.loadCover(path);
    if (cover.failed()) {
        tellUnshowablePicture(path, cover);
        return;
    }
    AlbumRecord album = state.album;
    album.coverPhotoPath = path;
    if (writeAlbumFile(albumFilePath(state), album)) {
        services.messages.tell(albumWriteFailure(albumFilePath(state)), caption());
        return;
    }
    state.album = album;
    hub.showCover(cover);
    offerPictureFolder(storedWasMissing, stored, path);
    close();
}

} // namespace pokoperi
