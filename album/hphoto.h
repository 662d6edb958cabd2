#pragma once

#include "app/app_state.h"
#include "platform/button.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/form.h"
#include "platform/services.h"

namespace pokoperi {

class main;

// The cover photo dialog: a picture anywhere on the computer becomes the open album's cover. Only its path
// is stored; the picture is neither copied nor converted.
class hphoto : public platform::Form
{
    Q_OBJECT

public:
    hphoto(platform::Services& services, AppState& state, main& hub);

    // The path composed from the last click, kept in the dialog until OK or a double-click stores it.
    QString chosenPath() const { return chosen; }

    platform::DriveList Drive1{*this, {240, 120, 2535, 300}};
    platform::FolderList Dir1{*this, {240, 480, 2535, 2895}};
    platform::FileList File1{
        *this, {2880, 120, 2535, 3255}, u"*.bmp;*.wmf;*.gif;*.jpg"_qs, platform::mincho(9.75)};
    platform::Button Command1{*this, {240, 3480, 2535, 375}, u"決定"_qs, platform::mincho(9.75)};
    platform::Button Command2{*this, {2880, 3480, 2535, 375}, u"もどる"_qs, platform::mincho(9.75)};

protected:
    void Form_Load() override;

private:
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void Command1_Click();
    void Command2_Click();

    platform::Services& services;
    AppState& state;
    main& hub;
    QString chosen;
};

} // namespace pokoperi
