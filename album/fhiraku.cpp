#include "album/fhiraku.h"

#include "album/album_file.h"
#include "app/data_folder_lists.h"
#include "app/main.h"
#include "app/settings.h"

namespace pokoperi {

fhiraku::fhiraku(platform::Services& services, AppState& state, main& hub)
    : Form(u"開く"_qs, 6135, 4350), services(services), state(state), hub(hub)
{
    connect(&Drive1, &platform::DriveList::changed, this, &fhiraku::Drive1_Change);
    connect(&Dir1, &platform::FolderList::changed, this, &fhiraku::Dir1_Change);
    connect(&File1, &platform::FileList::clicked, this, &fhiraku::File1_Click);
    connect(&File1, &platform::FileList::doubleClicked, this, &fhiraku::File1_DblClick);
    connect(&Command1, &platform::Button::clicked, this, &fhiraku::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &fhiraku::Command2_Click);
}

void fhiraku::Form_Load()
{
    hub.setEnabled(false);
    showDataFolderLists(state, Drive1, Dir1, &File1);
}

void fhiraku::Drive1_Change()
{
    followDriveChoice(services.messages, Drive1, Dir1);
}

void fhiraku::Dir1_Change()
{
    followFolderChoice(services.messages, Dir1, File1);
}

void fhiraku::File1_Click()
{
    chosen = File1.selectedName();
}

void fhiraku::File1_DblClick()
{
    File1_Click();
    Command1_Click();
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

    hub.setEnabled(true);
    hub.setAlbumMenus(true);
    hub.showAlbumCaption();
    hub.Label1.setCaption(album.title);
    hub.Label2.setCaption(album.ownerName);
    hub.showCover();
    hub.setPageMenus(album.pageCount != 0);
    close();
}

void fhiraku::Command2_Click()
{
    hub.setEnabled(true);
    close();
}

} // namespace pokoperi
