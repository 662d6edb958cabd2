#include "album/taitoru.h"

#include "app/main.h"

namespace pokoperi {

taitoru::taitoru(platform::Services& services, AppState& state, main& hub)
    : AlbumTextDialog(services, state, hub, u"ぽ・こ・ぺ・り タイトル名"_qs, 3405, 1065,
                      {120, 120, 3015, 390}, {&AlbumRecord::title, &main::Label1, 20})
{}

} // namespace pokoperi
