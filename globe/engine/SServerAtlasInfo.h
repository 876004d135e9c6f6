#pragma once

#include <string>

// One atlas edition the globe server offers, from an "ATINF" line of its version reply.
// Records are ordered and looked up by atlas code.
struct SServerAtlasInfo {
    unsigned mAtlasCode = 0;
    int mSortNr = 0; // compared as unsigned: -1 sorts last
    int mKind = 0;
    std::string mMapHost; // host of the atlas's map pages
    std::string mIsbn;
    std::string mInfo;
    std::string mName; // display name

    bool operator<(const SServerAtlasInfo &o) const { return mAtlasCode < o.mAtlasCode; }
};
