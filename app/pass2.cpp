#include "app/pass2.h"

#include "app/password_entry.h"
#include "common/settings.h"
#include "common/spaces.h"
#include "platform/system/password_hash.h"

namespace pokoperi {

namespace {

const QString title = u"パスワードの設定"_qs;

} // namespace

pass2::pass2(platform::Services& services, AppState& state)
    : Form(title, 4260, 1650), services(services), state(state)
{
    connect(&Text1, &platform::TextBox::keyPress, this, &pass2::Text1_KeyPress);
    connect(&Text2, &platform::TextBox::keyPress, this, &pass2::Text2_KeyPress);
    connect(&Command1, &platform::Button::clicked, this, &pass2::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &pass2::close);
    setDialogButtons(Command1, Command2);
}

void pass2::Form_Load()
{
    wrongEntries = 0;
    Label1[1].hide();
    Text2.hide();
    Command1.hide();
}

// Unlike the start-up prompt, an empty entry is compared like any other.
void pass2::Text1_KeyPress(int keyAscii)
{
    if (keyAscii != platform::enterKey)
        return;
    if (isRightPassword(Text1.text(), state.password)) {
        Label1[1].show();
        Text2.show();
        Text2.setFocus();
        return;
    }
    countWrongEntry(services, wrongEntries, Text1, u"もう一度、パスワードを！"_qs,
                    u"残念でした。またね・・！"_qs);
}

void pass2::Text2_KeyPress(int keyAscii)
{
    if (keyAscii != platform::enterKey)
        return;
    Command1.show();
    Command1.setFocus();
}

// A new password is stored as its hash, without its end spaces; a blank one removes the password and is
// stored as typed, being no secret. deta.dat and album.com are written together or not at all.
void pass2::Command1_Click()
{
    const QString typed = Text2.text();
    const bool removing = trimSpaces(typed).isEmpty();
    const std::optional<QString> stored = removing ? typed : platform::hashPassword(trimSpaces(typed));
    if (!stored) {
        services.messages.tell(
            u"パスワードを設定できませんでした（メモリが足りません）。以前のパスワードのままです。"_qs,
            title);
        return;
    }
    if (const auto failure = saveSettingsAndPassword(state, *stored, removing ? QString() : u"*"_qs)) {
        services.messages.tell(u"設定ファイルに書き込めませんでした。以前のパスワードのままです。\n%1"_qs.arg(
                                   state.programFolder),
                               title);
        return;
    }
    close();
}

} // namespace pokoperi
