#pragma once

#include "app/file_browser_dialog.h"

namespace pokoperi {

class main;

// The cover photo dialog: a picture anywhere on the computer becomes the open album's cover. Only its path
// is stored; the picture is neither copied nor converted.
class hphoto : public FileBrowserDialog
{
    Q_OBJECT

public:
    hphoto(platform::Services& services, AppState& state, main& hub);

    // The path composed from the last click, kept in the dialog until OK or a double-click stores it.
    QString chosenPath() const { return chosen; }

protected:
    void File1_Click() override;
    void Command1_Click() override;

private:
    main& hub;
    QString chosen;
};

} // namespace pokoperi
