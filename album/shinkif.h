/*
 * Asks for a file name, makes the album in the data folder and opens it. "決定" locks the folder,
 * checks the name and writes the file before the state and the main window change.
 */
#pragma once

#include "common/app_state.h"
#include "common/main_window.h"
#include "platform/windows/button.h"
#include "platform/windows/file_list.h"
#include "platform/windows/form.h"
#include "platform/windows/services.h"
#include "platform/windows/text_box.h"

namespace pokoperi {

// The new-album dialog: the existing album names above (for information only), the new file name below.
class shinkif : public platform::Form
{
    Q_OBJECT

public:
    shinkif(platform::Services& services, AppState& state, MainWindow& hub);

    platform::FileList File1{*this, {240, 120, 2535, 1935}, platform::albumPattern, platform::mincho(9.75)};
    // The twelve characters include ".alb", which leaves eight for the name.
    platform::TextBox Text1{*this, {240, 2160, 2535, 330}, platform::mincho(9.75), {.maxLength = 12}};
    platform::Button Command1{*this, {240, 2640, 1215, 375}, u"決定"_qs, platform::mincho(9.75)};
    platform::Button Command2{*this, {1560, 2640, 1215, 375}, u"もどる"_qs, platform::mincho(9.75)};

protected:
    void Form_Load() override;

private:
    void showBlankName();
    // Enter moves on to "決定" from five characters up, such as "a.alb".
    void Text1_KeyPress(int keyAscii);
    void Command1_Click();

    platform::Services& services;
    AppState& state;
    MainWindow& hub;
};

} // namespace pokoperi
