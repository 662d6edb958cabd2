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

// The open-album dialog. The lists browse anywhere, but only the chosen name counts: the album is always read
// from the data folder.
class fhiraku : public platform::Form
{
    Q_OBJECT

public:
    fhiraku(platform::Services& services, AppState& state, main& hub);

    // The name clicked last, kept in the dialog until OK or a double-click has read that album.
    QString chosenName() const { return chosen; }

    platform::DriveList Drive1{*this, {240, 120, 2655, 300}};
    platform::FolderList Dir1{*this, {240, 480, 2655, 3030}};
    platform::FileList File1{*this, {3120, 120, 2775, 3390}, u"*.alb"_qs, platform::mincho(9.75)};
    platform::Button Command1{*this, {240, 3660, 2655, 375}, u"決定"_qs, platform::mincho(9.75)};
    platform::Button Command2{*this, {3120, 3660, 2775, 375}, u"もどる"_qs, platform::mincho(9.75)};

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
