#pragma once

#include "app/file_browser_dialog.h"

namespace pokoperi {

class note1;

// The page photo dialog: the picture of the page shown in the editor. Nothing is written here; the choice
// reaches the page file with the editor's write-and-return.
class pphoto : public FileBrowserDialog
{
    Q_OBJECT

public:
    pphoto(platform::Services& services, AppState& state, note1& editor);

    // The path composed from the last click, kept in the dialog until "決定" or a double-click takes it.
    QString chosenPath() const { return chosen; }

protected:
    void File1_Click() override;
    void Command1_Click() override;

private:
    note1& editor;
    QString chosen;
};

} // namespace pokoperi
