#include "pages/pphoto.h"

#include "common/picture_folders.h"
#include "platform/pictures/pictures_side_by_side.h"

namespace pokoperi {

pphoto::pphoto(platform::Services& services, AppState& state, QSize shownSize)
    : FileBrowserDialog(services, state,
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

// The chosen picture (or, without a click, the page's own) goes back to the editor; one that cannot be
// loaded is reported and the page keeps its picture.
void pphoto::Command1_Click()
{
    const QString stored = state.page.photoPath;
    const QString path = chosenPath().isEmpty() ? stored : chosenPath();
    if (refusesUnstorablePath(path))
        return;
    const bool storedWasMissing = isMissingPicture(state, stored);
    const platform::Picture picture =
        platform::loadPictureWhilePainting(pictureFileOf(state, path), shownSize);
    if (picture.failed()) {
        tellUnshowablePicture(path, picture);
        return;
    }
    state.page.photoPath = path;
    emit pictureChosen(path, picture.image);
    if (offerPictureFolder(storedWasMissing, stored, path))
        emit pictureFolderLearnt();
    close();
}

} // namespace pokoperi
