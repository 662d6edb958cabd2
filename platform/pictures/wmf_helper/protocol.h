#pragma once

// What the metafile helper sends back on its standard output: this header, then either the reason it could
// not draw (failureLength bytes of UTF-8 text) or width x height pixels, 32 bits each (0x00RRGGBB), row by
// row from the top. Both ends run on the same machine, so the numbers are in its own byte order.

#include <cstdint>

namespace wmf_protocol {

constexpr std::uint32_t magic = 0x464D5750; // "PWMF"
constexpr std::uint32_t maxFailureLength = 1024;

struct Header
{
    std::uint32_t magic = wmf_protocol::magic;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t failureLength = 0;
};

} // namespace wmf_protocol
