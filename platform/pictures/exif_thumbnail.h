#pragma once

#include <QByteArrayView>

#include <optional>

namespace platform {

// The small JPEG picture a camera stores in a JPEG's Exif data (the thumbnail of its second image file
// directory), or nothing: none there, one of another compression, one whose own orientation differs from
// the main picture's, or offsets and counts that lead outside the file. The view lies within the bytes given.
std::optional<QByteArrayView> exifThumbnail(QByteArrayView jpeg);

} // namespace platform
