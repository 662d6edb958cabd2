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
    const auto show = [&](const QString& folder) {
        return drives.setDrive(folder) && folders.setPath(folder);
    };
    const QString first = platform::withoutTrailingSeparator(state.firstDataFolder);
    // Without a data folder of their own choice, the lists show the first one, made now if need be.
    if (!(!readSettings(state) && show(state.dataFolder)) &&
        !(!first.isEmpty() && platform::makeFolder(first) && show(first)))
        show(platform::withoutTrailingSeparator(state.programFolder));
    if (files)
        followFolderChoice(folders, *files);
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

void followFolderChoice(platform::FolderList& folders, platform::FileList& files)
{
    files.showFolder(folders.path(), folders.entries());
}

void tellUnopenableFolders(platform::MessageBoxes& messages, platform::FolderList& folders)
{
    QObject::connect(&folders, &platform::FolderList::cannotOpen, &folders, [&messages](const QString& path) {
        messages.tell(u"フォルダ「%1」の中を読めません。"_qs.arg(path), u"フォルダ"_qs);
    });
}

} // namespace pokoperi
