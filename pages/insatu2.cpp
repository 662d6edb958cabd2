/*
 * Composes one album page for printing and paints it. A caller fills the layout with setPage and
 * then hands it to printLayout, whose callback runs paint on the printer's painter. Each paint
 * composes the page anew from the device's geometry and the stored picture, so nothing is kept
 * between devices. The picture is first limited in resolution, then resampled by nearest source
 * point.
 */
#include "pages/insatu2.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pokoperi {

void insatu2::setPage(const QImage& pagePicture, const QString& albumTitle, const QString& shotDate,
                      const QString& shotPlace, int pageNumber)
{
    picture = pagePicture;
    Label2.caption = albumTitle;
    Label3.caption = shotDate;
    Label4.caption = shotPlace;
    Label5.caption = pageNumberLine(pageNumber);
}

platform::ComposedPage insatu2::compose(const platform::PageGeometry& geometry) const
{
    platform::ComposedPage page;
    for (const platform::PrintedLabel* label : {&Label1, &Label2, &Label3, &Label4, &Label5})
        page.texts.push_back(platform::placeLabel(geometry, *label));
    page.pictureFrame = geometry.toDevice(Picture1);
    // The scale counts towards the resolution: at 1200 dots per inch and scale 0.5 the product is
    // 600, within the limit, so the picture keeps the frame's full size.
    page.picture = stretchedCopy(picture, composedPictureSize(page.pictureFrame.size(),
                                                              geometry.dotsPerInchX * geometry.scale,
                                                              geometry.dotsPerInchY * geometry.scale));
    return page;
}

void insatu2::paint(QPainter& painter) const
{
    platform::paintPage(painter, compose(platform::pageGeometry(*painter.device(), sizeTwips)));
}

platform::Failure<QString> printLayout(platform::PagePrinter& printer, const insatu2& layout)
{
    return printer.printPage([&layout](QPainter& painter) { layout.paint(painter); });
}

QString pageNumberLine(int pageNumber)
{
    return u" - %1 -"_qs.arg(pageNumber);
}

QImage stretchedCopy(const QImage& source, QSize frame)
{
    if (source.isNull() || frame.isEmpty())
        return {};
    // Four bytes a pixel, which the QRgb casts below rely on.
    const QImage pixels = source.convertToFormat(QImage::Format_RGB32);
    // The source column of every destination column, worked out once for all rows.
    std::vector<int> columns(size_t(frame.width()));
    // The 64-bit product cannot overflow, and the quotient stays below the source width: 100
    // columns into 250 gives column 99 for x = 249.
    for (int x = 0; x < frame.width(); ++x)
        columns[size_t(x)] = int(qint64(x) * pixels.width() / frame.width());
    QImage copy(frame, QImage::Format_RGB32);
    uchar* const bits = copy.bits();
    const qsizetype bytesPerLine = copy.bytesPerLine();
    // Bands of rows are copied side by side on the processor's cores, as QImage::scaled does; the copy is
    // whole when the function returns.
    constexpr int bandRows = 64;
    std::vector<int> bands;
    for (int top = 0; top < frame.height(); top += bandRows)
        bands.push_back(top);
    QtConcurrent::blockingMap(bands, [&](int top) {
        // The last band may be short: 150 rows make bands at 0, 64 and 128, the last ending at row
        // 149. Bands never share a destination row, so they need no lock.
        for (int y = top; y < std::min(top + bandRows, frame.height()); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(
                pixels.constScanLine(int(qint64(y) * pixels.height() / frame.height())));
            auto* to = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
            for (int x = 0; x < frame.width(); ++x)
                to[x] = from[columns[size_t(x)]];
        }
    });
    return copy;
}

QSize composedPictureSize(QSize frameUnits, double dotsPerInchX, double dotsPerInchY)
{
    const auto reduced = [](int units, double dotsPerInch) {
        if (dotsPerInch <= insatu2::largestPictureDotsPerInch)
            return units;
        // 4800 units at 1200 dots per inch become 2400. At least 1 remains, since a side rounded
        // to 0 would make stretchedCopy return no picture.
        return std::max(1, int(std::lround(units * insatu2::largestPictureDotsPerInch / dotsPerInch)));
    };
    return {reduced(frameUnits.width(), dotsPerInchX), reduced(frameUnits.height(), dotsPerInchY)};
}

} // namespace pokoperi
