#include "app/deta.h"

#include "app/data_folder_lists.h"
#include "app/main.h"
#include "app/settings.h"

namespace pokoperi {

namespace {

const QString title = u"データ・ドライブの設定"_qs;

} // namespace

deta::deta(platform::Services& services, AppState& state, main& hub)
    : Form(title, 3645, 4080), services(services), state(state), hub(hub)
{
    connect(&Drive1, &platform::DriveList::changed, this, &deta::Drive1_Change);
    connect(&Command1, &platform::Button::clicked, this, &deta::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &deta::Command2_Click);
}

void deta::Form_Load()
{
    hub.setEnabled(false);
    showDataFolderLists(state, Drive1, Dir1, nullptr);
}

void deta::Drive1_Change()
{
    followDriveChoice(services.messages, Drive1, Dir1);
}

// The new folder and the unchanged mark are written, then read back. A failed write is reported and keeps the
// previous folder in force, in memory and on disk.
void deta::Command1_Click()
{
    const QString previous = state.dataFolder;
    state.dataFolder = Dir1.path();
    if (writeSettings(state)) {
        state.dataFolder = previous;
        services.messages.tell(
            u"設定ファイルに書き込めませんでした。データフォルダは以前のままです。\n%1"_qs.arg(
                state.programFolder + u"deta.dat"_qs),
            title);
        return;
    }
    if (readSettings(state)) {
        services.messages.tell(u"書き込んだ設定ファイルを読み返せませんでした。\n%1"_qs.arg(
                                   state.programFolder + u"deta.dat"_qs),
                               title);
        return;
    }
    hub.setEnabled(true);
    close();
}

void deta::Command2_Click()
{
    hub.setEnabled(true);
    close();
}

} // namespace pokoperi
