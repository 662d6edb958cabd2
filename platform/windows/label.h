#pragma once

#include "platform/windows/control.h"

#include <QColor>
#include <QString>

namespace platform {

struct LabelStyle
{
    bool centred = false;
    // A single line round the label in the window's own text colour. A bordered label shows one line, centred
    // between the lines; a text too long for it is shortened with "…" and shows whole in the tooltip.
    bool border = false;
    QColor color = Qt::black;
    // A bordered label shortens a long text in its middle, so that the end of a path (the file name) stays
    // in view.
    bool shortenInMiddle = false;
};

// Shows a text as it is: never as markup, whatever the user typed into it.
class Label : public Control
{
    Q_OBJECT

public:
    Label(Form& form, const TwipRect& place, const QString& caption, const FontSpec& font,
          const LabelStyle& style = {});

    // A note goes on a line of its own in the tooltip below the whole caption.
    void setCaption(const QString& caption, const QString& note = {});
    // The whole caption, also when the label shows it shortened.
    QString caption() const { return text; }

private:
    LabelStyle style;
    QString text;
};

} // namespace platform
