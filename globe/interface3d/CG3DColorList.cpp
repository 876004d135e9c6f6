/*
 * Stores named colours and finds them by a search from the front.
 */
#include "CG3DColorList.h"

SG3DColor *CG3DColorList::Add(const std::string &name, const float rgba[4])
{
    SG3DColor colour;
    colour.name = name;
    for (int i = 0; i < 4; ++i)
        colour.rgba[i] = rgba[i];
    // push_back on a deque leaves earlier entries in place.
    mColors.push_back(colour);
    return &mColors.back();
}

SG3DColor *CG3DColorList::FindColor(const std::string &name)
{
    for (SG3DColor &colour : mColors) {
        if (colour.name == name)
            return &colour;
    }
    return nullptr;
}
