/*
 * Keeps one picture as RGB32 pixels, converted at once from an image or, for a file, loaded by the
 * first image() call.
 */
#include "platform/pictures/picture_box.h"

#include "platform/pictures/picture_loader.h"

namespace platform {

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
    // Taken now, not at decoding, so pictureFileChanged() also notices a change made before the
    // first image() call.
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
    if (pending) {
        // Cleared whatever the loading gives: a file that fails is not tried again until it is set
        // anew.
        pending = false;
        const QImage picture = loadPictureWithin(file, largest).image;
        pixels = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    }
    return pixels;
}

} // namespace platform
