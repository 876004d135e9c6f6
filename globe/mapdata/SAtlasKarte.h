#pragma once

#include <cstdint>

// The address of one atlas map: atlas number, part index, page, map and variant (time
// slice). Loading a map uses the first four.
struct SAtlasKarte {
    int32_t mAtlas = 0;
    int32_t mTeil = 0; // 0 for regional part 1, 1 for regional part 2
    int32_t mSeite = 0;
    int32_t mKarte = 0;
    int32_t mVariante = 0;
};
