#pragma once

#include "platform/fonts.h"
#include "platform/twips.h"

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QPaintDevice;

namespace platform {

// Where a layout measured in twips lands on a printed page: at its own size from the top left corner of the
// page's printable area, reduced as a whole only on a page too small to hold it.
struct PageGeometry
{
    double dotsPerInchX = 96;
    double dotsPerInchY = 96;
    double scale = 1;

    double unitsPerTwipX() const { return dotsPerInchX * scale / twipsPerInch; }
    double unitsPerTwipY() const { return dotsPerInchY * scale / twipsPerInch; }
    // A place in the layout in device units. Edges are rounded one by one, so that places that meet in the
    // layout still meet on the page.
    QRect toDevice(const TwipRect& place) const;
};

// The geometry of a layout on a page of the given size in device units at the given resolution.
PageGeometry pageGeometry(double dotsPerInchX, double dotsPerInchY, QSize pageUnits, QSize layoutTwips);
// The geometry of a layout on the page a paint device stands for.
PageGeometry pageGeometry(const QPaintDevice& device, QSize layoutTwips);

// A label of a printed layout: its caption in its font, left-aligned or centred.
struct PrintedLabel
{
    TwipRect place;
    QString caption;
    FontSpec font;
    bool centred = false;
};

// Draws a label's caption as text, not as pixels, in the label's font at the page's resolution: from the top
// of the label, wrapped at its width and cut off where the label ends, its first line always whole.
void paintLabel(QPainter& painter, const PageGeometry& geometry, const PrintedLabel& label);

} // namespace platform
