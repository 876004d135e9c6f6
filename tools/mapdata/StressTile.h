#pragma once

#include "SOsmTile.h"

#include <cstdint>
#include <vector>

// The tiles the tile-cache stress run adds: key and content are functions of the tile's
// number, so that whoever reads the cache afterwards can tell a stored tile's right bytes.
namespace StressTile {

inline SOsmTile Key(int n)
{
    return SOsmTile(n % 7, 12 + n % 3, 1000 + n, 2000 + n / 7, 0);
}

inline uint32_t Seed(const SOsmTile &tile)
{
    return uint32_t(tile.mSource) * 2654435761u ^ uint32_t(tile.mLevel) * 40503u ^ uint32_t(tile.mX) * 97u
           ^ uint32_t(tile.mY) * 131071u;
}

// 1 byte to 40 KB.
inline std::vector<unsigned char> Content(const SOsmTile &tile)
{
    const uint32_t seed = Seed(tile);
    std::vector<unsigned char> bytes(1 + seed % 40960);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>((seed >> (i % 4 * 8)) + i * 31);
    return bytes;
}

} // namespace StressTile
