#pragma once

#include "platform/control.h"

#include <QColor>
#include <QString>

namespace platform {

struct LabelStyle
{
    bool centred = false;
    bool border = false;
    QColor color = Qt::black;
};

// Shows a text as it is: never as markup, whatever the user typed into it.
class Label : public Control
{
    Q_OBJECT

public:
    Label(Form& form, const TwipRect& place, const QString& caption, const FontSpec& font,
          const LabelStyle& style = {});

    void setCaption(const QString& caption);
    QString caption() const;
};

} // namespace platform
