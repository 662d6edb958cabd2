#pragma once

#include <cstddef>

namespace platform {

// Writes all size bytes to fd, going on after a signal interrupts the write and after a short write: true
// when every byte was written, false with errno telling why. No Qt, so that the metafile helper links it too.
bool writeAll(int fd, const void* data, std::size_t size);

} // namespace platform
