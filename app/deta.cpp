#include "app/deta.h"

#include "common/data_folder_lists.h"
#include "common/settings.h"

namespace pokoperi {

namespace {

const QString title = u"データ・ドライブの設定"_qs;

} // namespace

deta::deta(platform::Services& services, AppState& state)
    : Form(title, 3645, 4080), services(services), state(state)
{
    connect(&Drive1, &platform::DriveList::changed, this, &deta::Drive1_Change);
    connect(&Command1, &platform::Button::clicked, this, &deta::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &deta::close);
    setDialogButtons(Command1, Command2);
    tellUnopenableFolders(services.messages, Dir1);
}

// The user starts in the drive list, first in the tab order, and reaches the folder list with Tab.
void deta::Form_Load()
{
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
    if (const auto failure = writeSettings(state)) {
        state.dataFolder = previous;
        services.messages.tell(
            u"設定ファイルに書き込めませんでした。データフォルダは以前のままです。\n%1"_qs.arg(
                state.programFolder + u"deta.dat"_qs),
            title);
        return;
    }
    if (const auto failure = readSettings(state)) {
        services.messages.tell(u"書き込んだ設定ファイルを読み返せませんでした。\n%1"_qs.arg(
                                   state.programFolder + u"deta.dat"_qs),
                               title);
        return;
    }
    close();
}

} // namespace pokoperi
