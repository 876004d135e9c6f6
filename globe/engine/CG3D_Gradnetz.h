#pragma once

#include "CGL_FontTableau.h"
#include "CSegment.h"
#include "SGradnetzText.h"
#include "SRavaveParams.h"

#include <set>
#include <string>
#include <vector>

class CGL_EllipsoidPatched;

// The graticule: meridians and parallels over the visible segments, spaced by the detail
// level, and their degree labels in the window, on the view centre's meridian and parallel.
// Labels on the far side of the globe are hidden, and at most 100 of each kind, the
// nearest to the view centre, are drawn.
class CG3D_Gradnetz
{
public:
    static constexpr int kMaxLabels = 100;

    // The label font of the display's scale; an error box and false when it is missing
    // (the lines still draw).
    bool LoadTextTableau();

    // Lines over the visible segments of the level (at level 0 over the whole globe) in the
    // current globe frame; collects the labels. `ellipsoids` is indexed by level.
    void DrawGradnetz(const std::set<CSegment> &visible, CGL_EllipsoidPatched **ellipsoids,
                      const SRavaveParams *params);
    // The labels, in the 2D window projection: dark ones over the physical map, light ones
    // over satellite imagery.
    void DrawGradnetzText(const SRavaveParams *params, bool dark);

    void AddGradnetzText(EGradTextType type, float longitude, float latitude);
    // Projects a label; it is visible unless its window depth lies beyond z0, and is then
    // moved 6 pixels away from its line.
    void GetTextScreenKoor(const SRavaveParams *params, SGradnetzText &text, double z0) const;
    // Window coordinates of a surface point, with the record's matrices and the current viewport.
    static void GetEarthScreenKoor(const SRavaveParams *params, double longitude, double latitude, float *x, float *y,
                                   float *z);
    // The window depth beyond which a point lies on the far side of the globe.
    static double GetZ0(const SRavaveParams *params);
    void DrawNumber(const char *text, const float *unused, int index, bool dark) const;
    void DrawText2D(const char *text, int x, int y) const;
    void BindFontTexture() const;

    // Degrees between lines at a level (levels above 9 as 9).
    static double Spacing(int level);
    // The label text of a longitude or latitude in the level's format (Latin-1 degree sign).
    static std::string FormatLabel(float value, EGradTextType type, int level);

    std::vector<SGradnetzText> mTexts;
    CGL_FontTableau mTableau;
};
