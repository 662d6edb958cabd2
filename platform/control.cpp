/*
 * Wraps one Qt widget as a control of a form, placed in twips and forwarding visibility, enabling
 * and focus to it.
 */
#include "platform/control.h"

#include "platform/form.h"

#include <QWidget>

namespace platform {

Control::Control(Form& form, QWidget* widget, const TwipRect& place, const FontSpec& font)
    : owner(form), control(widget)
{
    // The client area becomes the Qt parent and so deletes the widget with itself.
    control->setParent(form.clientArea());
    control->setGeometry(toPixels(place));
    control->setFont(toQFont(font));
}

void Control::setVisible(bool visible)
{
    control->setVisible(visible);
    // A control that is shown again comes in front of siblings it overlaps.
    if (visible)
        control->raise();
}

bool Control::isShown() const
{
    // Unlike isVisible, this holds before the window itself is on screen.
    return !control->isHidden();
}

void Control::setEnabled(bool enabled)
{
    control->setEnabled(enabled);
}

bool Control::isEnabled() const
{
    return control->isEnabled();
}

void Control::setFocus()
{
    control->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    // Compares with the window's own focus widget, so the answer does not depend on the window
    // being active.
    return control->window()->focusWidget() == control;
}

QString Control::accessibleName() const
{
    return control->accessibleName();
}

} // namespace platform
