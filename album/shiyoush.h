#pragma once

#include "album/cover_text_dialog.h"
#include "platform/button.h"
#include "platform/text_box.h"

namespace pokoperi {

// The album's user (owner) name, of any length.
class shiyoush : public CoverTextDialog
{
    Q_OBJECT

public:
    shiyoush(platform::Services& services, AppState& state, main& hub);

    platform::TextBox Text1{*this, {120, 120, 2985, 390}, platform::mincho(13.5)};
    platform::Button Command1{*this, {120, 600, 1440, 375}, u"決定"_qs, platform::mincho(9.75)};
    platform::Button Command2{*this, {1665, 600, 1440, 375}, u"もどる"_qs, platform::mincho(9.75)};

protected:
    void Form_Load() override;

private:
    void Text1_KeyPress(int keyAscii);
    void Command1_Click();
};

} // namespace pokoperi
