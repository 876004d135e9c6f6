#pragma once

#include <cstdint>

// The layers a tile must have before it is shown and the layers received so far (layer
// bits of EOsmLayer).
struct SOsmTileFlags {
    uint32_t mNeeded = 0;
    uint32_t mPresent = 0;

    bool Complete() const { return (mNeeded & mPresent) == mNeeded; }
};
