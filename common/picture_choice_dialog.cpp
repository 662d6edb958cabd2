/*
 * Carries out "決定": each refusal returns early and leaves the dialog open for another choice, and
 * only a picture that was kept reaches close().
 */
#include "common/picture_choice_dialog.h"

#include "common/picture_folders.h"

namespace pokoperi {

void PictureChoiceDialog::Command1_Click()
{
    const QString stored = storedPicture();
    const QString path = chosenPath().isEmpty() ? stored : chosenPath();
    if (refusesUnstorablePath(path))
        return;
    // Settled before keptChosen, whose overrides can change the state this looks at.
    const bool storedWasMissing = isMissingPicture(state, stored);
    const platform::Picture picture = loadChosen(path);
    if (picture.failed()) {
        tellUnshowablePicture(path, picture);
        return;
    }
    if (!keptChosen(path, picture))
        return;
    if (storedWasMissing && pictureFolderLearntOnOffer(services.messages, state, stored, path, caption()))
        afterPictureFolderLearnt();
    close();
}

} // namespace pokoperi
