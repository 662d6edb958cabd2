#pragma once

#include "platform/layout/fonts.h"
#include "platform/layout/twips.h"

#include <QObject>

class QWidget;

namespace platform {

class Form;

// What every control of a form has: a place in twips, showing and hiding, enabling and the focus.
// The form owns the widget; the control only drives it.
class Control : public QObject
{
    Q_OBJECT

public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Of two controls at the same place, the one shown later covers the other.
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Whether the control itself is shown, whether or not its window is on the screen.
    bool isShown() const;

    void setEnabled(bool enabled);
    bool isEnabled() const;

    // Gives the control the focus within its window, also right after it was made visible.
    void setFocus();
    bool hasFocus() const;

    // The control's own answer to Enter in a dialog (a box's rule, a list's opening of its item); whether it
    // answered: when not, Enter acts as the dialog's OK button.
    virtual bool answeredEnter() { return false; }
    // The control that a widget of the window belongs to, or nothing.
    static Control* of(QWidget* widget);

    // What assistive technology calls the control: its caption, or the caption of the label that names it.
    QString accessibleName() const;

    QWidget* widget() const { return control; }
    Form& form() const { return owner; }

protected:
    Control(Form& form, QWidget* widget, const TwipRect& place, const FontSpec& font);

private:
    Form& owner;
    QWidget* control;
};

} // namespace platform
