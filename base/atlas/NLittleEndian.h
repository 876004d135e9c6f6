#pragma once

#include <cstdint>

// 32-bit little-endian numbers in byte buffers, whatever the machine's own order: the
// picture containers and the WebP tile record are little-endian on every platform.
namespace NLittleEndian {

inline int32_t Get32(const unsigned char *p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

inline void Put32(unsigned char *p, int32_t value)
{
    const uint32_t v = uint32_t(value);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

} // namespace NLittleEndian
