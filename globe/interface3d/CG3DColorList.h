#pragma once

#include <deque>
#include <string>

// A named colour of the interface descriptions, red, green, blue and alpha from 0 to 1.
struct SG3DColor {
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::string name;
};

// The named colours. Nodes point into the entries (fading one node fades every node that
// shares the colour), so an entry keeps its address as long as the list lives.
class CG3DColorList
{
public:
    SG3DColor *Add(const std::string &name, const float rgba[4]);
    // The first entry of that name, or null.
    SG3DColor *FindColor(const std::string &name);
    int Count() const { return int(mColors.size()); }

private:
    std::deque<SG3DColor> mColors;
};
