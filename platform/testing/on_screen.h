#pragma once

#include "platform/windows/control.h"
#include "platform/windows/file_list.h"
#include "platform/windows/form.h"
#include "platform/windows/label.h"
#include "platform/windows/menu_item.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// What the user sees of the windows, for tests: controls as they are drawn, and the texts and places behind
// what is drawn. Nothing here changes a control.
namespace platform::testing {

// The control as it is drawn now, with the background it stands on.
QImage rendered(const Control& control);
// The whole window as it is drawn now, menu bar included.
QImage rendered(const Form& form);
// The form's menu bar as it is drawn now, and where a menu's caption stands in that picture.
QImage renderedMenuBar(const Form& form);
QRect captionPlace(const MenuItem& menu);
// Where a row of a file list stands in the list's picture; empty for a row it does not have.
QRect rowPlace(const FileList& list, int row);

// The text a label shows (shortened where it does not fit), its tooltip, and the room inside its border, in
// the label's picture.
QString shownText(const Label& label);
QString toolTip(const Control& control);
QRect textRoom(const Label& label);
QFont fontOf(const Control& control);
// Where the control stands in its window, in the window's own (not the screen's) pixels.
QRect placeOf(const Control& control);

// A caption of a label or a button of the form: its text and font, and the room the control has for it.
struct Caption
{
    QString text;
    QFont font;
    QRect room;
};
// Every label and button caption the form shows now, in no particular order; empty labels are left out.
QList<Caption> captions(const Form& form);

} // namespace platform::testing
