#include "platform/picture_box.h"

#include <cmath>

namespace platform {

PictureBox::PictureBox(QSize size, QColor background) : pixels(size, QImage::Format_RGB32)
{
    pixels.fill(background);
}

void PictureBox::setPicture(const QImage& picture)
{
    pixels = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

qint32 PictureBox::point(double x, double y) const
{
    const double column = std::floor(x);
    const double row = std::floor(y);
    if (!(column >= 0 && row >= 0 && column < pixels.width() && row < pixels.height()))
        return -1;
    return qint32(pixels.pixel(int(column), int(row)) & 0xFFFFFF);
}

void PictureBox::setPoint(double x, double y, qint32 rgb)
{
    const double column = std::floor(x);
    const double row = std::floor(y);
    if (column >= 0 && row >= 0 && column < pixels.width() && row < pixels.height())
        pixels.setPixel(int(column), int(row), 0xFF000000u | quint32(rgb));
}

} // namespace platform
