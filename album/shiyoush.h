#pragma once

#include "album/album_text_dialog.h"

namespace pokoperi {

// The album's user (owner) name, of any length.
class shiyoush : public AlbumTextDialog
{
    Q_OBJECT

public:
    shiyoush(platform::Services& services, AppState& state, MainWindow& hub);
};

} // namespace pokoperi
