#pragma once

#include "platform/windows/form.h"

#include <QStringList>

// What a screen reader reads of a window, for tests: the tree of accessible objects the desktop's screen
// reader is handed, not the widgets behind it.
namespace platform::testing {

// "window: " and the window's title, then each control a user works or reads as "role: name", in the order
// of the tree: buttons, boxes, lists, drop-down lists, labels and menus. A list's items and a drop-down
// list's inside are the list's own, and a label that shows nothing has nothing to read. A drop-down list is
// read by its description: its name, on this desktop, is the choice it shows. A control that takes the focus
// with another role is read as "role N: name", so that a table of the expected never matches it.
QStringList readAloud(const Form& form);

} // namespace platform::testing
