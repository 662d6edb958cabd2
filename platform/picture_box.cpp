/*
 * Holds a picture as 32-bit RGB pixels, given directly or named by a file. Naming a file records
 * its path, identity and size limit; image() decodes it at the first read, so point() and
 * setPoint() go through image(). Setting a picture directly drops the file and any decoding still
 * due.
 */
#include "platform/picture_box.h"

#include "platform/picture_loader.h"

#include <cmath>

namespace platform {

PictureBox::PictureBox(QSize size, QColor background) : pixels(size, QImage::Format_RGB32)
{
    pixels.fill(background);
}

void PictureBox::setPicture(const QImage& picture)
{
    pixels = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    file.clear();
    pending = false;
}

void PictureBox::setPictureFile(const QString& nativePath, QSize largestSize)
{
    pixels = QImage();
    file = nativePath;
    identity = identityOf(nativePath);
    largest = largestSize;
    pending = !nativePath.isEmpty();
}

bool PictureBox::pictureFileChanged() const
{
    return !file.isEmpty() && identityOf(file) != identity;
}

const QImage& PictureBox::image() const
{
    // Cleared before loading, so a file that fails is tried once and the box then stays empty.
    if (pending) {
        pending = false;
        const QImage picture = loadPictureWithin(file, largest).image;
        pixels = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    }
    return pixels;
}

qint32 PictureBox::point(double x, double y) const
{
    // Floor takes -0.5 to -1, outside the picture, where a cast to int would give column 0.
    const double column = std::floor(x);
    const double row = std::floor(y);
    const QImage& picture = image();
    if (!(column >= 0 && row >= 0 && column < picture.width() && row < picture.height()))
        return -1;
    return qint32(picture.pixel(int(column), int(row)) & 0xFFFFFF);
}

void PictureBox::setPoint(double x, double y, qint32 rgb)
{
    const double column = std::floor(x);
    const double row = std::floor(y);
    // Decodes a pending file first; otherwise the next read would overwrite the pixel set here.
    image();
    if (column >= 0 && row >= 0 && column < pixels.width() && row < pixels.height())
        pixels.setPixel(int(column), int(row), 0xFF000000u | quint32(rgb));
}

} // namespace platform
