#include "common/data_folder_lists.h"

#include "common/settings.h"
#include "platform/system/file_operations.h"
#include "platform/system/paths.h"

#include <QSignalBlocker>
#include <tuple>

namespace pokoperi {

// The lists are set without their change steps: what a drive's change step would show is replaced at once by
// the folder set next, and a list that cannot show its folder falls back here without the message that a
// drive or folder the user picks brings.
void showDataFolderLists(AppState& state, platform::DriveList& drives, platform::FolderList& folders,
                         platform::FileList* files)
{
    const QSignalBlocker quietDrives(&drives);
    const QSignalBlocker quietFolders(&folders);
    // Shows the folder in both lists; whether both show it (the folder list is left alone when no drive
    // holds it).
    const auto shownInBoth = [&](const QString& folder) {
        if (const auto failure = drives.setDrive(folder))
            return false;
        const auto failure = folders.setPath(folder);
        return !failure;
    };
    const QString first = platform::withoutTrailingSeparator(state.firstDataFolder);
    // Whether the first data folder is there, made now if need be, and shown.
    const auto firstShown = [&] {
        if (first.isEmpty())
            return false;
        if (const auto failure = platform::makeFolder(first))
            return false;
        return shownInBoth(first);
    };
    // Without a data folder of their own choice, the lists show the first one, and without that the
    // program's folder.
    const auto unreadSettings = readSettings(state);
    const bool chosenShown = !unreadSettings && shownInBoth(state.dataFolder);
    if (!chosenShown && !firstShown())
        shownInBoth(platform::withoutTrailingSeparator(state.programFolder));
    if (files)
        followFolderChoice(folders, *files);
}

void followDriveChoice(platform::MessageBoxes& messages, platform::DriveList& drives,
                       platform::FolderList& folders)
{
    const auto failure = folders.setPath(drives.drive());
    if (!failure)
        return;
    messages.tell(
        u"ドライブ「%1」を読めません。\nディスクや USB メモリが入っているか確かめてください。"_qs.arg(
            drives.drive()),
        u"ドライブ"_qs);
    const QSignalBlocker quiet(&drives);
    // The folder still open lies on one of the drives listed.
    std::ignore = drives.setDrive(folders.path());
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
