#pragma once

#include <cstdint>

// What a catalogue symbol is; decides how it is placed and which list shows it.
enum ESymbolType : uint32_t {
    ESYMBOLTYPE_TRAFFIC_SIGN = 0, // lies on the globe, small inside the detail region
    ESYMBOLTYPE_MATERIAL = 1,     // upright icon carrying a link to material
    ESYMBOLTYPE_3D = 2,           // lies on the globe, sized by the camera distance
    ESYMBOLTYPE_DEFAULT = 3       // what a symbol set gives without its own type
};
