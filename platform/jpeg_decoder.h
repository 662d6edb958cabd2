#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace platform {

struct DecodedJpeg
{
    QImage image;    // in the file's own orientation
    QString failure; // empty on success
};

// Decodes a JPEG with libjpeg, at the smallest of libjpeg's reduced scales that still gives at least the
// wanted size (the full size for an invalid wantedSize). A file that ends before its last scan is a failure,
// not a picture with a grey lower part. A picture of more than maxPixels at the scale decoded is refused.
DecodedJpeg decodeJpeg(QByteArrayView bytes, QSize wantedSize, qint64 maxPixels);

} // namespace platform
