#include "pages/pphoto.h"

#include "pages/note1.h"
#include "platform/picture_loader.h"

namespace pokoperi {

pphoto::pphoto(platform::Services& services, AppState& state, note1& editor)
    : FileBrowserDialog(services, state, editor,
                        {u"写真選択"_qs,
                         6285,
                         4860,
                         {240, 120, 2895, 360},
                         {240, 600, 2895, 3465},
                         {3240, 120, 2895, 3990},
                         {240, 4320, 2895, 375},
                         {3240, 4320, 2895, 375},
                         u"*.bmp;*.wmf;*.gif;*.jpg"_qs}),
      editor(editor)
{}

void pphoto::File1_Click()
{
    chosen = clickedPath();
}

// The chosen picture (or, without a click, the page's own) shows in the editor; one that cannot be loaded
// is reported and the page keeps its picture. The hidden picture box is left as the page was shown.
void pphoto::Command1_Click()
{
    const QString path = chosen.isEmpty() ? state.page.photoPath : chosen;
    const platform::Picture picture = platform::loadPicture(path, editor.Image1.pixelSize());
    if (picture.failed()) {
        tellUnshowablePicture(path, picture.failure);
        return;
    }
    state.page.photoPath = path;
    editor.Image1.setPicture(picture.image);
    editor.Label7.setCaption(path);
    returnToOpener();
}

} // namespace pokoperi
