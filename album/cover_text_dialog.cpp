#include "album/cover_text_dialog.h"

#include "album/album_file.h"
#include "app/main.h"

namespace pokoperi {

CoverTextDialog::CoverTextDialog(platform::Services& services, AppState& state, main& hub,
                                 const QString& caption, int widthTwips, int heightTwips)
    : Form(caption, widthTwips, heightTwips), services(services), state(state), hub(hub)
{}

bool CoverTextDialog::openOverMainWindow()
{
    hub.setEnabled(false);
    return !readAlbum(state);
}

bool CoverTextDialog::writeOpenAlbum()
{
    if (!writeAlbum(state))
        return true;
    services.messages.tell(albumWriteFailure(albumFilePath(state)), caption());
    return false;
}

void CoverTextDialog::returnToMainWindow()
{
    hub.setEnabled(true);
    close();
}

} // namespace pokoperi
