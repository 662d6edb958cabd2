#pragma once

#include "common/picture_choice_dialog.h"

#include <QImage>
#include <QSize>

namespace pokoperi {

// The page photo dialog: the picture of the page shown in the editor. Nothing is written here; the choice
// reaches the page file with the editor's write-and-return.
class pphoto : public PictureChoiceDialog
{
    Q_OBJECT

public:
    // shownSize: the size the editor shows the picture at, which it is loaded at.
    pphoto(platform::Services& services, AppState& state, QSize shownSize);

signals:
    // The page's picture is now path (state.page.photoPath holds it), loaded at the size asked for.
    void pictureChosen(const QString& path, const QImage& picture);
    // A folder mapping was learnt: other missing pictures, the open album's cover among them, may be found
    // now.
    void pictureFolderLearnt();

protected:
    QString storedPicture() const override;
    platform::Picture loadChosen(const QString& path) override;
    bool keptChosen(const QString& path, const platform::Picture& picture) override;
    void afterPictureFolderLearnt() override;

private:
    QSize shownSize;
};

} // namespace pokoperi
