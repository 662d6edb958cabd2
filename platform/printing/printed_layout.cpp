/*
 * Places labels on a printed page and paints the finished page. pageGeometry gives the resolution
 * and scale, and placeLabel uses them to fix a label's box and font in device units. paintPage
 * then needs no geometry: it draws the placed texts first and the picture over them.
 */
#include "platform/printing/printed_layout.h"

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
    // Rounding a width by itself could make neighbours overlap: at 600 dpi and scale 1, left 4 and
    // width 4 give edges 2 and 3, so 1 unit, where the width alone would round to 2.
    const int left = x(place.left);
    const int top = y(place.top);
    return {left, top, x(place.left + place.width) - left, y(place.top + place.height) - top};
}

PageGeometry pageGeometry(double dotsPerInchX, double dotsPerInchY, QSize pageUnits, QSize layoutTwips)
{
    const double layoutWidth = layoutTwips.width() * dotsPerInchX / twipsPerInch;
    const double layoutHeight = layoutTwips.height() * dotsPerInchY / twipsPerInch;
    // The tighter side decides for both, so proportions hold: a layout of 5000 by 6000 units on a
    // page of 4000 by 6000 gets 0.8.
    const double scale = std::min({1.0, pageUnits.width() / layoutWidth, pageUnits.height() / layoutHeight});
    return {dotsPerInchX, dotsPerInchY, scale};
}

PageGeometry pageGeometry(const QPaintDevice& device, QSize layoutTwips)
{
    return pageGeometry(device.logicalDpiX(), device.logicalDpiY(), {device.width(), device.height()},
                        layoutTwips);
}

PlacedText placeLabel(const PageGeometry& geometry, const PrintedLabel& label)
{
    QFont font = toQFont(label.font, geometry.dotsPerInchY * geometry.scale);
    // At a printer's resolution the outlines need no fitting to the pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRect place = geometry.toDevice(label.place);
    // A font whose lines are taller than the label still shows its first line whole.
    const double height = std::max<double>(place.height(), QFontMetricsF(font).height());
    return {QRectF(place.left(), place.top(), place.width(), height), font,
            Qt::AlignTop | (label.centred ? Qt::AlignHCenter : Qt::AlignLeft), label.caption};
}

void paintPage(QPainter& painter, const ComposedPage& page)
{
    painter.save();
    painter.setPen(Qt::black);
    for (const PlacedText& text : page.texts) {
        if (text.text.isEmpty())
            continue;
        painter.setFont(text.font);
        // Each call replaces the clip of the text before it.
        painter.setClipRect(text.place);
        painter.drawText(text.place, int(text.alignment) | Qt::TextWordWrap, text.text);
    }
    // The last text's clip would otherwise cut off the picture.
    painter.setClipping(false);
    if (!page.picture.isNull())
        painter.drawImage(page.pictureFrame, page.picture);
    painter.restore();
}

} // namespace platform
