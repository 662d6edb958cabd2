/*
 * Declares a dialog that reveals itself in steps. At first only the current password can be
 * entered; the right one shows the second label and box, and Enter there shows the button that
 * stores the new password. Form_Load hides the later steps again and resets the count.
 */
#pragma once

#include "common/app_state.h"
#include "platform/windows/button.h"
#include "platform/windows/form.h"
#include "platform/windows/label.h"
#include "platform/windows/services.h"
#include "platform/windows/text_box.h"

#include <array>

namespace pokoperi {

// The password setting: the password in force first, then the new one. A blank new password removes it.
class pass2 : public platform::Form
{
    Q_OBJECT

public:
    pass2(platform::Services& services, AppState& state);

    qint16 wrongEntryCount() const { return wrongEntries; }

    // Label1[0] belongs to Text1 and stays visible; Label1[1] belongs to Text2 and appears
    // together with it. The elements are built in place, so no label is copied or moved.
    std::array<platform::Label, 2> Label1{
        platform::Label{
            *this, {240, 360, 2295, 255}, u"現在のパスワードは？"_qs, platform::mincho(10.5, true)},
        platform::Label{*this,
                        {240, 840, 2295, 255},
                        u"新規のパスワードは？"_qs,
                        platform::mincho(10.5, true),
                        {.color = Qt::red}}};
    platform::TextBox Text1{*this,
                            {2640, 240, 1335, 315},
                            platform::mincho(10.5),
                            {.maxLength = 10, .masked = true, .ime = platform::ImeMode::Off}};
    // Takes ten characters at most, the same as Text1, so a new password can be typed in full
    // there later.
    platform::TextBox Text2{*this,
                            {2640, 720, 1335, 345},
                            platform::mincho(10.5),
                            {.maxLength = 10, .masked = true, .ime = platform::ImeMode::Off}};
    platform::Button Command1{*this, {240, 1200, 1815, 255}, u"決定"_qs, platform::mincho(9)};
    platform::Button Command2{*this, {2160, 1200, 1815, 255}, u"もどる"_qs, platform::mincho(9)};

protected:
    void Form_Load() override;

private:
    void Text1_KeyPress(int keyAscii);
    void Text2_KeyPress(int keyAscii);
    void Command1_Click();

    platform::Services& services;
    AppState& state;
    qint16 wrongEntries = 0;
};

} // namespace pokoperi
