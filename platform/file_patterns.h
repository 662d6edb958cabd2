#pragma once

#include <QString>

namespace platform {

// Whether a file name matches a list of wildcards separated by ";" ("*.bmp;*.wmf;*.gif;*.jpg"). Letter case
// does not count, as on the desktop the data formats come from: "A01.JPG" matches "*.jpg", "x.jpeg" does not.
bool matchesPatterns(const QString& fileName, const QString& patterns);

} // namespace platform
