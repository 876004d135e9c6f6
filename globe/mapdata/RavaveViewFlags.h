#pragma once

// Numbers of the globe's view flags (bits of SRavaveParams::mFlags). Through them the main
// widget, the in-view controls, the dialogs and the engine tell each other what changed and
// which layers and options are on. Numbers not listed here are unused.
enum EViewFlag {
    EG3D_FLAG_DISTANCE = 1,     // distance changed: level parameters recomputed on the next mouse move
    EG3D_FLAG_REDRAW = 2,       // repaint at the next tick
    EG3D_FLAG_TILT = 3,         // tilt changed: the tilt control follows at the next tick
    EG3D_FLAG_NAVIGATING = 4,   // rotating, dragging or zooming; its end starts the segment countdown
    EG3D_FLAG_RESTRETCH = 6,    // labels laid out again at the next flag test
    EG3D_FLAG_FAILSAFE = 7,     // previous run ended badly: caches are emptied before use
    EG3D_FLAG_TILESOURCE = 8,   // tile textures dropped and the tile source handed on at the next flag test
    EG3D_FLAG_GRADNETZ = 9,
    EG3D_FLAG_STAATSGRENZEN = 10,
    EG3D_FLAG_REGIONGRENZEN = 11,
    EG3D_FLAG_AUTOBAHN = 12,
    EG3D_FLAG_FERNSTRASSE = 13,
    EG3D_FLAG_HAUPTSTRASSE = 14,
    EG3D_FLAG_SONSTIGESTRASSE = 15,
    EG3D_FLAG_EINBAHN = 16,
    EG3D_FLAG_STAATSNAMEN = 17,
    EG3D_FLAG_REGIONNAMEN = 18,
    EG3D_FLAG_LANDSCHAFTSNAMEN = 19,
    EG3D_FLAG_BERGMEER = 20,
    EG3D_FLAG_MEERESNAMEN = 21,
    EG3D_FLAG_MEERESBODENNAMEN = 22,
    EG3D_FLAG_GEWAESSERNAMEN = 23,
    EG3D_FLAG_TOWNS_3MILLION = 24,
    EG3D_FLAG_TOWNS_1TO3MILLION = 25,
    EG3D_FLAG_TOWNS_500000 = 26,
    EG3D_FLAG_TOWNS_100000 = 27,
    EG3D_FLAG_TOWNS_20000 = 28,
    EG3D_FLAG_TOWNS_BELOW20000 = 29,
    EG3D_FLAG_CAPITALS = 30,
    EG3D_FLAG_REGIONAL_CAPITALS = 31,
    EG3D_FLAG_TOWNNAMES = 32,
    EG3D_FLAG_PHYSICAL = 33,
    EG3D_FLAG_SATELLITE = 34,
    EG3D_FLAG_ORTHODROM = 35,   // measuring lines as great circles
    EG3D_FLAG_LOXODROM = 36,    // measuring lines as rhumb lines
    EG3D_FLAG_GROSSKREIS = 37,  // measuring circle shown
    EG3D_FLAG_KILOMETER = 38,
    EG3D_FLAG_MEILEN = 39,
    EG3D_FLAG_PROFILESHOW = 40, // relief (elevation profile) shown
    EG3D_FLAG_INTERACTIONS = 41,
    EG3D_FLAG_HALO = 42,
    EG3D_FLAG_CROSS = 43,
    EG3D_FLAG_STARS = 44,
    EG3D_FLAG_FLYTOMAP = 45,    // fly to the region of the next atlas map loaded
    EG3D_FLAG_INFOLAYER = 46,
    EG3D_FLAG_NIGHTGLOBE = 47,
    EG3D_FLAG_TILELAYER = 49,   // street and satellite tiles drawn
    EG3D_FLAG_ATLASMAP = 50,    // an atlas map is loaded on the globe
    EG3D_FLAG_RELIEFSCALE = 51  // relief scale changed: flights hold
};

// A view flag addressed by the name of its in-view control (interface files, saved
// configuration, scene files).
struct SViewFlagName {
    const char *name;
    int number;
};

// The named flags 9 to 46 (45 has no name), in flag order.
constexpr SViewFlagName kViewFlagNames[] = {
    {"LegGradnetzBt", EG3D_FLAG_GRADNETZ},
    {"LegStaatsGrBt", EG3D_FLAG_STAATSGRENZEN},
    {"LegRegionGrBt", EG3D_FLAG_REGIONGRENZEN},
    {"LegAutobahnBt", EG3D_FLAG_AUTOBAHN},
    {"LegFernstrBt", EG3D_FLAG_FERNSTRASSE},
    {"LegHauptstrBt", EG3D_FLAG_HAUPTSTRASSE},
    {"LegSonstigeBt", EG3D_FLAG_SONSTIGESTRASSE},
    {"LegEinbahnBt", EG3D_FLAG_EINBAHN},
    {"LegStaatsNaBt", EG3D_FLAG_STAATSNAMEN},
    {"LegRegionNaBt", EG3D_FLAG_REGIONNAMEN},
    {"LegLandschNaBt", EG3D_FLAG_LANDSCHAFTSNAMEN},
    {"LegBergMeerBt", EG3D_FLAG_BERGMEER},
    {"LegMeeresNaBt", EG3D_FLAG_MEERESNAMEN},
    {"LegMeerBodNaBt", EG3D_FLAG_MEERESBODENNAMEN},
    {"LegGewaessNaBt", EG3D_FLAG_GEWAESSERNAMEN},
    {"Leg3MillionBt", EG3D_FLAG_TOWNS_3MILLION},
    {"Leg1bis3MillBt", EG3D_FLAG_TOWNS_1TO3MILLION},
    {"Leg500000Bt", EG3D_FLAG_TOWNS_500000},
    {"Leg100000Bt", EG3D_FLAG_TOWNS_100000},
    {"Leg20000Bt", EG3D_FLAG_TOWNS_20000},
    {"LegU20000Bt", EG3D_FLAG_TOWNS_BELOW20000},
    {"LegCapitals1Bt", EG3D_FLAG_CAPITALS},
    {"LegCapitals2Bt", EG3D_FLAG_REGIONAL_CAPITALS},
    {"LegTownNames", EG3D_FLAG_TOWNNAMES},
    {"PhysischKbt", EG3D_FLAG_PHYSICAL},
    {"SatbildBt", EG3D_FLAG_SATELLITE},
    {"OrthodromBt", EG3D_FLAG_ORTHODROM},
    {"LoxodromBt", EG3D_FLAG_LOXODROM},
    {"GrosskreisBt", EG3D_FLAG_GROSSKREIS},
    {"KilometerBt", EG3D_FLAG_KILOMETER},
    {"MeilenBt", EG3D_FLAG_MEILEN},
    {"ProfileButton", EG3D_FLAG_PROFILESHOW},
    {"Opt_Interactions", EG3D_FLAG_INTERACTIONS},
    {"Opt_Halo", EG3D_FLAG_HALO},
    {"Opt_Cross", EG3D_FLAG_CROSS},
    {"Opt_Stars", EG3D_FLAG_STARS},
    {"InfoLayer", EG3D_FLAG_INFOLAYER},
};
