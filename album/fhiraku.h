#pragma once

#include "app/file_browser_dialog.h"

namespace pokoperi {

class main;

// The open-album dialog. The lists browse anywhere, but only the chosen name counts: the album is always read
// from the data folder.
class fhiraku : public FileBrowserDialog
{
    Q_OBJECT

public:
    fhiraku(platform::Services& services, AppState& state, main& hub);

    // The name clicked last, kept in the dialog until OK or a double-click has read that album.
    QString chosenName() const { return chosen; }

protected:
    void File1_Click() override;
    void Command1_Click() override;

private:
    main& hub;
    QString chosen;
};

} // namespace pokoperi
