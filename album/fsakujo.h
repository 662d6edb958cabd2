#pragma once

#include "common/album_files.h"
#include "common/file_browser_dialog.h"
#include "common/main_window.h"

namespace pokoperi {

// The album-deletion dialog: moves the chosen album's own files, its album file and its page files, from the
// folder it was chosen in to the desktop's trash (deleting them where no trash can take them). Whatever the
// answer to the question, the open album is closed afterwards, since the chosen album's record has taken its
// place in the state.
class fsakujo : public FileBrowserDialog
{
    Q_OBJECT

public:
    fsakujo(platform::Services& services, AppState& state, MainWindow& hub);

protected:
    void Form_Load() override;
    void Command1_Click() override;

private:
    // Trashes the album's NAME.alb and every NAME.001 to NAME.999, as one change of the album's files that
    // the next opening of the folder completes when it is cut short; each file that cannot be deleted is
    // named to the user.
    void deleteAlbumFiles(const AlbumFiles& album);
    // The main window as File > Close leaves it, and the dialog closed.
    void closingSteps();
    void tell(const QString& text);

    MainWindow& hub;
};

} // namespace pokoperi
