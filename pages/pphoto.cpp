/*
 * Fits the shared picture dialog to the page photo by giving it a layout in twips and the hooks
 * that tie it to state.page. The photo path stored there is what the dialog starts from; a picked
 * file is loaded at shownSize, and keeping it updates the state and signals the new picture.
 */
#include "pages/pphoto.h"

#include "common/picture_folders.h"
#include "platform/pictures/pictures_side_by_side.h"

namespace pokoperi {

pphoto::pphoto(platform::Services& services, AppState& state, QSize shownSize)
    : PictureChoiceDialog(services, state,
                          {.caption = u"写真選択"_qs,
                           .widthTwips = 6285,
                           .heightTwips = 4860,
                           .drives = {240, 120, 2895, 360},
                           .folders = {240, 600, 2895, 3465},
                           .files = {3240, 120, 2895, 3990},
                           .ok = {240, 4320, 2895, 375},
                           .back = {3240, 4320, 2895, 375},
                           .pattern = platform::picturePatterns}),
      shownSize(shownSize)
{}

QString pphoto::storedPicture() const
{
    return state.page.photoPath;
}

platform::Picture pphoto::loadChosen(const QString& path)
{
    // Only the loading uses the path that pictureFileOf works out; keptChosen stores the path it
    // is given, unresolved.
    return platform::loadPictureWhilePainting(pictureFileOf(state, path), shownSize);
}

// The chosen picture (or, without a click, the page's own) goes back to the editor.
bool pphoto::keptChosen(const QString& path, const platform::Picture& picture)
{
    // The state is set before the signal, so a directly connected slot that reads state.page
    // already finds the new path.
    state.page.photoPath = path;
    emit pictureChosen(path, picture.image);
    return true;
}

void pphoto::afterPictureFolderLearnt()
{
    emit pictureFolderLearnt();
}

} // namespace pokoperi
