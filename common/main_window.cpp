#include "common/main_window.h"

namespace pokoperi {

void showOpenAlbum(MainWindow& mainWindow, const AppState& state)
{
    mainWindow.setAlbumMenus(true);
    mainWindow.showAlbumCaption();
    mainWindow.showAlbumTitle(state.album.title);
    mainWindow.showOwnerName(state.album.ownerName);
    mainWindow.showCover(mainWindow.loadCover(state.album.coverPhotoPath));
    mainWindow.setPageMenus(state.album.pageCount != 0);
}

} // namespace pokoperi
