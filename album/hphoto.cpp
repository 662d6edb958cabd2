#include "album/hphoto.h"

#include "album/album_file.h"
#include "app/main.h"

namespace pokoperi {

hphoto::hphoto(platform::Services& services, AppState& state, main& hub)
    : FileBrowserDialog(services, state, hub,
                        {u"表紙写真選択"_qs,
                         5655,
                         4320,
                         {240, 120, 2535, 300},
                         {240, 480, 2535, 2895},
                         {2880, 120, 2535, 3255},
                         {240, 3480, 2535, 375},
                         {2880, 3480, 2535, 375},
                         u"*.bmp;*.wmf;*.gif;*.jpg"_qs}),
      hub(hub)
{}

void hphoto::File1_Click()
{
    chosen = clickedPath();
}

// The picture is loaded before anything is written: one that cannot be shown is reported and the album keeps
// its cover. Without a click, the present cover is written and shown again.
void hphoto::Command1_Click()
{
    const QString path = chosen.isEmpty() ? state.album.coverPhotoPath : chosen;
    const platform::Picture cover = hub.loadCover(path);
    if (cover.failed()) {
        tellUnshowablePicture(path, cover.failure);
        return;
    }
    AlbumRecord album = state.album;
    album.coverPhotoPath = path;
    if (writeAlbumFile(albumFilePath(state), album)) {
        services.messages.tell(albumWriteFailure(albumFilePath(state)), caption());
        return;
    }
    state.album = album;
    hub.Image3.setPicture(cover.image);
    returnToOpener();
}

} // namespace pokoperi
