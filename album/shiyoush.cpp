#include "album/shiyoush.h"

#include "app/main.h"

namespace pokoperi {

shiyoush::shiyoush(platform::Services& services, AppState& state, main& hub)
    : CoverTextDialog(services, state, hub, u"使用者名登録"_qs, 3375, 1260)
{
    connect(&Text1, &platform::TextBox::keyPress, this, &shiyoush::Text1_KeyPress);
    connect(&Command1, &platform::Button::clicked, this, &shiyoush::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &shiyoush::returnToMainWindow);
}

void shiyoush::Form_Load()
{
    if (openOverMainWindow())
        Text1.setText(state.album.ownerName);
}

void shiyoush::Text1_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        Command1.setFocus();
}

void shiyoush::Command1_Click()
{
    const QString before = state.album.ownerName;
    state.album.ownerName = Text1.text();
    if (!writeOpenAlbum()) {
        state.album.ownerName = before;
        return;
    }
    hub.Label2.setCaption(state.album.ownerName);
    returnToMainWindow();
}

} // namespace pokoperi
