#pragma once

#include "CXml.h"

#include <string>
#include <vector>

// One atlas map of the map-XML server's answers: what the map table shows, and the KMZ file
// name that loads it onto the globe.
struct CMapInfoXml
{
    std::string mTitle;
    std::string mSubtitle;
    std::string mTheme;    // "hauptthema"
    std::string mLink;
    std::string mKmzName;
    int mPart = 2;         // "regionalteil"; 0 counts as 2
    int mPage = 0;
    int mMap = 0;          // "abbildung"
    int mVariant = 0;      // "layer", or 1-4 from a KMZ name ending in a.kmz ... d.kmz
    bool mHasKmz = false;
    bool mGrouped = false;       // shown under another record
    std::vector<int> mVariants;  // indices of the records grouped under this one
    CXml::Node *mElement = nullptr;

    // The order of the map table.
    long long SortKey() const { return mPart + 4LL * mVariant + 1024LL * mMap + 262144LL * mPage; }
};
