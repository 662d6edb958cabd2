#pragma once

#include "common/app_state.h"
#include "platform/windows/button.h"
#include "platform/windows/form.h"
#include "platform/windows/label.h"
#include "platform/windows/services.h"
#include "platform/windows/text_box.h"

namespace pokoperi {

class main;

// The start-up password prompt: while it is open the main window stays hidden; the right password shows
// "アルバムへ", the fourth wrong one ends the program.
class pass1 : public platform::Form
{
    Q_OBJECT

public:
    pass1(platform::Services& services, AppState& state, main& hub);

    qint16 wrongEntryCount() const { return wrongEntries; }

    platform::Label Label1{*this, {360, 120, 1695, 255}, u"パスワードは？"_qs, platform::mincho(10.5, true)};
    platform::TextBox Text1{
        *this, {360, 480, 1575, 360}, platform::mincho(12), {.masked = true, .ime = platform::ImeMode::Off}};
    platform::Button Command1{*this, {360, 960, 1575, 375}, u"やめる"_qs, platform::mincho(8.25)};
    platform::Button Command2{*this, {360, 960, 1575, 375}, u"アルバムへ"_qs, platform::mincho(12)};

protected:
    void Form_Load() override;

private:
    void Text1_KeyPress(int keyAscii);
    void Command1_Click();
    void Command2_Click();

    platform::Services& services;
    AppState& state;
    main& hub;
    qint16 wrongEntries = 0;
};

} // namespace pokoperi
