/*
 * Ties the one-text dialog to the owner name; the 0 sets no length limit.
 */
#include "album/shiyoush.h"

namespace pokoperi {

shiyoush::shiyoush(platform::Services& services, AppState& state, MainWindow& hub)
    : AlbumTextDialog(services, state, hub, u"使用者名登録"_qs, 3375, 1260, {120, 120, 2985, 390},
                      {&AlbumRecord::ownerName, &MainWindow::showOwnerName, 0})
{}

} // namespace pokoperi
