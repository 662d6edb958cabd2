#pragma once

#include "common/app_state.h"
#include "common/main_window.h"
#include "platform/windows/form.h"
#include "platform/windows/services.h"

namespace pokoperi {

// What the title, user-name and item-label dialogs share: each opens over the main window with the album file
// read afresh, and writes the whole album on OK.
class CoverTextDialog : public platform::Form
{
    Q_OBJECT

public:
    CoverTextDialog(platform::Services& services, AppState& state, MainWindow& hub, const QString& caption,
                    int widthTwips, int heightTwips);

protected:
    // Reads the open album; false when the file cannot be read, and the boxes then stay empty.
    bool readOpenAlbum();
    // Writes state.album as the open album's file. A failure is reported, and the dialog stays open with
    // what was typed; true when written.
    bool writeOpenAlbum();

    platform::Services& services;
    AppState& state;
    MainWindow& hub;
};

} // namespace pokoperi
