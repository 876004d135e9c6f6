#pragma once

#include <string>

// Program-wide settings the globe server hands out with its version reply: where the
// web-map tiles come from.
struct SGlobalVars {
    std::string mOsmServer;    // tile server host
    std::string mOsmPath;      // path on it
    std::string mOsmParamPhys; // request parameters of the physical tiles
    std::string mOsmParamSat;  // request parameters of the satellite tiles
    unsigned mUseHereMapCache = 0; // the satellite-tile service's cache is used
};

// The one instance of the program.
extern SGlobalVars GlobalVars;
