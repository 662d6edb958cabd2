#pragma once

#include "app/app_state.h"
#include "platform/button.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/form.h"
#include "platform/services.h"

namespace pokoperi {

class note1;

// The page photo dialog: the picture of the page shown in the editor. Nothing is written here; the choice
// reaches the page file with the editor's write-and-return.
class pphoto : public platform::Form
{
    Q_OBJECT

public:
    pphoto(platform::Services& services, AppState& state, note1& editor);

    // The path composed from the last click, kept in the dialog until "決定" or a double-click takes it.
    QString chosenPath() const { return chosen; }

    platform::DriveList Drive1{*this, {240, 120, 2895, 360}};
    platform::FolderList Dir1{*this, {240, 600, 2895, 3465}};
    platform::FileList File1{
        *this, {3240, 120, 2895, 3990}, u"*.bmp;*.wmf;*.gif;*.jpg"_qs, platform::mincho(9.75)};
    platform::Button Command1{*this, {240, 4320, 2895, 375}, u"決定"_qs, platform::mincho(9.75)};
    platform::Button Command2{*this, {3240, 4320, 2895, 375}, u"もどる"_qs, platform::mincho(9.75)};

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
    note1& editor;
    QString chosen;
};

} // namespace pokoperi
