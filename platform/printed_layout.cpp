/*
 * Turns a layout measured in twips into device units and draws label captions with the result.
 * pageGeometry works out one scale for both axes, and toDevice applies it to a place. paintLabel
 * uses the same geometry for a label's box and its font, so both shrink together.
 */
#include "platform/printed_layout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

QRect PageGeometry::toDevice(const TwipRect& place) const
{
    const auto x = [this](int twips) {
        return int(std::lround(twips * unitsPerTwipX()));
    };
    const auto y = [this](int twips) {
        return int(std::lround(twips * unitsPerTwipY()));
    };
    // The far edge is rounded too and the width is the difference: at 96 dpi and scale 1, left 20
    // and width 20 give edges 1 and 3, and a neighbour at 40 also starts at 3.
    const int left = x(place.left);
    const int top = y(place.top);
    return {left, top, x(place.left + place.width) - left, y(place.top + place.height) - top};
}

PageGeometry pageGeometry(double dotsPerInchX, double dotsPerInchY, QSize pageUnits, QSize layoutTwips)
{
    const double layoutWidth = layoutTwips.width() * dotsPerInchX / twipsPerInch;
    const double layoutHeight = layoutTwips.height() * dotsPerInchY / twipsPerInch;
    // The 1.0 keeps a small layout from being enlarged to fill the page.
    const double scale = std::min({1.0, pageUnits.width() / layoutWidth, pageUnits.height() / layoutHeight});
    return {dotsPerInchX, dotsPerInchY, scale};
}

PageGeometry pageGeometry(const QPaintDevice& device, QSize layoutTwips)
{
    return pageGeometry(device.logicalDpiX(), device.logicalDpiY(), {device.width(), device.height()},
                        layoutTwips);
}

void paintLabel(QPainter& painter, const PageGeometry& geometry, const PrintedLabel& label)
{
    if (label.caption.isEmpty())
        return;
    const QFont font = toQFont(label.font, geometry.dotsPerInchY * geometry.scale);
    const QRect place = geometry.toDevice(label.place);
    // A font whose lines are taller than the label still shows its first line whole.
    const QRectF shown(place.left(), place.top(), place.width(),
                       std::max<double>(place.height(), QFontMetricsF(font).height()));
    // The caller gets its own font, pen and clip back at the restore.
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setClipRect(shown);
    painter.drawText(shown,
                     Qt::TextWordWrap | Qt::AlignTop | (label.centred ? Qt::AlignHCenter : Qt::AlignLeft),
                     label.caption);
    painter.restore();
}

} // namespace platform
