/*
 * Wraps a QPushButton as a form control and passes the widget's click on as the control's own
 * signal, so mouse, keyboard and press() reach listeners by one path.
 */
#include "platform/windows/button.h"

#include <QPushButton>

namespace platform {

Button::Button(Form& form, const TwipRect& place, const QString& caption, const FontSpec& font)
    : Control(form, new QPushButton(caption), place, font)
{
    auto* button = static_cast<QPushButton*>(widget());
    // Enter clicks the button that has the focus, as Space does.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, &Button::clicked);
}

void Button::setCaption(const QString& caption)
{
    static_cast<QPushButton*>(widget())->setText(caption);
}

void Button::press()
{
    // Qt's click() ignores a disabled button but not a hidden one, hence the test of isShown().
    if (isShown() && isEnabled())
        static_cast<QPushButton*>(widget())->click();
}

QString Button::caption() const
{
    return static_cast<QPushButton*>(widget())->text();
}

} // namespace platform
