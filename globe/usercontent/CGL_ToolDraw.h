#pragma once

#include "CRectT.h"
#include "CTessPolygon.h"
#include "CVector2.h"
#include "CVector3.h"
#include "CVectorA.h"
#include "EToolMode.h"
#include "SColor4.h"
#include "SInsidePolygon.h"
#include "SToolProperty.h"

#include <memory>
#include <string>
#include <vector>

struct SFlyParams;
struct SRavaveParams;
template <class T>
class CSplineCatmullRom3D;

// What the user draws on the globe: freehand strokes, lines, polylines and filled areas,
// each one polygon of geographic vertices (longitude, latitude, height in globe units),
// and the fly path the user clicks out for a flight. The tool adds vertices (subdividing
// clicked segments so long lines hug the globe), selects, moves, recolours, cuts and
// deletes polygons, lets cut areas fade out and draws everything.
//
// The engine has two: the user's drawing tool and the fly-path tool (mode TOOLMODE_FLUGPFAD,
// default flags EPOLY_FLAG_FLYPATH). No removal leaves a pointer to the removed polygon in
// the fade list, the selection or the current polygon.
class CGL_ToolDraw
{
public:
    using Polygon = CTessPolygon<CVectorA, double>;

    static constexpr unsigned kFlagCurve = EPOLY_FLAG_FLYPATH;
    static constexpr EToolMode kModeFlyPath = TOOLMODE_FLUGPFAD;
    // Radius of the sea-level sphere in globe units, and of the earth in metres.
    static constexpr double kGlobeRadius = 25.0;
    static constexpr double kEarthRadiusMetres = 6372500.0;
    static constexpr double kDegrees = 57.29577951308232;
    // Fly-path files larger than this are not read.
    static constexpr long long kMaxXmlBytes = 1 << 20;

    CGL_ToolDraw();
    ~CGL_ToolDraw();
    CGL_ToolDraw(const CGL_ToolDraw &) = delete;
    CGL_ToolDraw &operator=(const CGL_ToolDraw &) = delete;

    // --- Starting and ending polygons ---------------------------------------------------

    // A pen kept by the tool: transparency 1 - colour[3], no points.
    SToolProperty *NewProperty(const float *colour, float width);
    // Starts a polygon with the pen and the default flags; only it may show its points.
    Polygon *NewPolygon(const SToolProperty *property);
    void EndPolygon();
    // Appends a placed vertex to the current polygon; clicked lines and polylines get the
    // vertices between. Without a current polygon nothing happens.
    void AddVertex(double longitude, double latitude, double height, bool heightInMetres);
    void AddVertexIntermideate(CVectorA &vertex);
    // Appends a globe-space point, starting a red polygon when none is current.
    void AddVertexProjected(double x, double y, double z);
    bool IsPolygonToolActive() const;

    // --- Selection ------------------------------------------------------------------------

    // Selects the first polygon whose screen box holds the window point; a miss keeps the
    // selection.
    bool InsidePolygon(int x, int y, const SRavaveParams *params);
    bool GetSelectedRect(CRectT<int> *rect) const;
    void UnselectPoly();
    void ChangeSelectedColor(const SColor4 *colour);
    void ChangeSelectedLineWidth(float width);
    void ChangeSelectedTransparency(float transparency);
    void MoveSelectedLineAbsolut(double dLongitude, double dLatitude, const SRavaveParams *params);
    void MoveSelectedLine(double dx, double dy, double longitudeFactor, const SRavaveParams *params);

    // --- Hit tests, boxes, cutting and fading --------------------------------------------

    // The 3D and screen boxes; false (boxes untouched) with fewer than two vertices.
    bool GetBoundingBox(Polygon *polygon, const SRavaveParams *params) const;
    // Within 32 pixels of a segment.
    bool InsidePolygon(const Polygon *polygon, int x, int y, const SRavaveParams *params) const;
    bool GetInsideIndices(const Polygon *polygon, int x, int y, const SRavaveParams *params,
                          SInsidePolygon &inside) const;
    // Cuts the lines under the window point and lets areas there fade; true when a line was cut.
    bool CutPolygons(int x, int y, const SRavaveParams *params);
    void CutPolygon(Polygon *polygon, int first, int last);
    bool AddToFadeList(Polygon *polygon);
    // One fade step; false when nothing fades.
    bool TestFadePolys();

    // --- Projection and fills -------------------------------------------------------------

    void ProjectPolygon(const Polygon *polygon, std::vector<CVector3<double>> *out, float scale) const;
    void ProjectVertex(const CVector3<double> &in, CVector3<double> *out, float scale) const;
    bool TessPoly(Polygon *polygon, float scale);
    bool TessLastPoly(float scale);
    void ReTessPoly(Polygon *polygon, float scale);
    void ReTessPolys(float scale);

    // --- Deleting ---------------------------------------------------------------------------

    void DeleteSelected();
    void DeleteLast();
    // Every polygon and every pen.
    void DeleteAll();
    void DeleteScenePolygons();
    void DeleteEndPoints();

    // --- Fly path (CGL_ToolDrawFlyPath.cpp) ---------------------------------------------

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

    // --- Drawing (CGL_ToolDrawRender.cpp) -----------------------------------------------

    // Fills first, then lines, in globe space with the view's matrices set.
    void DrawAllLines(const SRavaveParams *params);
    void DrawPolygon(Polygon *polygon, float scale);
    void DrawCatmullRom(Polygon *polygon, float scale);
    // In window coordinates: the selection's screen box in green.
    void DrawSelectedBox();
    void DrawBbox(const Polygon *polygon);
    void DrawBbox3D(const Polygon *polygon);
    // The points with attribute 0 as red points of size 4.
    void DrawEndPoints(const std::vector<CVectorA> &points);
    void DrawBezier(Polygon *polygon, float scale);

    // --- Members ---------------------------------------------------------------------------

    EToolMode mToolMode = TOOLMODE_FREIHAND;
    // Copied into every polygon the tool starts.
    unsigned mNewPolygonFlags = 0;
    // While a flight runs only fly-path curves are drawn, not the raw polylines.
    bool mFlightRunning = false;
    Polygon *mCurrentPoly = nullptr;
    std::vector<std::unique_ptr<Polygon>> mPolygonList;
    double mR = kGlobeRadius;
    std::vector<std::unique_ptr<SToolProperty>> mPropertyList;
    Polygon *mSelectedPoly = nullptr;
    std::vector<Polygon *> mFadeList;

private:
    // Takes the polygon out of the list, the fade list, the selection and the current
    // polygon, and destroys it.
    void RemovePolygon(const Polygon *polygon);
    // The window point of a vertex: tool projection at the view's relief scale, then the
    // view's projection.
    CVector2<double> WindowPoint(const CVectorA &vertex, const SRavaveParams *params) const;
};
