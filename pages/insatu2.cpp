#include "pages/insatu2.h"

#include <QPainter>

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

void insatu2::paint(QPainter& painter) const
{
    const platform::PageGeometry geometry = platform::pageGeometry(*painter.device(), sizeTwips);
    for (const platform::PrintedLabel* label : {&Label1, &Label2, &Label3, &Label4, &Label5})
        platform::paintLabel(painter, geometry, *label);
    if (picture.isNull())
        return;
    const QRect frame = geometry.toDevice(Picture1);
    const QSize composed = composedPictureSize(frame.size(), geometry.dotsPerInchX * geometry.scale,
                                               geometry.dotsPerInchY * geometry.scale);
    painter.drawImage(frame, stretchedCopy(picture, composed));
}

std::optional<QString> printLayout(platform::PagePrinter& printer, const insatu2& layout)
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
    const QImage pixels = source.convertToFormat(QImage::Format_RGB32);
    // The source column of every destination column, worked out once for all rows.
    std::vector<int> columns(size_t(frame.width()));
    for (int x = 0; x < frame.width(); ++x)
        columns[size_t(x)] = int(qint64(x) * pixels.width() / frame.width());
    QImage copy(frame, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(
            pixels.constScanLine(int(qint64(y) * pixels.height() / frame.height())));
        auto* to = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            to[x] = from[columns[size_t(x)]];
    }
    return copy;
}

QSize composedPictureSize(QSize frameUnits, double dotsPerInchX, double dotsPerInchY)
{
    const auto reduced = [](int units, double dotsPerInch) {
        if (dotsPerInch <= insatu2::largestPictureDotsPerInch)
            return units;
        return std::max(1, int(std::lround(units * insatu2::largestPictureDotsPerInch / dotsPerInch)));
    };
    return {reduced(frameUnits.width(), dotsPerInchX), reduced(frameUnits.height(), dotsPerInchY)};
}

} // namespace pokoperi
