/*
 * Orders tile keys for sorted containers and writes them as text.
 */
#include "SOsmTile.h"

bool SOsmTile::operator<(const SOsmTile &o) const
{
    // The flags compare unsigned, so a key with the top bit set sorts last: -1 comes after 1.
    if (mFlags != o.mFlags)
        return uint32_t(mFlags) < uint32_t(o.mFlags);
    if (mLevel != o.mLevel)
        return mLevel < o.mLevel;
    if (mY != o.mY)
        return mY < o.mY;
    return mX < o.mX;
}

std::string SOsmTile::ToString() const
{
    return "S=" + std::to_string(mSource) + " L=" + std::to_string(mLevel) + " X=" + std::to_string(mX)
           + " Y=" + std::to_string(mY);
}
