#pragma once

#include "CDataRect.h"
#include "SOsmTile.h"
#include "SOsmTileFlags.h"

#include <cstdint>

// A tile whose layers are still arriving: the images received so far (owned by the
// record), the layers it needs and has, and the key of the last layer that arrived.
struct SOsmNewPatch {
    SOsmTileFlags mFlags;
    SOsmTile mKey{0, 0, 0, 0, 0};
    int32_t mInUse = 0;
    CDataRect mBase;
    CDataRect mRailways;
    CDataRect mStreets;
    CDataRect mGrid; // 16-bit heights
    CDataRect mBorders;
    CDataRect mLocalBorders;
    int mTempPatch = -1; // pool slot of the temporary patch; -1 for none

    SOsmNewPatch() = default;
    ~SOsmNewPatch() { DeleteData(); }
    SOsmNewPatch(const SOsmNewPatch &) = delete;
    SOsmNewPatch &operator=(const SOsmNewPatch &) = delete;

    // Releases the six images, forgets the temporary patch and clears the in-use mark; the
    // masks stay.
    void DeleteData();
    // Replaces one of the images, releasing the old pixels; the record takes the new ones.
    static void Replace(CDataRect &slot, const CDataRect &image);
};
