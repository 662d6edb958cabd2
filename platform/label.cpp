/*
 * Sets up a QLabel as a control that shows plain text in the given style, and lets the caption be
 * changed and read back later.
 */
#include "platform/label.h"

#include <QLabel>

namespace platform {

Label::Label(Form& form, const TwipRect& place, const QString& caption, const FontSpec& font,
             const LabelStyle& style)
    : Control(form, new QLabel, place, font)
{
    auto* label = static_cast<QLabel*>(widget());
    label->setTextFormat(Qt::PlainText);
    // Long captions wrap inside the fixed rectangle, and top alignment keeps their first line in
    // view.
    label->setWordWrap(true);
    label->setAlignment(style.centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    if (style.border)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The colour is changed in a copy of the palette, which takes effect only once it is set back.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    label->setText(caption);
}

void Label::setCaption(const QString& caption)
{
    static_cast<QLabel*>(widget())->setText(caption);
}

QString Label::caption() const
{
    return static_cast<QLabel*>(widget())->text();
}

} // namespace platform
