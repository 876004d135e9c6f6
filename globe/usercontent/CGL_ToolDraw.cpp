/*
 * Keeps what is drawn on the globe as polygons of longitude, latitude and height, and derives
 * globe points, fills and window boxes from them. NewPolygon sets the current polygon, AddVertex
 * appends to it and EndPolygon lets go of it. Hit tests run vertices through ProjectVertex and
 * then the view's projection, so their result depends on the view passed in. mPolygonList owns the
 * polygons; the selection, the fade list and the current polygon are bare pointers into it, so
 * single removals go through RemovePolygon. A cut replaces a line by its remaining pieces, while
 * an area fades over repeated TestFadePolys calls.
 */
#include "CGL_ToolDraw.h"

#include "CPolyRect.h"
#include "GlobalMetrics.h"
#include "NColors.h"
#include "SRavaveParams.h"

#include <algorithm>
#include <cmath>

namespace {
// State bits a cut piece must not inherit: with the fading bit set, for example, selecting and
// cutting would both skip the piece.
constexpr unsigned kPieceDropFlags = EPOLY_FLAG_SELECTED | EPOLY_FLAG_FADING | EPOLY_FLAG_POINTS;
constexpr int kSelectBand = 32;
constexpr int kCutBand = 24;
constexpr int kCutVertexDistance = 24;
constexpr int kMinBoxSize = 12;

// A box at most 11 pixels wide becomes 12 wide around its centre.
void Widen(int *low, int *high)
{
    // Gives thin or level lines a box that can be hit: 100 to 104 has centre 102 and becomes 96 to
    // 108.
    if (*high - *low <= kMinBoxSize - 1) {
        const int centre = (*low + *high) / 2;
        *low = centre - kMinBoxSize / 2;
        *high = centre + kMinBoxSize / 2;
    }
}
} // namespace

CGL_ToolDraw::CGL_ToolDraw() = default;
CGL_ToolDraw::~CGL_ToolDraw() = default;

// The returned pointer belongs to mPropertyList and stays valid until DeleteAll.
SToolProperty *CGL_ToolDraw::NewProperty(const float *colour, float width)
{
    auto property = std::make_unique<SToolProperty>();
    std::copy(colour, colour + 4, property->mColor);
    property->mWidth = width;
    property->mTransparency = 1.0f - colour[3];
    property->mShowPoints = false;
    mPropertyList.push_back(std::move(property));
    return mPropertyList.back().get();
}

CGL_ToolDraw::Polygon *CGL_ToolDraw::NewPolygon(const SToolProperty *property)
{
    auto polygon = std::make_unique<Polygon>();
    // Undoes the pen's inversion: a colour alpha of 0.25 is kept as transparency 0.75 and comes
    // back here as alpha 0.25.
    polygon->mColor = {property->mColor[0], property->mColor[1], property->mColor[2], 1.0f - property->mTransparency};
    polygon->mWidth = property->mWidth;
    polygon->mFlags = mNewPolygonFlags;
    for (auto &other : mPolygonList)
        other->mFlags &= ~unsigned(EPOLY_FLAG_POINTS);
    if (property->mShowPoints)
        polygon->mFlags |= EPOLY_FLAG_POINTS;
    mPolygonList.push_back(std::move(polygon));
    mCurrentPoly = mPolygonList.back().get();
    return mCurrentPoly;
}

// Afterwards AddVertex has no effect until NewPolygon is called again, whereas AddVertexProjected
// starts a polygon of its own.
void CGL_ToolDraw::EndPolygon()
{
    DeleteEndPoints();
    mCurrentPoly = nullptr;
}

void CGL_ToolDraw::AddVertex(double longitude, double latitude, double height, bool heightInMetres)
{
    if (!mCurrentPoly)
        return;
    // Scales metres to globe units: with mR at 25, a height of 6372.5 m becomes 0.025.
    if (heightInMetres)
        height *= mR / kEarthRadiusMetres;
    CVectorA vertex(longitude, latitude, height, 0);
    // The first vertex has no predecessor to subdivide from, so it is stored directly in these
    // modes too.
    if (!mCurrentPoly->mVertices.empty() && (mToolMode == TOOLMODE_LINIE || mToolMode == TOOLMODE_POLY))
        AddVertexIntermideate(vertex);
    else
        mCurrentPoly->mVertices.push_back(vertex);
}

void CGL_ToolDraw::AddVertexIntermideate(CVectorA &vertex)
{
    if (!mCurrentPoly || mCurrentPoly->mVertices.empty())
        return;
    const CVectorA last = mCurrentPoly->mVertices.back();
    // Distance in plain degrees, used only to choose the number of steps.
    double d = std::sqrt((vertex.x - last.x) * (vertex.x - last.x) + (vertex.y - last.y) * (vertex.y - last.y));
    if (d > 180.0)
        d = 360.0 - d;
    // One step per 5 degrees but at least 9: a distance of 90 gives 18 steps, one of 20 gives 9.
    const int n = std::max(9, static_cast<int>(d / 5.0));
    // The longitude step goes the shorter way round.
    const double a = vertex.x + 180.0;
    // Shifting by 180 puts both longitudes into 0 to 360. From 170 to -170, b is 350 and a is 10;
    // going down takes 340 and going up 20, so the step is +20 and the last vertex lies at 190.
    const double b = last.x + 180.0;
    double dLongitude;
    if (a > b)
        dLongitude = a - b > b + 360.0 - a ? -(b + 360.0 - a) : a - b;
    else
        dLongitude = b - a > a + 360.0 - b ? a + 360.0 - b : -(b - a);
    const double dLatitude = vertex.y - last.y;
    // The last one is the clicked point (its longitude not wrapped back).
    for (int k = 1; k <= n; ++k)
        mCurrentPoly->mVertices.emplace_back(last.x + k * dLongitude / n, last.y + k * dLatitude / n, vertex.z,
                                             k == n ? 0 : 1);
}

void CGL_ToolDraw::AddVertexProjected(double x, double y, double z)
{
    if (!mCurrentPoly) {
        // A local pen is enough, because NewPolygon copies its values and keeps no pointer to it.
        SToolProperty red;
        std::copy(NColors::Rot, NColors::Rot + 4, red.mColor);
        red.mWidth = 2.0f;
        NewPolygon(&red);
    }
    // The flag holds for the whole polygon: ProjectPolygon then passes all its vertices on
    // unconverted.
    mCurrentPoly->mFlags |= EPOLY_FLAG_PROJECTED;
    mCurrentPoly->mVertices.emplace_back(x, y, z, 0);
}

// True only once a first vertex is placed; the plain line mode does not count.
bool CGL_ToolDraw::IsPolygonToolActive() const
{
    return mCurrentPoly && !mCurrentPoly->mVertices.empty()
        && (mToolMode == TOOLMODE_POLY || mToolMode == TOOLMODE_POLY_FUELL);
}

bool CGL_ToolDraw::InsidePolygon(int x, int y, const SRavaveParams *params)
{
    // List order decides where boxes overlap: the polygon added first wins. GetBoundingBox runs
    // before the test so that the screen box matches the current view.
    for (auto &polygon : mPolygonList) {
        if ((polygon->mFlags & EPOLY_FLAG_FADING) || !GetBoundingBox(polygon.get(), params))
            continue;
        if (polygon->Contains(x, y)) {
            if (mSelectedPoly)
                mSelectedPoly->mFlags &= ~unsigned(EPOLY_FLAG_SELECTED);
            mSelectedPoly = polygon.get();
            mSelectedPoly->mFlags |= EPOLY_FLAG_SELECTED;
            return true;
        }
    }
    return false;
}

bool CGL_ToolDraw::GetSelectedRect(CRectT<int> *rect) const
{
    if (!mSelectedPoly)
        return false;
    // The box is the one last computed by GetBoundingBox; it is not brought up to date with the
    // view here.
    const CBoundingBox<int> &box = mSelectedPoly->mScreenBox;
    rect->Set(box.mMinX, box.mMinY, box.mMaxX, box.mMaxY);
    return true;
}

// Flag and pointer change together, since later selection changes clear the flag only through
// mSelectedPoly.
void CGL_ToolDraw::UnselectPoly()
{
    if (mSelectedPoly)
        mSelectedPoly->mFlags &= ~unsigned(EPOLY_FLAG_SELECTED);
    mSelectedPoly = nullptr;
}

void CGL_ToolDraw::ChangeSelectedColor(const SColor4 *colour)
{
    if (!mSelectedPoly)
        return;
    mSelectedPoly->mColor.r = colour->r;
    mSelectedPoly->mColor.g = colour->g;
    mSelectedPoly->mColor.b = colour->b;
    ReTessPoly(mSelectedPoly, 1.0f);
}

void CGL_ToolDraw::ChangeSelectedLineWidth(float width)
{
    if (mSelectedPoly)
        mSelectedPoly->mWidth = width;
}

void CGL_ToolDraw::ChangeSelectedTransparency(float transparency)
{
    // The fill needs no rebuilding, because its display list holds no colour.
    if (mSelectedPoly)
        mSelectedPoly->mColor.a = 1.0f - transparency;
}

void CGL_ToolDraw::MoveSelectedLineAbsolut(double dLongitude, double dLatitude, const SRavaveParams *params)
{
    if (!mSelectedPoly)
        return;
    for (CVectorA &v : mSelectedPoly->mVertices) {
        v.x += dLongitude;
        v.y += dLatitude;
    }
    // The fill holds projected points, so it has to be rebuilt after the move; for a line this
    // does nothing. Refreshing the boxes lets GetSelectedRect follow at once.
    ReTessPoly(mSelectedPoly, params->mProfileScale);
    GetBoundingBox(mSelectedPoly, params);
}

void CGL_ToolDraw::MoveSelectedLine(double dx, double dy, double longitudeFactor, const SRavaveParams *params)
{
    // A quarter of a degree per unit: dx of 8 with a longitude factor of 1 moves the polygon by 2
    // degrees.
    MoveSelectedLineAbsolut(0.25 * dx * longitudeFactor, 0.25 * dy, params);
}

void CGL_ToolDraw::ProjectVertex(const CVector3<double> &in, CVector3<double> *out, float scale) const
{
    // The scale stretches the height and the line offset but not the sphere, so a vertex at height
    // 0 stays close to the surface at small scales.
    const double r = scale * (in.z + GlobalLineOffset) + mR;
    const double latitude = in.y / kDegrees;
    // The y axis runs through the poles; on the equator longitude 180 lies on +x, 90 on +z and 0
    // on -x.
    const double angle = (180.0 - in.x) / kDegrees;
    out->x = static_cast<float>(r * std::cos(latitude) * std::cos(angle));
    out->y = r * std::sin(latitude);
    out->z = static_cast<float>(r * std::cos(latitude) * std::sin(angle));
}

// Appends to `out` without clearing it, so the caller passes an empty vector to get this polygon
// alone.
void CGL_ToolDraw::ProjectPolygon(const Polygon *polygon, std::vector<CVector3<double>> *out, float scale) const
{
    for (const CVectorA &v : polygon->mVertices) {
        if (polygon->mFlags & EPOLY_FLAG_PROJECTED) {
            out->emplace_back(v.x, v.y, v.z);
        } else {
            CVector3<double> p;
            ProjectVertex(v, &p, scale);
            out->push_back(p);
        }
    }
}

bool CGL_ToolDraw::GetBoundingBox(Polygon *polygon, const SRavaveParams *params) const
{
    if (!polygon || polygon->mVertices.size() < 2)
        return false;
    // Works in two rounds: the eight corners of the geographic box are projected to get the 3D
    // box, then that box's eight corners are projected to get the window box.
    CVector3<double> low = polygon->mVertices.front();
    CVector3<double> high = low;
    for (const CVectorA &v : polygon->mVertices) {
        low.Set(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high.Set(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    CBoundingBox3D<double> box;
    for (int corner = 0; corner < 8; ++corner) {
        const CVector3<double> c(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                 corner & 4 ? high.z : low.z);
        CVector3<double> p;
        ProjectVertex(c, &p, params->mProfileScale);
        box.Add(p);
    }
    polygon->m3DBox.mMin = box.mMin;
    polygon->m3DBox.mMax = box.mMax;

    // Starts from an empty box, because adding points to the previous one would keep the extent of
    // an earlier view.
    polygon->mScreenBox = CBoundingBox<int>();
    for (int corner = 0; corner < 8; ++corner) {
        const CVector3<double> c(corner & 1 ? box.mMax.x : box.mMin.x, corner & 2 ? box.mMax.y : box.mMin.y,
                                 corner & 4 ? box.mMax.z : box.mMin.z);
        CVector2<double> w;
        params->Project(&c, &w);
        polygon->mScreenBox.Add(static_cast<int>(w.x), static_cast<int>(w.y));
    }
    Widen(&polygon->mScreenBox.mMinX, &polygon->mScreenBox.mMaxX);
    Widen(&polygon->mScreenBox.mMinY, &polygon->mScreenBox.mMaxY);
    return true;
}

CVector2<double> CGL_ToolDraw::WindowPoint(const CVectorA &vertex, const SRavaveParams *params) const
{
    CVector3<double> p;
    ProjectVertex(vertex, &p, params->mProfileScale);
    CVector2<double> w;
    params->Project(&p, &w);
    return w;
}

bool CGL_ToolDraw::InsidePolygon(const Polygon *polygon, int x, int y, const SRavaveParams *params) const
{
    const std::vector<CVectorA> &v = polygon->mVertices;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        CPolyRect<double> band;
        band.MakeRect(kSelectBand, WindowPoint(v[i], params), WindowPoint(v[i + 1], params));
        if (band.Inside(x, y))
            return true;
    }
    return false;
}

bool CGL_ToolDraw::GetInsideIndices(const Polygon *polygon, int x, int y, const SRavaveParams *params,
                                    SInsidePolygon &inside) const
{
    // An index names a segment by its start vertex. If segments 3, 4 and 6 are hit, the result
    // runs from 3 to 6, including the missed segment 5. The bounds only widen what `inside`
    // already holds, so pass a fresh one.
    const std::vector<CVectorA> &v = polygon->mVertices;
    bool hit = false;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const CVector2<double> c = WindowPoint(v[i], params);
        const CVector2<double> d = WindowPoint(v[i + 1], params);
        const double dx = x - c.x;
        const double dy = y - c.y;
        CPolyRect<double> band;
        band.MakeRect(kCutBand, c, d);
        if (std::sqrt(dx * dx + dy * dy) < kCutVertexDistance || band.Inside(x, y)) {
            inside.mFirst = std::min(inside.mFirst, static_cast<int>(i));
            inside.mLast = std::max(inside.mLast, static_cast<int>(i));
            hit = true;
        }
    }
    return hit;
}

bool CGL_ToolDraw::CutPolygons(int x, int y, const SRavaveParams *params)
{
    // Cuts are collected first and carried out after the loop, because CutPolygon adds to and
    // erases from mPolygonList, which would invalidate the running iteration.
    std::vector<SInsidePolygon> cuts;
    for (auto &polygon : mPolygonList) {
        if ((polygon->mFlags & EPOLY_FLAG_FADING) || !GetBoundingBox(polygon.get(), params)
            || !polygon->Contains(x, y))
            continue;
        // An existing fill marks the polygon as an area. It stays in the list while fading, and
        // the flag keeps it from being hit again.
        if (polygon->mFill) {
            AddToFadeList(polygon.get());
            polygon->mFlags |= EPOLY_FLAG_FADING;
            continue;
        }
        SInsidePolygon inside;
        inside.mPolygon = polygon.get();
        if (GetInsideIndices(polygon.get(), x, y, params, inside))
            cuts.push_back(inside);
    }
    for (const SInsidePolygon &cut : cuts)
        CutPolygon(cut.mPolygon, cut.mFirst, cut.mLast);
    return !cuts.empty();
}

// Drops the vertices first to last and keeps what lies on either side. With 12 vertices and a cut
// from 3 to 6, the pieces hold 0 to 2 and 7 to 11.
void CGL_ToolDraw::CutPolygon(Polygon *polygon, int first, int last)
{
    const int n = static_cast<int>(polygon->mVertices.size());
    const bool filled = polygon->mFill != nullptr;
    // Pieces keep what they are (projected, scene, fly path), not the state of the cut one.
    const auto makePiece = [&](int from, int to) {
        // A single leftover vertex makes no line, so a cut close to an end leaves one piece or
        // none.
        if (to - from < 2)
            return;
        auto piece = std::make_unique<Polygon>();
        piece->mColor = polygon->mColor;
        piece->mWidth = polygon->mWidth;
        piece->mFlags = polygon->mFlags & ~kPieceDropFlags;
        piece->mVertices.assign(polygon->mVertices.begin() + from, polygon->mVertices.begin() + to);
        Polygon *kept = piece.get();
        mPolygonList.push_back(std::move(piece));
        if (filled)
            TessPoly(kept, 1.0f);
    };
    makePiece(0, std::clamp(first, 0, n));
    makePiece(std::clamp(last + 1, 0, n), n);
    // Must come last: the pieces copy their colour, flags and vertices from the polygon destroyed
    // here.
    RemovePolygon(polygon);
}

bool CGL_ToolDraw::AddToFadeList(Polygon *polygon)
{
    if (std::find(mFadeList.begin(), mFadeList.end(), polygon) != mFadeList.end())
        return false;
    mFadeList.push_back(polygon);
    return true;
}

bool CGL_ToolDraw::TestFadePolys()
{
    if (mFadeList.empty())
        return false;
    // Removal waits until the loop is done, because RemovePolygon erases from mFadeList.
    std::vector<Polygon *> gone;
    for (Polygon *polygon : mFadeList) {
        // Each call keeps 96 percent of the alpha, so a polygon starting at 1.0 falls below 0.01
        // and goes on the 113th call.
        polygon->mColor.a *= 0.96f;
        if (polygon->mColor.a < 0.01f)
            gone.push_back(polygon);
    }
    for (Polygon *polygon : gone)
        RemovePolygon(polygon);
    return true;
}

// Turns the polygon into an area, since other methods tell areas from lines by mFill. The points
// may be local: tessellation is complete when CreateTess returns.
bool CGL_ToolDraw::TessPoly(Polygon *polygon, float scale)
{
    if (!polygon)
        return false;
    std::vector<CVector3<double>> points;
    ProjectPolygon(polygon, &points, scale);
    polygon->mFill = std::make_unique<CGL_TessObject>();
    polygon->mFill->CreateTess(points, polygon->mColor);
    return true;
}

bool CGL_ToolDraw::TessLastPoly(float scale)
{
    return !mPolygonList.empty() && TessPoly(mPolygonList.back().get(), scale);
}

// Lines have no fill and are left alone, so this can be called for polygons of either kind.
void CGL_ToolDraw::ReTessPoly(Polygon *polygon, float scale)
{
    if (!polygon || !polygon->mFill)
        return;
    polygon->mFill.reset();
    TessPoly(polygon, scale);
}

void CGL_ToolDraw::ReTessPolys(float scale)
{
    for (auto &polygon : mPolygonList)
        ReTessPoly(polygon.get(), scale);
}

// Compares addresses only. The bare pointers are cleared before the list entry goes, as erasing it
// destroys the polygon; callers must not use their pointer afterwards.
void CGL_ToolDraw::RemovePolygon(const Polygon *polygon)
{
    mFadeList.erase(std::remove(mFadeList.begin(), mFadeList.end(), polygon), mFadeList.end());
    if (mSelectedPoly == polygon)
        mSelectedPoly = nullptr;
    if (mCurrentPoly == polygon)
        mCurrentPoly = nullptr;
    mPolygonList.erase(std::remove_if(mPolygonList.begin(), mPolygonList.end(),
                                      [polygon](const std::unique_ptr<Polygon> &p) { return p.get() == polygon; }),
                       mPolygonList.end());
}

void CGL_ToolDraw::DeleteSelected()
{
    if (!mPolygonList.empty() && mSelectedPoly)
        RemovePolygon(mSelectedPoly);
}

void CGL_ToolDraw::DeleteLast()
{
    // The last entry is the one most recently added, which after a cut may be a piece of an older
    // line.
    if (!mPolygonList.empty())
        RemovePolygon(mPolygonList.back().get());
}

void CGL_ToolDraw::DeleteAll()
{
    mFadeList.clear();
    mSelectedPoly = nullptr;
    mCurrentPoly = nullptr;
    mPolygonList.clear();
    // Pens from NewProperty end here too, so pointers to them must not be used any more.
    mPropertyList.clear();
}

void CGL_ToolDraw::DeleteScenePolygons()
{
    // Gathered first, because RemovePolygon changes the list being walked.
    std::vector<const Polygon *> scene;
    for (const auto &polygon : mPolygonList) {
        if (polygon->mFlags & EPOLY_FLAG_SZENE)
            scene.push_back(polygon.get());
    }
    for (const Polygon *polygon : scene)
        RemovePolygon(polygon);
}

void CGL_ToolDraw::DeleteEndPoints()
{
    for (auto &polygon : mPolygonList)
        polygon->mFlags &= ~unsigned(EPOLY_FLAG_POINTS);
}
