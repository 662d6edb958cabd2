/*
 * Paints the menu overflow icon in memory and leaves the other standard icons to the base style.
 */
#include "platform/desktop_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace platform {

namespace {

// Two chevrons pointing right, "»", in the colour of button text.
QPixmap chevrons(int size, const QColor& colour)
{
    // Coordinates are fractions of the size, so both pixmaps have the same shape. At 16 pixels the
    // pen is 2 wide, the chevrons start at x 4 and 8 with their tips at 7.2 and 11.2, and they run
    // from y 4.8 to 11.2.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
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

} // namespace

QIcon DesktopStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Callers may pass no widget; the style's standard palette then supplies the colour.
    const QColor colour = (widget ? widget->palette() : standardPalette()).color(QPalette::ButtonText);
    QIcon chevronIcon;
    // With two sizes in the icon, a high-DPI screen can use the larger one instead of stretching
    // 16 pixels.
    for (const int size : {16, 32})
        chevronIcon.addPixmap(chevrons(size, colour));
    return chevronIcon;
}

} // namespace platform
