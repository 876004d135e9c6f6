#pragma once

#include "CSegment.h"

#include <cstdint>

// One record of the tile cache's index file "osmcache.idx": 296 bytes, little-endian:
//   0 column, 4 row, 8 level, 12 type (the tile source; 8 once marked invalid),
//   16-143 zero, 144 own position in the index file (int64), 152-279 zero,
//   280 position of the content in the data file (int64), 288 content size (int32),
//   292-295 padding (written as zero, ignored on reading).
struct CSegmentCacheSegment {
    static constexpr int kRecordSize = 296;
    static constexpr int kTypeOffset = 12;

    CSegment mKey;
    int64_t mOwnPos = 0;
    int64_t mContentPos = 0;
    int32_t mSize = 0;

    // Writes the record's kRecordSize bytes.
    void Encode(unsigned char *out) const;
    static CSegmentCacheSegment Decode(const unsigned char *in);
};
