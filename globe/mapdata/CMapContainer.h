#pragma once

#include "SLatLonBox.h"

#include <cstdint>

// The head of one picture in the map cache: an 8-byte word, then the picture's box
// (north, south, east, west in radians, the two altitudes and the rotation).
struct CMapContainer {
    uint64_t mWord = 0;
    SLatLonBox mBox;
};
