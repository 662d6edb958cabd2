#pragma once

#include "album/cover_text_dialog.h"
#include "platform/windows/button.h"
#include "platform/windows/label.h"
#include "platform/windows/text_box.h"

namespace pokoperi {

// One text of the album in one box, shown on the main window once written: the title and the user name.
struct AlbumText
{
    QString AlbumRecord::*field;
    void (MainWindow::*show)(const QString& text); // how the main window shows it
    int maxLength;                                 // 0 for none
};

class AlbumTextDialog : public CoverTextDialog
{
    Q_OBJECT

public:
    platform::TextBox Text1;
    platform::Button Command1;
    platform::Button Command2;

protected:
    AlbumTextDialog(platform::Services& services, AppState& state, MainWindow& hub, const QString& caption,
                    int widthTwips, int heightTwips, const platform::TwipRect& box, const AlbumText& text);

    void Form_Load() override;

private:
    void Text1_KeyPress(int keyAscii);
    void Command1_Click();

    AlbumText text;
};

} // namespace pokoperi
