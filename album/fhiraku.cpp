#include "album/fhiraku.h"

#include "album/album_file.h"
#include "app/main.h"
#include "app/settings.h"

namespace pokoperi {

fhiraku::fhiraku(platform::Services& services, AppState& state, main& hub)
    : FileBrowserDialog(services, state, hub,
                        {u"開く"_qs,
                         6135,
                         4350,
                         {240, 120, 2655, 300},
                         {240, 480, 2655, 3030},
                         {3120, 120, 2775, 3390},
                         {240, 3660, 2655, 375},
                         {3120, 3660, 2775, 375},
                         u"*.alb"_qs}),
      hub(hub)
{}

void fhiraku::File1_Click()
{
    chosen = File1.selectedName();
}

// Reads the album before anything changes; a name that is not an album of the data folder leaves the dialog
// open and the main window as it was. Without a click, the open album is read again.
void fhiraku::Command1_Click()
{
    const QString fileName = chosen.isEmpty() ? state.albumFileName : chosen;
    refreshWorkFolder(state);
    AlbumRecord album;
    if (fileName.isEmpty() || readAlbumFile(state.workFolder + fileName, album))
        return;
    state.albumFileName = fileName;
    state.album = album;

    hub.setAlbumMenus(true);
    hub.showAlbumCaption();
    hub.Label1.setCaption(album.title);
    hub.Label2.setCaption(album.ownerName);
    hub.showCover();
    hub.setPageMenus(album.pageCount != 0);
    returnToOpener();
}

} // namespace pokoperi
