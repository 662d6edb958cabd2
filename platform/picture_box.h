#pragma once

#include "platform/file_identity.h"

#include <QColor>
#include <QImage>
#include <QString>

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
    // The box takes the picture of a file, decoded only when its pixels are first needed and then at no more
    // than the largest size given (proportions kept): a box that is never read costs no decoding. A file
    // that cannot be loaded leaves the box empty.
    void setPictureFile(const QString& nativePath, QSize largest);
    QString pictureFile() const { return file; }
    // Whether the file given last is no longer the one it was then (replaced, changed or removed), so that
    // decoding it now would not give the picture shown from it.
    bool pictureFileChanged() const;
    const QImage& image() const;

    int scaleWidth() const { return image().width(); }
    int scaleHeight() const { return image().height(); }

    // The colour at a point as 0xRRGGBB, or -1 for a point outside the picture. Real coordinates are
    // truncated to the pixel that holds them.
    qint32 point(double x, double y) const;
    void setPoint(double x, double y, qint32 rgb);

private:
    mutable QImage pixels;
    QString file;
    FileIdentity identity;
    QSize largest;
    mutable bool pending = false;
};

} // namespace platform
