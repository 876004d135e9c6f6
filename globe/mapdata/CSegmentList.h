#pragma once

#include "SLatLonBox.h"

#include <istream>
#include <string>
#include <vector>

// A map's segment list as the map-data service answers it: tab-separated lines
// "FILE name", "DATE number", "REGION east north west south" and "FLYTO lon lat distance".
// Lines with fewer than two fields, with too few values for their key or with another key
// are skipped.
class CSegmentList
{
public:
    // Reads the lines of the stream.
    void Read(std::istream &in);
    // Reads a stored list; false (and an empty list with date 1) when it cannot be opened.
    bool ReadFile(const std::string &path);

    std::vector<std::string> mFiles; // in load order
    int mDate = 1;                   // of the last DATE line
    bool mHasDate = false;
    // Every REGION line, degrees; the last one is the map's rectangle.
    std::vector<SLatLonBox> mRegions;
    bool mHasFlyTo = false;
    double mFlyLongitude = 0.0;
    double mFlyLatitude = 0.0;
    double mFlyDistance = 0.0;
};
