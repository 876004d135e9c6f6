#pragma once

#include "CGL_Texture.h"
#include "CXmlHereMaps.h"
#include "SXmlKnot.h"

#include <string>
#include <vector>

// What the globe shows while satellite tiles are on: the attribution labels that apply at
// the view centre and the service's logo on a dark bar at the bottom of the view. The
// engine keeps one for the program's life and forwards its start-up call, its label query
// and its logo drawing here.
class CHereAttribution
{
public:
    CHereAttribution() = default;
    ~CHereAttribution();
    CHereAttribution(const CHereAttribution &) = delete;
    CHereAttribution &operator=(const CHereAttribution &) = delete;

    // Reads the area file (a missing one leaves the lists empty) and loads the logo
    // texture (a missing picture leaves it empty). Needs a current OpenGL context.
    void Init(const std::string &xmlPath, const std::string &logoPath);
    // Appends the labels of the scheme "normal" at the point (degrees).
    void GetAreas(int zoom, double longitude, double latitude, std::vector<std::string> &list) const;
    // The bar of 320 x 36 and the logo (a sixteenth of the picture's size each way) from
    // (x, 0) in window pixels, both times the display scale factor. The caller's projection
    // maps window pixels with the origin at the bottom left.
    void DrawLogo(float x) const;

    const CXmlHereMaps &Maps() const { return mMaps; }
    const CGL_Texture &Logo() const { return mLogo; }

private:
    CXmlHereMaps mMaps;
    SXmlKnot *mTree = nullptr;
    CGL_Texture mLogo;
};
