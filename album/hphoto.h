#pragma once

#include "common/main_window.h"
#include "common/picture_choice_dialog.h"

namespace pokoperi {

// The cover photo dialog: a picture anywhere on the computer becomes the open album's cover. Only its path
// is stored; the picture is neither copied nor converted.
class hphoto : public PictureChoiceDialog
{
    Q_OBJECT

public:
    hphoto(platform::Services& services, AppState& state, MainWindow& hub);

protected:
    QString storedPicture() const override;
    platform::Picture loadChosen(const QString& path) override;
    bool keptChosen(const QString& path, const platform::Picture& cover) override;

private:
    MainWindow& hub;
};

} // namespace pokoperi
