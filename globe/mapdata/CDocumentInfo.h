#pragma once

#include <string>
#include <vector>

// One atlas map of the globe server's map file list: its name, files, page code, legend and
// how the globe shows it.
struct CDocumentInfo
{
    static constexpr unsigned kStatusShowTowns = 1;

    std::string mName;              // 8-bit
    std::string mLegend;
    std::vector<std::string> mFiles;
    int mSeitenzahl = 0;            // page << 16 | map << 8 | sub-map
    double mRegion[4] = {};
    int mBlockPos = 0;              // where the NAME line starts in the list file
    int mBlockLength = 0;           // bytes up to the next NAME line
    double mParams[3] = {1.0, 0.0, 0.0};
    float mLegendAspect = -1.0f;
    unsigned mStatus = 0;
    int mAtlasCode = 0;
    double mCorrect[2] = {};
};
