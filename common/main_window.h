#pragma once

#include "common/app_state.h"
#include "platform/pictures/picture_loader.h"

#include <QImage>
#include <QString>

namespace pokoperi {

// What the other windows ask of the main window, which implements it: showing the open album, closing it,
// and its album and page menus. The windows reach the main window only through this, never its controls.
class MainWindow
{
public:
    virtual ~MainWindow() = default;

    // The menus that work on an open album, together.
    virtual void setAlbumMenus(bool enabled) = 0;
    // Page > Edit and Page > List, together.
    virtual void setPageMenus(bool enabled) = 0;
    // The caption with the open album's file name.
    virtual void showAlbumCaption() = 0;
    virtual void showAlbumTitle(const QString& title) = 0;
    virtual void showOwnerName(const QString& ownerName) = 0;
    // The picture of a cover path at the size the main window shows it; a blank path gives the empty picture.
    virtual platform::Picture loadCover(const QString& path) const = 0;
    // Shows the cover picture loaded; one that failed leaves the frame empty.
    virtual void showCover(const platform::Picture& cover) = 0;
    // File > Close: no album is open any more, and the main window shows so.
    virtual void closeAlbum() = 0;
};

// Shows state.album as the open album: caption, title, owner name, cover, and the menus that follow it.
void showOpenAlbum(MainWindow& mainWindow, const AppState& state);
// Shows the open album's cover as its picture is found now.
void showAlbumCover(MainWindow& mainWindow, const AppState& state);

} // namespace pokoperi
