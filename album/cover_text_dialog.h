#pragma once

#include "app/app_state.h"
#include "platform/form.h"
#include "platform/services.h"

namespace pokoperi {

class main;

// What the title, user-name and item-label dialogs share: each opens over the disabled main window with the
// album file read afresh, and writes the whole album on OK.
class CoverTextDialog : public platform::Form
{
    Q_OBJECT

public:
    CoverTextDialog(platform::Services& services, AppState& state, main& hub, const QString& caption,
                    int widthTwips, int heightTwips);

protected:
    // Disables the main window and reads the open album; false when the file cannot be read, and the boxes
    // then stay empty.
    bool openOverMainWindow();
    // Writes state.album as the open album's file. A failure is reported, and the dialog stays open with
    // what was typed; true when written.
    bool writeOpenAlbum();
    // Back to the main window, enabled, and the dialog closed.
    void returnToMainWindow();

    platform::Services& services;
    AppState& state;
    main& hub;
};

} // namespace pokoperi
