/*
 * Keeps the main window hidden until the right password is entered: Enter checks the text, a match
 * reveals the button that shows the main window again, and a wrong entry is counted.
 */
#include "app/pass1.h"

#include "app/main.h"
#include "app/password_entry.h"
#include "common/spaces.h"

namespace pokoperi {

pass1::pass1(platform::Services& services, AppState& state, main& hub)
    : Form(u"確認"_qs, 2235, 1470), services(services), state(state), hub(hub)
{
    connect(&Text1, &platform::TextBox::keyPress, this, &pass1::Text1_KeyPress);
    connect(&Command1, &platform::Button::clicked, this, &pass1::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &pass1::Command2_Click);
}

void pass1::Form_Load()
{
    hub.hide();
    // Both buttons share one place, so hiding this one leaves "やめる" to be clicked until the
    // password is right.
    Command2.hide();
    wrongEntries = 0;
}

void pass1::Text1_KeyPress(int keyAscii)
{
    // A blank entry is ignored and does not count as a wrong one.
    if (keyAscii != platform::enterKey || trimSpaces(Text1.text()).isEmpty())
        return;
    if (isRightPassword(Text1.text(), state.password)) {
        Command2.show();
        Command2.setFocus();
        return;
    }
    countWrongEntry(services, wrongEntries, Text1, u"もう一度、入力を！"_qs, u"残念！ またね・・！"_qs);
}

void pass1::Command1_Click()
{
    services.programExit.endProgram();
}

void pass1::Command2_Click()
{
    hub.show();
    close();
}

} // namespace pokoperi
