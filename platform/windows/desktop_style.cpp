/*
 * Lets the proxied style draw first and then paints a focus frame over the result, so that the
 * frame is not covered. The frames added this way depend on hasFocus(), which wants the option
 * focused and enabled, and are painted by markFocus(). A focus rectangle is the exception: the
 * frame replaces the base drawing. Item views also get a wider border, and one icon is painted in
 * code.
 */
#include "platform/windows/desktop_style.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace platform {

namespace {

// Two chevrons pointing right, "»", in the colour of button text.
QPixmap chevrons(int size, const QColor& colour)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 16 the pen is 2 wide; the chevrons start at x = 4 and x = 8, have their tips at 7.2
    // and 11.2, and span y from 4.8 to 11.2.
    painter.setPen(QPen(colour, size / 8.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (const double left : {0.25, 0.5}) {
        QPainterPath chevron;
        chevron.moveTo(size * left, size * 0.3);
        chevron.lineTo(size * (left + 0.2), size * 0.5);
        chevron.lineTo(size * left, size * 0.7);
        painter.drawPath(chevron);
    }
    return picture;
}

// The mark of the focus: two pixels wide just inside the control's edge, solid in the highlight colour or
// dotted in the colour of button text.
void markFocus(QPainter* painter, const QStyleOption* option, const QRect& area, Qt::PenStyle line)
{
    painter->save();
    const QPalette::ColorRole colour = line == Qt::SolidLine ? QPalette::Highlight : QPalette::ButtonText;
    // The active colour group is named outright, so the mark looks the same whatever group the
    // palette is currently in.
    painter->setPen(QPen(option->palette.color(QPalette::Active, colour), 2, line));
    painter->setBrush(Qt::NoBrush);
    // The pen reaches one pixel to either side of its line, so the inset of 1 keeps the mark
    // inside: a 100 by 20 area gets a 98 by 18 line.
    painter->drawRect(QRectF(area).adjusted(1, 1, -1, -1));
    painter->restore();
}

bool hasFocus(const QStyleOption* option)
{
    return option && (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_Enabled);
}

} // namespace

void DesktopStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // The current item of a list: solid, where the desktop style draws it faintly.
        markFocus(painter, option, option->rect, Qt::SolidLine);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameLineEdit && hasFocus(option))
        markFocus(painter, option, option->rect, Qt::SolidLine);
}

void DesktopStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!hasFocus(option))
        return;
    // On a button the mark starts two pixels further in and covers the third and fourth pixels
    // from the edge.
    if (element == CE_ShapedFrame)
        markFocus(painter, option, option->rect, Qt::SolidLine);
    else if (element == CE_PushButton)
        markFocus(painter, option, option->rect.adjusted(2, 2, -2, -2), Qt::DotLine);
}

void DesktopStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && hasFocus(option))
        markFocus(painter, option, option->rect, Qt::SolidLine);
}

int DesktopStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // The mark takes two of these three pixels, which leaves one between it and the items.
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QAbstractItemView*>(widget))
        return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon DesktopStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Without a widget the colour comes from the style's standard palette.
    const QColor colour = (widget ? widget->palette() : standardPalette()).color(QPalette::ButtonText);
    QIcon chevronIcon;
    for (const int size : {16, 32})
        chevronIcon.addPixmap(chevrons(size, colour));
    return chevronIcon;
}

} // namespace platform
