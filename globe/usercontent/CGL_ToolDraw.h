#pragma once

#include "CVector3.h"

#include <vector>

// One polygon a drawing tool makes: its vertices (longitude, latitude, height) and the
// drawing flags it was started with.
struct SToolPolygon {
    std::vector<CVector3<double>> mVertices;
    int mFlags = 0;
};

// A drawing tool and the polygons it made. The engine has two: the user's drawing tool
// and the fly-path tool (mode 9, whose polygons are drawn as smooth curves).
class CGL_ToolDraw
{
public:
    // Polygons started from now on also draw as a Catmull-Rom curve of width 2.
    static constexpr int kFlagCurve = 8;
    static constexpr int kModeFlyPath = 9;

    CGL_ToolDraw() = default;

    int mToolMode = 0;
    // Copied into every polygon the tool starts.
    int mNewPolygonFlags = 0;
    // While set, polygons are drawn as the curve only, without the straight polyline.
    bool mCurveOnly = false;
    std::vector<SToolPolygon> mPolygons;
};
