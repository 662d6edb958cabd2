#pragma once

#include "platform/windows/button.h"
#include "platform/windows/drive_list.h"
#include "platform/windows/file_list.h"
#include "platform/windows/folder_list.h"
#include "platform/windows/form.h"
#include "platform/windows/menu_item.h"
#include "platform/windows/text_box.h"

#include <QKeySequence>

// A user at the keyboard and mouse, for tests: every action goes through the real widgets and events, so it
// does only what the user could do. Each action returns true when it was done, for the test to check; an
// action on a control the user cannot reach (hidden, disabled, in a disabled or hidden window) does nothing
// and returns false.
namespace platform::testing {

bool click(Button& button);
bool type(TextBox& box, const QString& text);
bool pressEnter(TextBox& box);
// The focus given to the control, its window active, as a click or Tab would.
bool giveFocus(Control& control);
// The key pressed with the focus on the control, as the keyboard sends it there.
bool pressKey(Control& control, Qt::Key key);
bool paste(TextBox& box, const QString& text);
// A key with its modifiers, sent to whichever control of the window has the focus.
bool pressKeys(Form& form, const QKeySequence& keys);
// Opens the item's menu and clicks the item.
bool choose(MenuItem& item);
bool pressCloseBox(Form& form);
// The window system activates the window, enabled or not, as a click on it or a window manager would.
bool activateByWindowSystem(Form& form);
// Whether the window is the active one, the one that takes the keyboard.
bool isActive(const Form& form);

bool chooseDrive(DriveList& list, const QString& root);
// A double-click on a folder of the list: one of the folders above or inside the open one.
bool openFolder(FolderList& list, const QString& nativePath);
// Clicks the folder of the folder list once, which selects it without opening it.
bool clickFolder(FolderList& list, const QString& nativePath);
bool clickFile(FileList& list, const QString& name);
bool doubleClickFile(FileList& list, const QString& name);

// The folders the list offers, in order, as native paths.
QStringList listedFolders(const FolderList& list);

} // namespace platform::testing
