/*
 * Loads the item labels into the boxes and writes them back, pairing box and label by index.
 */
#include "album/koumoku.h"

namespace pokoperi {

koumoku::koumoku(platform::Services& services, AppState& state, MainWindow& hub)
    : CoverTextDialog(services, state, hub, u"ぽこぺり内容項目設定"_qs, 3210, 3120)
{
    // Enter walks from each box to the next, and from the last to "決定".
    const auto box = boxes();
    for (size_t i = 0; i < box.size(); ++i) {
        platform::Control& next =
            i + 1 < box.size() ? static_cast<platform::Control&>(*box[i + 1]) : Command1;
        // Capturing next by reference binds to the control itself, a member of this dialog, not to
        // the loop's local name, so the lambda stays valid after the loop.
        connect(box[i], &platform::TextBox::keyPress, this,
                [&next](int keyAscii) { platform::moveOnAtEnter(keyAscii, next); });
    }
    connect(&Command1, &platform::Button::clicked, this, &koumoku::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &koumoku::close);
    setDialogButtons(Command1, Command2);
}

void koumoku::Form_Load()
{
    if (!albumWasRead())
        return;
    for (size_t i = 0; i < boxes().size(); ++i)
        boxes()[i]->setText(*labels()[i]);
}

void koumoku::Command1_Click()
{
    // Up to five fields change before the write, so the whole record is kept and one assignment
    // undoes them all.
    const AlbumRecord before = state.album;
    for (size_t i = 0; i < boxes().size(); ++i)
        *labels()[i] = boxes()[i]->text();
    if (!albumWasWritten()) {
        state.album = before;
        return;
    }
    close();
}

} // namespace pokoperi
