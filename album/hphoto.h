#pragma once

#include "common/file_browser_dialog.h"
#include "common/main_window.h"

namespace pokoperi {

// The cover photo dialog: a picture anywhere on the computer becomes the open album's cover. Only its path
// is stored; the picture is neither copied nor converted.
class hphoto : public FileBrowserDialog
{
    Q_OBJECT

public:
    hphoto(platform::Services& services, AppState& state, MainWindow& hub);

protected:
    void Command1_Click() override;

private:
    MainWindow& hub;
};

} // namespace pokoperi
