#include "album/fhiraku.h"

#include "common/album_changes.h"
#include "common/album_file.h"
#include "common/settings.h"

namespace pokoperi {

fhiraku::fhiraku(platform::Services& services, AppState& state, MainWindow& hub)
    : FileBrowserDialog(services, state,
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

// Reads the album before anything changes; a name that is not an album of the data folder leaves the dialog
// open and the main window as it was. Without a click, the open album is read again. A change of an album's
// files that an earlier run left unfinished in the data folder is completed first.
void fhiraku::Command1_Click()
{
    const QString fileName = chosenName().isEmpty() ? state.albumFileName : chosenName();
    refreshWorkFolder(state);
    if (fileName.isEmpty())
        return;
    finishInterruptedChanges(services, state.workFolder, caption());
    AlbumRecord album;
    if (readAlbumFile(state.workFolder + fileName, album))
        return;
    state.albumFileName = fileName;
    state.album = album;
    showOpenAlbum(hub, state);
    close();
}

} // namespace pokoperi
