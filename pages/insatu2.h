#pragma once

#include "platform/printing/page_printer.h"
#include "platform/printing/printed_layout.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace pokoperi {

// The print layout of a page, never shown on the screen: the heading, the album title, the picture frame,
// the date and place taken and the page-number line, in a column from 3600 twips to the right edge, so that
// the left part of the sheet stays blank. It paints itself onto any paint device at the device's resolution.
class insatu2
{
public:
    static constexpr QSize sizeTwips{9540, 6795};
    // The picture is composed at the printed frame's own resolution up to this: finer than a printer shows
    // a photograph, and a frame of 4 × 3 inches stays within about 20 megabytes.
    static constexpr double largestPictureDotsPerInch = 600;

    platform::PrintedLabel Label1{{5040, 120, 2775, 375}, u"ぽ・こ・ぺ・り"_qs, platform::mincho(18, true)};
    platform::PrintedLabel Label2{{3600, 720, 5895, 375}, {}, platform::mincho(18), true};
    platform::TwipRect Picture1{3600, 1200, 5895, 4215};
    platform::PrintedLabel Label3{{3600, 5400, 5895, 375}, {}, platform::mincho(18), true};
    platform::PrintedLabel Label4{{3600, 5880, 5895, 375}, {}, platform::mincho(18), true};
    platform::PrintedLabel Label5{{3600, 6360, 5895, 375}, {}, platform::mincho(18), true};

    // Puts a page into the layout: the picture for the frame (empty for a blank frame), the album title, the
    // date and the place taken and the page number.
    void setPage(const QImage& picture, const QString& albumTitle, const QString& shotDate,
                 const QString& shotPlace, int pageNumber);
    // The layout composed for a page of the given geometry: the texts in their places and fonts, the
    // picture stretched to the frame at the frame's resolution.
    platform::ComposedPage compose(const platform::PageGeometry& geometry) const;
    // Paints the layout onto the painter's device, composed for that device.
    void paint(QPainter& painter) const;

private:
    QImage picture;
};

// Prints the layout as one page on the printer and ends the job. Nothing when printed, otherwise why not, in
// Japanese for the user.
platform::Failure<QString> printLayout(platform::PagePrinter& printer, const insatu2& layout);

// The page-number line: " - 7 -" for page 7.
QString pageNumberLine(int pageNumber);

// The picture stretched to the frame's size, each axis on its own: destination column x takes source
// column floor(x × source width ÷ frame width), and rows likewise, so that every destination pixel takes
// the colour of the source point it stands for and the picture fills the frame whatever its proportions.
QImage stretchedCopy(const QImage& source, QSize frame);

// The size in pixels of the picture composed for a frame of the given size in device units.
QSize composedPictureSize(QSize frameUnits, double dotsPerInchX, double dotsPerInchY);

} // namespace pokoperi
