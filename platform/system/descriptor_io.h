#pragma once

#include "platform/system/failure.h"

#include <cstddef>
#include <sys/types.h>

// The system's reads and writes of a file descriptor, gone on with after a signal interrupts them. No Qt, so
// that the metafile helper links them too.
namespace platform {

// Writes all size bytes to fd, going on after a short write too: nothing when every byte was written,
// otherwise the system's error number.
Failure<int> writeAll(int fd, const void* data, std::size_t size);

// One read of at most size bytes, as read(2) gives it (the count, 0 at the end, -1 with errno), never
// ended early by a signal.
ssize_t readSome(int fd, void* data, std::size_t size);

} // namespace platform
