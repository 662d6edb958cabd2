#include "platform/testing/shown_windows.h"

#include "platform/windows/control.h"

#include <QApplication>
#include <QWidget>

namespace platform::testing {

// A form is known by its controls: each names the form it belongs to.
QList<Form*> openWindows()
{
    QList<Form*> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QWidget* child : window->findChildren<QWidget*>()) {
            const Control* control = Control::of(child);
            if (!control)
                continue;
            Form& form = control->form();
            if (form.widget() == window && form.isOpen())
                open.append(&form);
            break;
        }
    }
    return open;
}

} // namespace platform::testing
