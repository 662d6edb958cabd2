#pragma once

#include "common/file_browser_dialog.h"

namespace pokoperi {

// The dialogs that choose the picture of something that stores one (the album's cover, a page). "決定" takes
// the picture clicked, or without a click the stored one again; a path the files cannot store, and a picture
// that cannot be shown, are reported and the stored picture stays. A picture chosen in place of a missing one
// offers to look for the other missing pictures in its folder. What is chosen for, how its picture is loaded
// and how the choice is kept are each dialog's own.
class PictureChoiceDialog : public FileBrowserDialog
{
    Q_OBJECT

protected:
    using FileBrowserDialog::FileBrowserDialog;

    void Command1_Click() final;

    // The picture path stored now.
    virtual QString storedPicture() const = 0;
    // The chosen picture as it will be shown.
    virtual platform::Picture loadChosen(const QString& path) = 0;
    // Keeps the chosen picture and shows it; whether it was kept (when not, the user has been told why).
    virtual bool keptChosen(const QString& path, const platform::Picture& picture) = 0;
    // After the choice, a folder mapping was learnt: other missing pictures may be found now.
    virtual void afterPictureFolderLearnt() {}
};

} // namespace pokoperi
