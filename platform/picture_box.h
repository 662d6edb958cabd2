#pragma once

#include <QColor>
#include <QImage>

namespace platform {

// A picture box measured in pixels: it takes the size of the picture put into it (or the size it was made
// with), its pixels can be read and set one by one, and what is drawn stays while it is not on the screen.
class PictureBox
{
public:
    PictureBox() = default;
    // A box of a fixed size, filled with a background colour.
    PictureBox(QSize size, QColor background);

    // The box takes the picture's own size; an empty picture leaves it empty, 0 by 0.
    void setPicture(const QImage& picture);
    const QImage& image() const { return pixels; }

    int scaleWidth() const { return pixels.width(); }
    int scaleHeight() const { return pixels.height(); }

    // The colour at a point as 0xRRGGBB, or -1 for a point outside the picture. Real coordinates are
    // truncated to the pixel that holds them.
    qint32 point(double x, double y) const;
    void setPoint(double x, double y, qint32 rgb);

private:
    QImage pixels;
};

} // namespace platform
