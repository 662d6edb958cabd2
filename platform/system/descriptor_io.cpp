#include "platform/system/descriptor_io.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

Failure<int> writeAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return errno;
        if (done == 0)
            return EIO; // nothing written and no reason given: never a failure that reads as success
        bytes += done;
        size -= std::size_t(done);
    }
    return std::nullopt;
}

ssize_t readSome(int fd, void* data, std::size_t size)
{
    ssize_t got;
    do
        got = ::read(fd, data, size);
    while (got < 0 && errno == EINTR);
    return got;
}

} // namespace platform
