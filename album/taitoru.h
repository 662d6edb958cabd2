#pragma once

#include "album/album_text_dialog.h"

namespace pokoperi {

// The album title, shown on the main window and on every printed page.
class taitoru : public AlbumTextDialog
{
    Q_OBJECT

public:
    taitoru(platform::Services& services, AppState& state, MainWindow& hub);
};

} // namespace pokoperi
