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
    // Reads the open album; whether it was read (when not, the boxes stay empty).
    bool albumWasRead();
    // Writes state.album as the open album's file; whether it was written. A failure is told, and the dialog
    // stays open with what was typed.
    bool albumWasWritten();

    platform::Services& services;
    AppState& state;
    MainWindow& hub;
};

} // namespace pokoperi
