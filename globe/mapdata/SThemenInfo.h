#pragma once

#include <set>
#include <string>

// One main theme of the atlas maps: the theme filter of the map table.
struct SThemenInfo
{
    std::string mName;
    int mFirstPage = 0;   // the lowest page of its maps
    std::set<int> mPages;
};
