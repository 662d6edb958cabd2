#include "common/data_folder_lists.h"

#include "common/settings.h"
#include "platform/system/file_operations.h"
#include "platform/system/paths.h"

#include <QSignalBlocker>

namespace pokoperi {

// The lists are set without their change steps: what a drive's change step would show is replaced at once by
// the folder set next, and a list that cannot show its folder falls back here without the message that a
// drive or folder the user picks brings.
void showDataFolderLists(AppState& state, platform::DriveList& drives, platform::FolderList& folders,
                         platform::FileList* files)
{
    const QSignalBlocker quietDrives(&drives);
    const QSignalBlocker quietFolders(&folders);
    const bool shown = !readSettings(state) && drives.setDrive(state.dataFolder) &&
                       folders.setPath(state.dataFolder) && (!files || files->setFolder(state.dataFolder));
    if (shown)
        return;
    // Without a data folder of their own choice, the lists show the first one, made now if need be.
    const QString first = platform::withoutTrailingSeparator(state.firstDataFolder);
    if (!first.isEmpty() && platform::makeFolder(first) && drives.setDrive(first) && folders.setPath(first) &&
        (!files || files->setFolder(first)))
        return;
    const QString programFolder = platform::withoutTrailingSeparator(state.programFolder);
    drives.setDrive(state.programFolder);
    folders.setPath(programFolder);
    if (files)
        files->setFolder(programFolder);
}

void followDriveChoice(platform::MessageBoxes& messages, platform::DriveList& drives,
                       platform::FolderList& folders)
{
    if (folders.setPath(drives.drive()))
        return;
    messages.tell(
        u"ドライブ「%1」を読めません。\nディスクや USB メモリが入っているか確かめてください。"_qs.arg(
            drives.drive()),
        u"ドライブ"_qs);
    const QSignalBlocker quiet(&drives);
    drives.setDrive(folders.path());
}

void followFolderChoice(platform::MessageBoxes& messages, platform::FolderList& folders,
                        platform::FileList& files)
{
    if (files.setFolder(folders.path()))
        return;
    messages.tell(u"フォルダ「%1」の中を読めません。"_qs.arg(folders.path()), u"フォルダ"_qs);
}

} // namespace pokoperi
