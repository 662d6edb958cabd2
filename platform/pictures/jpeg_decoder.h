#pragma once

#include "platform/pictures/picture_memory.h"
#include "platform/system/failure.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace platform {

struct DecodedJpeg
{
    QImage image;             // in the file's own orientation
    Failure<QString> failure; // why it could not be decoded; empty when it was
};

// The most scans a progressive file may have: encoders write about ten; each scan is a pass over the
// picture's coefficients, so a file of thousands of tiny scans would cost the time of thousands of passes.
constexpr int maxJpegScans = 100;

// Decodes a JPEG with libjpeg, at the smallest of libjpeg's reduced scales that still gives at least the
// wanted size (the full size for an invalid wantedSize). A file that ends before its last scan is a failure,
// not a picture with a grey lower part, and decoding stops where its data ends. A picture of more than
// maxPixels at the scale decoded is refused. What decoding takes (the coefficients of the whole picture for a
// progressive or multi-scan file, the working rows, the decoded pixels) is counted against memory from the
// header, before libjpeg allocates any of it, and libjpeg's own allocations are held to that count.
DecodedJpeg decodeJpeg(QByteArrayView bytes, QSize wantedSize, qint64 maxPixels, PictureMemory& memory);

} // namespace platform
