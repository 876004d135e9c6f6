#pragma once

#include <deque>
#include <string>

// The rectangle of one atlas map from its segment information, with the texts of the map
// it was asked for. Bounds in degrees.
struct SMapInfoFile {
    std::string mTheme;
    std::string mTitle;
    std::string mKmzFile;
    double mNorth = 0.0;
    double mSouth = 0.0;
    double mEast = 0.0;
    double mWest = 0.0;
};

// The rectangles of every map whose segment information arrived (a deque: the records
// keep their addresses while it grows).
std::deque<SMapInfoFile> &GlobalMapInfoVec();
