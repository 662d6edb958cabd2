/*
 * Ties the one-text dialog to the album title, limited to 20 characters.
 */
#include "album/taitoru.h"

namespace pokoperi {

taitoru::taitoru(platform::Services& services, AppState& state, MainWindow& hub)
    : AlbumTextDialog(services, state, hub, u"ぽ・こ・ぺ・り タイトル名"_qs, 3405, 1065,
                      {120, 120, 3015, 390}, {&AlbumRecord::title, &MainWindow::showAlbumTitle, 20})
{}

} // namespace pokoperi
