/*
 * Edits one text of the album, picked by the member pointers in AlbumText. Opening reads the album
 * file and fills the box; "決定" puts the text into the state, writes the whole album and, once that
 * succeeds, updates the main window.
 */
#include "album/album_text_dialog.h"

namespace pokoperi {

// The buttons are placed from the box: {120, 120, 2985, 390} puts them at 120 + 390 + 90 = 600,
// each 2985 / 2 - 60 = 1432 wide.
AlbumTextDialog::AlbumTextDialog(platform::Services& services, AppState& state, MainWindow& hub,
                                 const QString& caption, int widthTwips, int heightTwips,
                                 const platform::TwipRect& box, const AlbumText& text)
    : CoverTextDialog(services, state, hub, caption, widthTwips, heightTwips),
      Text1(*this, box, platform::mincho(13.5), {.maxLength = text.maxLength}),
      Command1(*this, {box.left, box.top + box.height + 90, box.width / 2 - 60, 375}, u"決定"_qs,
               platform::mincho(9.75)),
      Command2(*this, {box.left + box.width / 2 + 60, box.top + box.height + 90, box.width / 2 - 60, 375},
               u"もどる"_qs, platform::mincho(9.75)),
      text(text)
{
    connect(&Text1, &platform::TextBox::keyPress, this, &AlbumTextDialog::Text1_KeyPress);
    connect(&Command1, &platform::Button::clicked, this, &AlbumTextDialog::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &AlbumTextDialog::close);
    setDialogButtons(Command1, Command2);
}

void AlbumTextDialog::Form_Load()
{
    if (albumWasRead())
        Text1.setText(state.album.*text.field);
}

void AlbumTextDialog::Text1_KeyPress(int keyAscii)
{
    platform::moveOnAtEnter(keyAscii, Command1);
}

// The text as typed, spaces included; a failed write keeps the album in memory as it was.
void AlbumTextDialog::Command1_Click()
{
    QString& field = state.album.*text.field;
    // Kept because writeAlbum writes from state.album, so the field has to change before the
    // outcome is known.
    const QString before = field;
    field = Text1.text();
    if (!albumWasWritten()) {
        field = before;
        return;
    }
    (hub.*text.show)(field);
    close();
}

} // namespace pokoperi
