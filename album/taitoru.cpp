#include "album/taitoru.h"

#include "app/main.h"

namespace pokoperi {

taitoru::taitoru(platform::Services& services, AppState& state, main& hub)
    : CoverTextDialog(services, state, hub, u"ぽ・こ・ぺ・り タイトル名"_qs, 3405, 1065)
{
    connect(&Text1, &platform::TextBox::keyPress, this, &taitoru::Text1_KeyPress);
    connect(&Command1, &platform::Button::clicked, this, &taitoru::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &taitoru::returnToMainWindow);
}

void taitoru::Form_Load()
{
    if (openOverMainWindow())
        Text1.setText(state.album.title);
}

void taitoru::Text1_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        Command1.setFocus();
}

void taitoru::Command1_Click()
{
    const QString before = state.album.title;
    state.album.title = Text1.text();
    if (!writeOpenAlbum()) {
        state.album.title = before;
        return;
    }
    hub.Label1.setCaption(state.album.title);
    returnToMainWindow();
}

} // namespace pokoperi
