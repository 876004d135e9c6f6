#pragma once

#include "SOsmTile.h"
#include "SOsmTileFlags.h"

#include <cstdint>

// The state of one slot of the tile manager's patch pool: which tile it shows, which layers
// it was built from, and whether it may be taken, drawn or replaced. The textured mesh of
// the slot belongs to the engine's tile builder, which keeps one per slot at the same index.
struct COsmPatch {
    SOsmTileFlags mFlags{1, 0};
    SOsmTile mKey;
    uint8_t mFree = 1;      // may be taken for a new patch
    uint8_t mValid = 0;     // built; may be drawn and picked
    uint8_t mTemporary = 0; // made from the base layer alone (load mode 0)

    // Free, not valid, not temporary, needed 1 and present 0, column -1.
    void Reset()
    {
        mFree = 1;
        mValid = 0;
        mTemporary = 0;
        mFlags = SOsmTileFlags{1, 0};
        mKey.mX = -1;
    }
};
