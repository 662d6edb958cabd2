/*
 * Fills the main window from the state through the MainWindow interface alone; the page menus are
 * set last and stay off while the album's pageCount is 0.
 */
#include "common/main_window.h"

namespace pokoperi {

void showOpenAlbum(MainWindow& mainWindow, const AppState& state)
{
    mainWindow.setAlbumMenus(true);
    mainWindow.showAlbumCaption();
    mainWindow.showAlbumTitle(state.album.title);
    mainWindow.showOwnerName(state.album.ownerName);
    showAlbumCover(mainWindow, state);
    mainWindow.setPageMenus(state.album.pageCount != 0);
}

void showAlbumCover(MainWindow& mainWindow, const AppState& state)
{
    mainWindow.showCover(mainWindow.loadCover(state.album.coverPhotoPath));
}

} // namespace pokoperi
