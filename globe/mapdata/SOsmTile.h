#pragma once

#include <cstdint>
#include <string>

// Sources of web-map tiles; the value is also the source field of a tile key.
enum EOsmServer {
    EOSM_SATELLITE = 0,    // satellite imagery of the outside tile service, JPEG
    EOSM_PHYSICAL = 1,     // physical map of the globe server's tile cache, JPEG
    EOSM_ELEVATION = 2,    // elevation grid of the globe server, 16-bit heights
    EOSM_STREETS = 3,      // overlays, PNG
    EOSM_RAILWAYS = 4,
    EOSM_BORDERS = 5,
    EOSM_LOCALBORDERS = 6,
    EOSM_NONE = 8,         // no source: the tile manager's start value and the visible-tile list's
    EOSM_TOWNS = 9         // town names per tile
};

// Layer bits: the layers a tile key stands for, and the needed and present layers of a patch.
enum EOsmLayer : uint32_t {
    EOSM_LAYER_BASE = 0x01, // the selected base source (satellite or physical)
    EOSM_LAYER_STREETS = 0x02,
    EOSM_LAYER_RAILWAYS = 0x04,
    EOSM_LAYER_ELEVATION = 0x08,
    EOSM_LAYER_BORDERS = 0x10,
    EOSM_LAYER_LOCALBORDERS = 0x20
};

// Content of a received tile, from the reply's content type.
enum EContentType {
    ECONTENT_UNKNOWN = 0,
    ECONTENT_TEXT = 1,
    ECONTENT_JPEG = 2,
    ECONTENT_PNG = 3,
    ECONTENT_TIFF = 4
};

// The key of one web-map tile of one source, in the slippy-map numbering: at level z the
// world has 2^z x 2^z tiles, x eastwards from 180 W, y southwards from about 85.05 N.
struct SOsmTile {
    int32_t mSource = EOSM_NONE;
    int32_t mLevel = 0;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mFlags = 0; // layer bits; 0 in lists that only name a place

    SOsmTile() = default;
    SOsmTile(int32_t source, int32_t level, int32_t x, int32_t y, int32_t flags)
        : mSource(source), mLevel(level), mX(x), mY(y), mFlags(flags)
    {
    }

    // Layer flags (unsigned), then level, y, x. The source takes no part: keys that differ
    // only in it are one element of a set.
    bool operator<(const SOsmTile &o) const;

    // "S=<source> L=<level> X=<x> Y=<y>".
    std::string ToString() const;
};
