/*
 * Ties a Qt widget to its control: the constructor moves the widget into the form's client area
 * and stores the control's address on it as a property, which of() reads back. The other methods
 * act on the widget directly.
 */
#include "platform/windows/control.h"

#include "platform/windows/form.h"

#include <QWidget>

namespace platform {

namespace {

constexpr char controlProperty[] = "pokoperiControl";

} // namespace

Control* Control::of(QWidget* widget)
{
    // The search climbs from the widget itself, so a child inside a control's widget leads to that
    // control too.
    for (; widget; widget = widget->parentWidget()) {
        if (const QVariant control = widget->property(controlProperty); control.isValid())
            return static_cast<Control*>(control.value<void*>());
    }
    return nullptr;
}

Control::Control(Form& form, QWidget* widget, const TwipRect& place, const FontSpec& font)
    : owner(form), control(widget)
{
    control->setParent(form.clientArea());
    control->setProperty(controlProperty, QVariant::fromValue(static_cast<void*>(this)));
    control->setGeometry(toPixels(place));
    control->setFont(toQFont(font));
}

void Control::setVisible(bool visible)
{
    control->setVisible(visible);
    if (visible)
        control->raise();
}

bool Control::isShown() const
{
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
    // Asks the window, which remembers its focus widget while inactive; QWidget::hasFocus() would
    // then be false.
    return control->window()->focusWidget() == control;
}

QString Control::accessibleName() const
{
    return control->accessibleName();
}

} // namespace platform
