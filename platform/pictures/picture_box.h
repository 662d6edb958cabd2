#pragma once

#include "platform/system/file_identity.h"

#include <QImage>
#include <QString>

namespace platform {

// A picture box that is never on the screen: it holds the picture a page was shown with, for printing, and
// decodes a file only when its pixels are first needed.
class PictureBox
{
public:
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

private:
    mutable QImage pixels;
    QString file;
    FileIdentity identity;
    QSize largest;
    mutable bool pending = false;
};

} // namespace platform
