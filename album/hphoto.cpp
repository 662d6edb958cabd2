/*
 * Fills in the cover's part of the picture choice dialog: the stored path, loading through the
 * main window, and keeping the choice. The path goes to the album file first, then into the state,
 * and the picture is shown last.
 */
#include "album/hphoto.h"

#include "common/album_file.h"

namespace pokoperi {

hphoto::hphoto(platform::Services& services, AppState& state, MainWindow& hub)
    : PictureChoiceDialog(services, state,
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

QString hphoto::storedPicture() const
{
    return state.album.coverPhotoPath;
}

platform::Picture hphoto::loadChosen(const QString& path)
{
    return hub.loadCover(path);
}

// The picture was loaded before anything is written: without a click, the present cover is written and
// shown again.
bool hphoto::keptChosen(const QString& path, const platform::Picture& cover)
{
    // Changing a copy means state.album needs no restoring when the write fails.
    AlbumRecord album = state.album;
    album.coverPhotoPath = path;
    // The whole record is written, so the other nine fields go out as they stand in memory.
    if (const auto failure = writeAlbumFile(albumFilePath(state), album)) {
        services.messages.tell(albumWriteFailure(albumFilePath(state)), caption());
        return false;
    }
    state.album = album;
    hub.showCover(cover);
    return true;
}

} // namespace pokoperi
