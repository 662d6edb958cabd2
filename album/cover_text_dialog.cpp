/*
 * Links the cover dialogs to the album file. Both helpers work on the shared state.album and
 * reduce the failure to a bool; a failed read stays silent, while a failed write is told under the
 * dialog's caption.
 */
#include "album/cover_text_dialog.h"

#include "common/album_file.h"

namespace pokoperi {

CoverTextDialog::CoverTextDialog(platform::Services& services, AppState& state, MainWindow& hub,
                                 const QString& caption, int widthTwips, int heightTwips)
    : Form(caption, widthTwips, heightTwips), services(services), state(state), hub(hub)
{}

bool CoverTextDialog::albumWasRead()
{
    const auto failure = readAlbum(state);
    return !failure;
}

bool CoverTextDialog::albumWasWritten()
{
    if (const auto failure = writeAlbum(state)) {
        services.messages.tell(albumWriteFailure(albumFilePath(state)), caption());
        return false;
    }
    return true;
}

} // namespace pokoperi
