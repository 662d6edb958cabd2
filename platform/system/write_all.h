#pragma once

#include "platform/system/failure.h"

#include <cstddef>

namespace platform {

// Writes all size bytes to fd, going on after a signal interrupts the write and after a short write: nothing
// when every byte was written, otherwise the system's error number. No Qt, so that the metafile helper links
// it too.
Failure<int> writeAll(int fd, const void* data, std::size_t size);

} // namespace platform
