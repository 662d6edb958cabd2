#pragma once

#include "platform/windows/control.h"

#include <QString>

namespace platform {

class Button : public Control
{
    Q_OBJECT

public:
    Button(Form& form, const TwipRect& place, const QString& caption, const FontSpec& font);

    void setCaption(const QString& caption);
    QString caption() const;
    // Presses the button as a click does, when it is shown and enabled.
    void press();

signals:
    void clicked();
};

} // namespace platform
