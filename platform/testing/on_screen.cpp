/*
 * Reads back what a form displays, as pictures, rectangles, texts and fonts taken straight from
 * the Qt widgets behind the platform controls. The pictures come from one grabbing helper, and the
 * rectangle functions answer in coordinates that suit those pictures, so a test can cut out the
 * part it wants to inspect. Nothing is cached: each call asks the widget again.
 */
#include "platform/testing/on_screen.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace platform::testing {

namespace {

QImage picture(QWidget* widget)
{
    // One fixed pixel format, without alpha, lets pictures from different widgets be compared
    // pixel by pixel.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

const QLabel* labelWidget(const Label& label)
{
    return static_cast<const QLabel*>(label.widget());
}

// The part of a button that its style draws the caption into: inside the bevel and the margins.
QRect captionRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    // Fills in the button's rectangle, state and font metrics, but not its text, which is set
    // separately.
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

} // namespace

QImage rendered(const Control& control)
{
    return picture(control.widget());
}

QImage rendered(const Form& form)
{
    return picture(form.widget());
}

QImage renderedMenuBar(const Form& form)
{
    auto* menus = form.widget()->findChild<QMenuBar*>();
    // A form without a menu bar gives a null image, and captionPlace a null rectangle.
    return menus ? picture(menus) : QImage();
}

QRect captionPlace(const MenuItem& menu)
{
    const auto* menus = menu.form().widget()->findChild<QMenuBar*>();
    return menus ? menus->actionGeometry(menu.action()) : QRect();
}

QRect rowPlace(const FileList& list, int row)
{
    const auto* widget = static_cast<const QListWidget*>(list.widget());
    const QListWidgetItem* item = widget->item(row);
    // Item rectangles count from the viewport, pictures from the list's outer corner: with the
    // viewport at (1, 1), a row at (0, 17) becomes (1, 18).
    return item ? widget->visualItemRect(item).translated(widget->viewport()->pos()) : QRect();
}

QString shownText(const Label& label)
{
    return labelWidget(label)->text();
}

QRect placeOf(const Control& control)
{
    return control.widget()->geometry();
}

QString toolTip(const Control& control)
{
    return control.widget()->toolTip();
}

QRect textRoom(const Label& label)
{
    return labelWidget(label)->contentsRect();
}

QFont fontOf(const Control& control)
{
    return control.widget()->font();
}

QList<Caption> captions(const Form& form)
{
    QList<Caption> all;
    for (const QLabel* label : form.clientArea()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            all.append({label->text(), label->font(), label->contentsRect()});
    }
    for (const QPushButton* button : form.clientArea()->findChildren<QPushButton*>())
        all.append({button->text(), button->font(), captionRoom(button)});
    return all;
}

} // namespace platform::testing
