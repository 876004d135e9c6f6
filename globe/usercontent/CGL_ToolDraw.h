#pragma once

#include "CVector3.h"

#include <string>
#include <vector>

struct SFlyParams;
struct SRavaveParams;
template <class T>
class CSplineCatmullRom3D;

// One polygon a drawing tool makes: its vertices (longitude, latitude, height in globe
// units), its pen and the drawing flags it was started with.
struct SToolPolygon {
    std::vector<CVector3<double>> mVertices;
    int mFlags = 0;
    float mColor[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    float mWidth = 2.0f;
};

// A drawing tool and the polygons it made. The engine has two: the user's drawing tool
// and the fly-path tool (mode 9, whose polygons are drawn as smooth curves).
class CGL_ToolDraw
{
public:
    // Polygons started from now on also draw as a Catmull-Rom curve of width 2.
    static constexpr int kFlagCurve = 8;
    static constexpr int kModeFlyPath = 9;
    // Globe radius at sea level in globe units, and in metres.
    static constexpr double kGlobeRadius = 25.0;
    static constexpr double kEarthRadiusMetres = 6372500.0;

    CGL_ToolDraw() = default;

    // Removes every polygon; nothing is current any more.
    void DeleteAll();
    // Starts a polygon with the tool's new-polygon flags and this pen; it becomes current.
    void NewPolygon(const float color[4], float width, float transparency, bool showPoints);
    // Appends a vertex to the current polygon; with `metres` the height is converted from
    // metres to globe units. Without a current polygon nothing happens.
    void AddVertex(double longitude, double latitude, double height, bool metres);

    // The spline through the first polygon's vertices, closed by the first vertex once more
    // when asked. False when the tool holds no polygon.
    bool GetSpline(CSplineCatmullRom3D<double> *spline, bool closed) const;

    // The fly-path file of the first polygon: its name, the view's tilt and distance and
    // the vertices (heights in globe units). False when the file cannot be written or there
    // is nothing to write (the file is then left empty).
    bool SaveXml(const char *path, const char *name, const SRavaveParams *params) const;
    // Replaces the tool's polygons by the fly path of the file and fills `params`. False,
    // with the tool and `params` untouched, when the file cannot be read, holds no
    // "document" element or is larger than kMaxXmlBytes.
    bool LoadXml(const std::string &path, SFlyParams *params);
    static constexpr long long kMaxXmlBytes = 1 << 20;

    int mToolMode = 0;
    // Copied into every polygon the tool starts.
    int mNewPolygonFlags = 0;
    // While set, polygons are drawn as the curve only, without the straight polyline.
    bool mCurveOnly = false;
    std::vector<SToolPolygon> mPolygons;
    // Index of the polygon being drawn, -1 for none.
    int mCurrent = -1;
};
