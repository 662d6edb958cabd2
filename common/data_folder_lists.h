#pragma once

#include "common/app_state.h"
#include "platform/windows/drive_list.h"
#include "platform/windows/file_list.h"
#include "platform/windows/folder_list.h"
#include "platform/windows/message_boxes.h"

namespace pokoperi {

// The opening of every window with drive and folder lists: deta.dat is read again into dataFolder and
// passwordMark, and the lists are set to that folder's drive and the folder itself. If any of it fails (no
// settings file, a drive or folder that is gone), the lists show the program folder instead, without a
// message; dataFolder and passwordMark keep what was read. files may be null for a window without a file
// list.
void showDataFolderLists(AppState& state, platform::DriveList& drives, platform::FolderList& folders,
                         platform::FileList* files);

// A drive chosen in the drive list opens in the folder list. A drive that cannot be read (no medium, no right
// to read it) is reported, and the drive list goes back to the drive of the folder still shown.
void followDriveChoice(platform::MessageBoxes& messages, platform::DriveList& drives,
                       platform::FolderList& folders);

// The folder open in the folder list is listed in the file list, from the same reading.
void followFolderChoice(platform::FolderList& folders, platform::FileList& files);

// A folder the user chooses in the folder list that cannot be opened is reported.
void tellUnopenableFolders(platform::MessageBoxes& messages, platform::FolderList& folders);

} // namespace pokoperi
