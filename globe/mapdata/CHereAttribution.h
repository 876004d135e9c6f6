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

    // Reads the area file (a missing one leaves the lists empty) and keeps the logo's path:
    // the logo is read at its first draw.
    void Init(const std::string &xmlPath, const std::string &logoPath);
    // Appends the labels of the scheme "normal" at the point (degrees).
    void GetAreas(int zoom, double longitude, double latitude, std::vector<std::string> &list) const;
    // The bar of 320 x 36 and the logo (a sixteenth of the picture's size each way) from
    // (x, 0) in window pixels, both times the display scale factor; the bar is longer when
    // the text drawn on it ends further right, at textEnd. The caller's projection
    // maps window pixels with the origin at the bottom left. The logo's texture is made at
    // the drawn size, at the first draw and again when the scale factor changes (a missing
    // picture leaves it empty). Needs a current OpenGL context.
    void DrawLogo(float x, float textEnd) const;

    const CXmlHereMaps &Maps() const { return mMaps; }
    // The logo at the size last drawn; empty before the first draw.
    const CGL_Texture &Logo() const { return mLogo; }

private:
    // Makes the logo's texture for the scale factor unless it was made for it.
    void MakeLogo(float scale) const;

    CXmlHereMaps mMaps;
    SXmlKnot *mTree = nullptr;
    std::string mLogoPath;
    // The picture is sixteen times the drawn logo each way: its texture is made at the
    // drawn size, not uploaded whole to be filtered down at every frame.
    mutable CGL_Texture mLogo;
    mutable float mLogoScale = 0.0f; // the scale factor mLogo was made for, 0 for none
    mutable float mLogoWidth = 0.0f; // the drawn size, in window pixels
    mutable float mLogoHeight = 0.0f;
};
