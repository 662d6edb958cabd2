#pragma once

#include "platform/windows/form.h"

#include <QList>

// The windows the program has open, for tests, which reach the window a menu or a button opened without the
// program handing it out: a window shown over another through the opener's own record of it, and a window
// shown on its own among the open top-level windows.
namespace platform::testing {

// Reads the record a form keeps of the window shown over it.
class FormRecords
{
public:
    static Form* shownOver(const Form& opener) { return opener.shownOver; }
};

// The window shown over the opener, as the opener records it, when it is of the class; nothing otherwise.
template <class Window> Window* shownOver(const Form& opener)
{
    return dynamic_cast<Window*>(FormRecords::shownOver(opener));
}

// Every open window with controls, shown over another or on its own, in no particular order.
QList<Form*> openWindows();

// The open window of the class (the first found, when there are several), or nothing.
template <class Window> Window* openWindow()
{
    for (Form* form : openWindows()) {
        if (auto* window = dynamic_cast<Window*>(form))
            return window;
    }
    return nullptr;
}

} // namespace platform::testing
