/*
 * Declares the dialog that picks the data folder. A drive choice is passed on to the folder list,
 * and the confirmed folder goes into the shared state and then to disk; if the write fails, the
 * state gets its previous folder back.
 */
#pragma once

#include "common/app_state.h"
#include "platform/windows/button.h"
#include "platform/windows/drive_list.h"
#include "platform/windows/folder_list.h"
#include "platform/windows/form.h"
#include "platform/windows/services.h"

namespace pokoperi {

// The data folder setting: where albums and pages live, stored in deta.dat.
class deta : public platform::Form
{
    Q_OBJECT

public:
    deta(platform::Services& services, AppState& state);

    platform::DriveList Drive1{*this, {240, 120, 3255, 300}};
    platform::FolderList Dir1{*this, {240, 480, 3255, 3030}};
    platform::Button Command1{*this, {240, 3600, 1215, 375}, u"決定"_qs, platform::mincho(12)};
    platform::Button Command2{*this, {2280, 3600, 1215, 375}, u"もどる"_qs, platform::mincho(12)};

protected:
    void Form_Load() override;

private:
    void Drive1_Change();
    void Command1_Click();

    // Both are references, so the objects have to outlive the dialog.
    platform::Services& services;
    AppState& state;
};

} // namespace pokoperi
