#pragma once

#include "platform/layout/fonts.h"
#include "platform/layout/twips.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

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

// A text placed on a page, in device units.
struct PlacedText
{
    QRectF place;
    QFont font;
    Qt::Alignment alignment;
    QString text;
};

// A label placed on a page: its caption from the top of the label, wrapped at its width and cut off where
// the label ends, its first line always whole; the font at the page's resolution.
PlacedText placeLabel(const PageGeometry& geometry, const PrintedLabel& label);

// A page ready to be painted: its texts and its picture, each in its place in device units.
struct ComposedPage
{
    std::vector<PlacedText> texts;
    QRect pictureFrame;
    QImage picture; // drawn stretched over the frame; empty for a blank frame
};

// Paints the page: the texts as text, not as pixels, so that they print at the printer's own resolution.
void paintPage(QPainter& painter, const ComposedPage& page);

} // namespace platform
