/*
 * Keeps the towns of the loaded map segments and draws their names over the globe. InsertSegment
 * opens a segment and the AddTown calls after it fill it; mTownSet owns each town once, while
 * segment lists and labels hold plain pointers to it. The visible segments decide what is loaded
 * and what is drawn. DrawTowns lays the labels out anew only when the view or the towns changed,
 * DrawTownPoints finds by occlusion queries which towns can be seen, and the mouse functions
 * search the same label list.
 */
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_TownEngine.h"

#include "CCalcDistance.h"
#include "CGL_Rect.h"
#include "COsmApi.h"
#include "CTown.h"
#include "GlobalMetrics.h"
#include "SOsmTile.h"
#include "SRavaveParams.h"
#include "TraceHooks.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <fstream>

// Shared by all town engines. LabelViewOf records it, so a new value makes the next DrawTowns lay
// the labels out again.
float gTownScale = 1.0f;

namespace {

constexpr double kMaxLabelDistanceKm = 6000.0;
constexpr double kGlobeRadius = 25.0;
// 25 units of 254900 m are 6372.5 km, about the earth's radius, so a height in metres divided by
// this is in globe units: 2549 m is 0.01.
constexpr double kMetresPerUnit = 254900.0;
constexpr int kFirstSymbolCode = 163;
constexpr int kSymbolCodes = 7; // the six class symbols and the marker
constexpr int kFlagClass1 = 24; // classes 1 to 6: flags 24 to 29
constexpr int kFlagOnlyCapitals = 30;
constexpr int kFlagOnlySecondaryCapitals = 31;
constexpr int kFlagTownNames = 32;

// Rectangles of the symbols 163 to 169: tableau 1 below and from retina factor 2, tableau 2.
constexpr int kSymbolRects[3][kSymbolCodes][4] = {
    {{180, 249, 196, 261}, {209, 249, 223, 261}, {237, 249, 252, 263}, {266, 249, 279, 263},
     {294, 249, 307, 263}, {323, 249, 334, 263}, {0, 0, 10, 10}},
    {{392, 426, 426, 522}, {432, 426, 467, 522}, {481, 426, 510, 524}, {526, 426, 553, 524},
     {571, 426, 595, 524}, {615, 426, 636, 524}, {0, 0, 10, 10}},
    {{10, 230, 29, 247}, {33, 230, 50, 247}, {53, 230, 67, 247}, {76, 230, 92, 247},
     {97, 230, 114, 247}, {117, 230, 132, 247}, {133, 228, 156, 250}},
};

bool IsSymbol(int code)
{
    // Codes 163 to 169; 170 is text again.
    return code >= kFirstSymbolCode && code < kFirstSymbolCode + kSymbolCodes;
}

// A point of a town on the sphere at `radius`, angles as the labels take them.
void TownPoint(double longitude, double latitude, double radius, double *x, double *y, double *z)
{
    // Both angles are mirrored: longitude 0, latitude 0 lies at x = -radius, and latitude 90 at y
    // = +radius. Labels and occlusion boxes both take their points from here, so they agree on
    // where a town is.
    const double lambda = (360.0 - longitude) * M_PI / 180.0;
    const double phi = (180.0 - latitude) * M_PI / 180.0;
    *x = radius * std::cos(phi) * std::cos(lambda);
    *y = radius * std::sin(phi);
    *z = radius * std::cos(phi) * std::sin(lambda);
}

// Widens the text glyphs of a tableau read from a ".rects" table. Its pictures are stored
// bottom row first, so a glyph's lower edge is its smaller row; the texture rectangle keeps
// that orientation (the ".bin" recalculation of CGL_FontTableau::TrimRects would turn
// these glyphs upside down).
void WidenBottomUpGlyphs(CGL_FontTableau &tableau, int left, int up, int right, int down)
{
    // The texture rectangles are divided by these sizes, so an unloaded tableau is left as it is.
    if (tableau.mWidth <= 0 || tableau.mHeight <= 0)
        return;
    const float w = float(tableau.mWidth);
    const float h = float(tableau.mHeight);
    for (int i = 0; i < 256; ++i) {
        CRectT<int> &r = tableau.mRects[i];
        // Symbols count their rows the other way and are widened by WidenSymbols. Empty glyphs are
        // skipped, or the margin would make them drawable.
        if (IsSymbol(i) || r.left >= r.right)
            continue;
        // The lower edge is the smaller row, so `down` comes off the top: rows 10 to 30 with up 2
        // and down 6 become 4 to 32.
        r.Set(r.left - left, r.top - down, r.right + right, r.bottom + up);
        tableau.mTexRects[i].Set(float(r.left) / w, float(r.top) / h, float(r.right) / w, float(r.bottom) / h);
    }
}

// Widens the symbol glyphs, whose rectangles count rows from the top.
void WidenSymbols(CGL_FontTableau &tableau, int left, int up, int right, int down)
{
    for (int i = kFirstSymbolCode; i < kFirstSymbolCode + kSymbolCodes; ++i) {
        const CRectT<int> r = tableau.mRects[i];
        // Here `up` comes off the top and `down` goes to the bottom: 180, 249, 196, 261 with
        // margins 2, 2, 2, 6 becomes 178, 247, 198, 267.
        if (r.left < r.right)
            tableau.Rect(i, r.left - left, r.top - up, r.right + right, r.bottom + down);
    }
}

// The six faces of a box given by its eight corners (bit 0 longitude, bit 1 latitude,
// bit 2 radius), each turned to face outwards so back-face culling keeps the outer sides.
void DrawBox(const double corners[8][3])
{
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // The mean of the corners lies inside the box and serves as the reference for what is outside.
    double centre[3] = {0, 0, 0};
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < 3; ++k)
            centre[k] += corners[c][k] / 8.0;
    glBegin(GL_QUADS);
    for (const auto &face : faces) {
        const double *a = corners[face[0]];
        const double *b = corners[face[1]];
        const double *c = corners[face[2]];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product of two edges is the face's normal for the listed corner order. If it
        // points towards the box's centre, the sum below turns negative and the corners are sent
        // in reverse, so the order in the table need not be right for each box.
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        double outwards = 0;
        for (int k = 0; k < 3; ++k) {
            double faceCentre = 0;
            for (int corner : face)
                faceCentre += corners[corner][k] / 4.0;
            outwards += n[k] * (faceCentre - centre[k]);
        }
        if (outwards >= 0)
            for (int corner : face)
                glVertex3dv(corners[corner]);
        else
            for (int i = 3; i >= 0; --i)
                glVertex3dv(corners[face[i]]);
    }
    glEnd();
}

// GLEW's entry points for the current context; false without occlusion queries.
bool QueryFunctions()
{
    // GLEW's function pointers are null until glewInit has run with a current context. While they
    // stay null, each call tries again.
    if (!glGenQueries) {
        glewExperimental = GL_TRUE;
        glewInit();
        glGetError(); // glewInit may leave GL_INVALID_ENUM behind
    }
    return glGenQueries && glBeginQuery && glEndQuery && glGetQueryObjectuiv && glDeleteQueries;
}

} // namespace

CG3D_TownEngine::CG3D_TownEngine() = default;
CG3D_TownEngine::~CG3D_TownEngine() = default;

void CG3D_TownEngine::SetSymbols(CGL_FontTableau &tableau, int column)
{
    // Overwrites whatever rectangles the tableau's table gave these codes. It has to run before
    // any widening, which starts from the rectangles set here.
    for (int i = 0; i < kSymbolCodes; ++i) {
        const int *r = kSymbolRects[column][i];
        tableau.Rect(kFirstSymbolCode + i, r[0], r[1], r[2], r[3]);
    }
}

bool CG3D_TownEngine::InitFontTableau1(const char *picture, const char *rects)
{
    TownsChanged();
    const float retina = GlobalRetinaScaleFactor();
    // The picture is decoded at the first town name drawn: the first globe frames, before any
    // town segment has come, draw none.
    if (!mFontTableau1.LoadPngAlphaNeuOnUse(picture, rects, int(GlobalWindowHeight()), ETEXMODE_LINEAR))
        return false;
    SetSymbols(mFontTableau1, retina < 2.0f ? 0 : 1);
    // The lower margin grows with the display: 6 pixels at factor 1, 12 at factor 2, and 7 at 1.25
    // because the fraction is cut.
    const int down = int(6.0f * retina);
    // The 2 + 2 pixels of extra width are taken back by DrawTownElem when it steps to the next
    // glyph, so the two places must change together.
    WidenBottomUpGlyphs(mFontTableau1, 2, 2, 2, down);
    WidenSymbols(mFontTableau1, 2, 2, 2, down);
    return true;
}

bool CG3D_TownEngine::InitFontTableau2(const char *picture, const char *bin)
{
    TownsChanged();
    if (!mFontTableau2.LoadPngAlpha(picture, bin, int(GlobalWindowHeight()), ETEXMODE_LINEAR))
        return false;
    // Done before TrimRects, so that the symbol rectangles are already in place when it runs.
    SetSymbols(mFontTableau2, 2);
    mFontTableau2.TrimRects(-3, -2, 3, 2);
    return true;
}

bool CG3D_TownEngine::InitTgaTableau(const char *colour, const char *alpha, const char *rects)
{
    TownsChanged();
    // Fills the same tableau as InitFontTableau1, so the later call decides. The glyphs stay as
    // the table gives them: no symbols are set and nothing is widened.
    return mFontTableau1.Load(colour, alpha, rects, int(GlobalWindowHeight()), ETEXMODE_NEAREST);
}

bool CG3D_TownEngine::InsertSegment(const CSegment &segment)
{
    // A segment that is already held keeps its list, and the AddTown calls that follow add to it.
    auto found = FindSegmentMatch(mSegmentTowns, segment);
    const bool isNew = found == mSegmentTowns.end();
    if (isNew) {
        found = mSegmentTowns.emplace(segment, std::vector<CTown *>()).first;
        // Only a new segment gets an age entry; a repeated answer does not make it younger.
        mSegmentAge.push_back(segment);
    }
    // AddTown writes through this pointer, so the entry must stay in the map. DropOldestSegments
    // spares the current segment and ResetTowns clears the pointer.
    mCurrentTowns = &found->second;
    mCurrentSegment = found->first;
    mRequests.Answered(segment);
    TownsChanged();
    return isNew;
}

void CG3D_TownEngine::SegmentFailed(const CSegment &segment)
{
    // A failure for a segment that is already held is ignored.
    if (!HasSegment(segment))
        mRequests.Failed(segment);
}

bool CG3D_TownEngine::AddTown(CTown *town)
{
    // Only the answer true means that the engine has taken the town over. In each case that
    // answers false, `town` still belongs to the caller.
    if (!town || !mCurrentTowns)
        return false;
    TownsChanged();
    const auto known = mTownSet.find(town->mId);
    // The record already owned is listed, not the new one. The count follows the list entries: a
    // town in two segments has 2, and it lives until both are gone.
    if (known != mTownSet.end()) {
        mCurrentTowns->push_back(known->second.get());
        ++mListings[town->mId];
        return false;
    }
    // A bound of 0 means no bound. With a bound of 100 and 100 towns held, segments are dropped
    // until at most 99 remain, which leaves room for this one.
    if (mTownSet.size() >= mMaxTowns && mMaxTowns > 0)
        DropOldestSegments(mMaxTowns - 1);
    mCurrentTowns->push_back(town);
    mTownSet.emplace(town->mId, std::unique_ptr<CTown>(town));
    mListings[town->mId] = 1;
    return true;
}

void CG3D_TownEngine::DropOldestSegments(size_t count)
{
    std::deque<CSegment> kept;
    // The size is read anew for each segment, because one whose towns are all listed elsewhere
    // frees none. The loop ends at the latest when the age list is used up.
    while (mTownSet.size() > count && !mSegmentAge.empty()) {
        const CSegment segment = mSegmentAge.front();
        mSegmentAge.pop_front();
        // The segment being filled and the view's own stay, or its labels would go and come
        // back at once: only a view that alone holds more towns than the bound exceeds it.
        if ((mCurrentTowns && segment.SamePosition(mCurrentSegment))
            || std::any_of(mDrawSegments.begin(), mDrawSegments.end(),
                           [&segment](const CSegment &drawn) { return drawn.SamePosition(segment); })) {
            kept.push_back(segment);
            continue;
        }
        const auto found = mSegmentTowns.find(segment);
        if (found == mSegmentTowns.end())
            continue;
        for (CTown *town : found->second) {
            // Copied, because the town is destroyed by the erase below while its id is still
            // needed.
            const unsigned id = town->mId;
            if (--mListings[id] > 0)
                continue;
            mListings.erase(id);
            // The highlight and the labels hold plain pointers, so both let go of the town before
            // mTownSet destroys it.
            if (mRolloverTown == town)
                mRolloverTown = nullptr;
            mTown2DList.erase(std::remove_if(mTown2DList.begin(), mTown2DList.end(),
                                             [town](const CTown2D &label) { return label.mTown == town; }),
                              mTown2DList.end());
            mTownSet.erase(id);
        }
        mSegmentTowns.erase(found);
        TownsChanged();
    }
    // The spared segments go back to the front in their old order. With A to D by age, A and C
    // spared and B dropped, the list is A, C, D again.
    mSegmentAge.insert(mSegmentAge.begin(), kept.begin(), kept.end());
}

bool CG3D_TownEngine::HasSegment(const CSegment &segment) const
{
    return HasSegmentMatch(mSegmentTowns, segment);
}

bool CG3D_TownEngine::HasSegmentOsm(const SOsmTile &tile) const
{
    // Tiles carry no segment type, so the lookup takes any.
    return HasSegment(CSegment(tile.mX, tile.mY, tile.mLevel, CSegment::kAnyType));
}

void CG3D_TownEngine::ResetTowns()
{
    TownsChanged();
    // Labels, highlight and lists point to the towns, so they are emptied before mTownSet frees
    // them. mDrawSegments stays; BuildLabels skips segments that have no entry.
    mTown2DList.clear();
    mRolloverTown = nullptr;
    mCurrentTowns = nullptr;
    mSegmentTowns.clear();
    mSegmentAge.clear();
    mListings.clear();
    mTownSet.clear();
    mRequests.Clear();
}

void CG3D_TownEngine::NewVisibleSegments(const std::set<CSegment> &segments, int level)
{
    ResetTownRollover();
    // The queue is rebuilt, not added to, so segments that left the view are no longer loaded.
    // Listed are those of the given level that are not held and that mRequests lets through.
    mLoadQueue.clear();
    for (const CSegment &segment : segments)
        if (segment.mLevel == level && !HasSegment(segment) && mRequests.MayRequest(segment))
            mLoadQueue.push_back(segment);
}

void CG3D_TownEngine::NewVisibleSegmentsOsm(const std::deque<SOsmTile> &tiles, int level)
{
    ResetTownRollover();
    mLoadQueue.clear();
    for (const SOsmTile &tile : tiles) {
        const CSegment key(tile.mX, tile.mY, level, CSegment::kAnyType);
        if (tile.mLevel == level && !HasSegment(key) && mRequests.MayRequest(key))
            mLoadQueue.push_back(key);
    }
}

bool CG3D_TownEngine::GetFirstLoadSeg(CSegment *segment)
{
    if (mLoadQueue.empty())
        return false;
    *segment = mLoadQueue.front();
    mLoadQueue.pop_front();
    // Noted when the segment leaves the queue, not when it is queued: one that is dropped by a new
    // view before its turn does not count as requested.
    mRequests.Requested(*segment);
    return true;
}

void CG3D_TownEngine::CreateDrawingVector(const std::set<CSegment> &segments, int level)
{
    std::vector<CSegment> drawn;
    // Segments still loading are left out here, so this has to be called again once they have
    // arrived.
    for (const CSegment &segment : segments)
        if (segment.mLevel == level && HasSegment(segment))
            drawn.push_back(segment);
    SetDrawSegments(std::move(drawn));
}

void CG3D_TownEngine::CreateDrawingVectorOsm()
{
    std::vector<CSegment> drawn;
    for (const SOsmTile &tile : COsmApi::GetVisibleOsmTiles()) {
        const CSegment key(tile.mX, tile.mY, tile.mLevel, CSegment::kAnyType);
        if (HasSegment(key))
            drawn.push_back(key);
    }
    SetDrawSegments(std::move(drawn));
}

void CG3D_TownEngine::SetDrawSegments(std::vector<CSegment> segments)
{
    const auto same = [](const CSegment &a, const CSegment &b) { return a.SamePosition(b) && a.mType == b.mType; };
    // An unchanged list returns early and keeps the finished labels. Order counts: the same
    // segments in another order are a change. This form of std::equal also compares the lengths.
    if (std::equal(segments.begin(), segments.end(), mDrawSegments.begin(), mDrawSegments.end(), same))
        return;
    mDrawSegments = std::move(segments);
    TownsChanged();
}

bool CG3D_TownEngine::TestTown(const SRavaveParams &params, const CTown &town) const
{
    // With either switch on, only the capital flags decide; population and class are not looked
    // at.
    const bool onlyCapitals = params.GetFlag(kFlagOnlyCapitals);
    const bool onlySecondary = params.GetFlag(kFlagOnlySecondaryCapitals);
    if (onlyCapitals || onlySecondary)
        return (onlyCapitals && (town.mFlags & CTown::kCapital))
            || (onlySecondary && (town.mFlags & CTown::kSecondaryCapital));

    // The farther the view, the larger a town must be: at 750 it needs 100000 inhabitants. The
    // limits are exclusive, so exactly 500 asks for 50000, and up to 100 no minimum applies.
    const double distance = params.mAbstandErde;
    int minimum = 0;
    if (distance > 2000)
        minimum = 500000;
    else if (distance > 1000)
        minimum = 250000;
    else if (distance > 500)
        minimum = 100000;
    else if (distance > 200)
        minimum = 50000;
    else if (distance > 100)
        minimum = 5000;
    if (town.mPopulation < minimum)
        return false;
    // Class 3 is switched by flag 26. A town of a class outside 1 to 6 has no switch and passes.
    if (town.mClass >= 1 && town.mClass <= 6)
        return params.GetFlag(kFlagClass1 + town.mClass - 1);
    return true;
}

bool CG3D_TownEngine::CreateTown2DRect(const CTown &town, const SRavaveParams &params, CRectT<float> *rect,
                                       double *depth, bool withName) const
{
    // The label is anchored 10 m above the town, raised with the terrain: a height of 990 m at
    // profile scale 1 gives 1000 / 254900, about 0.004 units above the sphere.
    const double radius = kGlobeRadius + (double(town.mHeight) + 10.0) * params.mProfileScale / kMetresPerUnit;
    double x, y, z;
    TownPoint(town.mLongitude, town.mLatitude, radius, &x, &y, &z);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The panel takes its strip from the window's height, and the globe is projected into the
    // rest.
    viewport[3] -= GLint(GlobalPanelHeightScaled());
    double wx, wy, wz;
    if (gluProject(x, y, z, params.mModelview, params.mProjection, viewport, &wx, &wy, &wz) != GL_TRUE) {
        // One town that cannot be placed this frame is skipped; the others are drawn.
        GlobalDebug("***** gluProject Error *****", TRACE_CONFIG);
        return false;
    }
    if (depth)
        *depth = wz;
    const float s = gTownScale;
    // The symbol is centred on the projected point and the name runs on to its right. At x 100
    // with a symbol of 16, a label of 80 and scale 1, the rectangle goes from 92 to 172.
    const float x1 = float(wx) - float(town.mSymbolWidth / 2) * s;
    const float y1 = float(wy) - float(town.mSymbolHeight / 2) * s;
    const float x2 = x1 + float(withName ? town.mLabelWidth : town.mSymbolWidth) * s;
    const float y2 = y1 + float(town.mSymbolHeight) * s;
    rect->Set(x1, y1, x2, y2);
    const float retina = GlobalRetinaScaleFactor();
    // The shift starts at factor 2 with 34 pixels at scale 1; below that there is none.
    if (retina >= 2.0f) {
        rect->top += 17.0f * retina * s;
        rect->bottom += 17.0f * retina * s;
    }
    return true;
}

bool CG3D_TownEngine::SLabelView::operator==(const SLabelView &o) const
{
    // Compared exactly, so the smallest movement counts as a new view. Anything new that the
    // layout depends on has to be added here and in LabelViewOf, or old labels would stay on the
    // screen.
    return std::equal(std::begin(modelview), std::end(modelview), std::begin(o.modelview))
        && std::equal(std::begin(projection), std::end(projection), std::begin(o.projection))
        && std::equal(std::begin(viewport), std::end(viewport), std::begin(o.viewport)) && distance == o.distance
        && frontLong == o.frontLong && frontLati == o.frontLati && profileScale == o.profileScale
        && townScale == o.townScale && retina == o.retina && panelHeight == o.panelHeight
        && windowWidth == o.windowWidth && windowHeight == o.windowHeight && flags == o.flags;
}

CG3D_TownEngine::SLabelView CG3D_TownEngine::LabelViewOf(const SRavaveParams &params)
{
    SLabelView view;
    std::copy(std::begin(params.mModelview), std::end(params.mModelview), view.modelview);
    std::copy(std::begin(params.mProjection), std::end(params.mProjection), view.projection);
    glGetIntegerv(GL_VIEWPORT, view.viewport);
    view.distance = params.mAbstandErde;
    view.frontLong = params.mFrontLong;
    view.frontLati = params.mFrontLati;
    view.profileScale = params.mProfileScale;
    view.townScale = gTownScale;
    view.retina = GlobalRetinaScaleFactor();
    view.panelHeight = float(GlobalPanelHeightScaled());
    view.windowWidth = int(GlobalWindowWidth());
    view.windowHeight = int(GlobalWindowHeightValue());
    // Flags 24 to 32 are packed into bits 0 to 8. These are the flags TestTown and the label width
    // read; a change of any other flag keeps the layout.
    for (int flag = kFlagClass1; flag <= kFlagTownNames; ++flag)
        if (params.GetFlag(flag))
            view.flags |= uint64_t(1) << (flag - kFlagClass1);
    return view;
}

void CG3D_TownEngine::DrawTowns(const SRavaveParams &params)
{
    const bool withName = params.GetFlag(kFlagTownNames);
    if (mDrawSegments.empty())
        return;
    // An idle globe still draws frames (its panel, its timers): their labels are those of
    // the last frame unless the view or the towns changed.
    const SLabelView view = LabelViewOf(params);
    // The pointers in the list are used again while it is valid, which is why changes to the towns
    // call TownsChanged.
    if (!mLabelsValid || !(view == mLabelView)) {
        mLabelView = view;
        BuildLabels(params, withName);
        mLabelsValid = true;
    }
    glEnable(GL_TEXTURE_2D);
    // The names have their own colour, whatever was drawn before them (the degree labels' grey).
    glColor4fv(mTownColor);
    // Visibility is asked at each drawing and not in the layout, so a new query result shows
    // without laying out again. As long as no occlusion test is in force, hidden towns are not
    // told apart and all labels that were not superseded are drawn.
    for (const CTown2D &label : mTown2DList)
        if (!label.mSuperseded && (label.mTown->mVisible || !mOcclusionTested))
            DrawTownElem(label, withName);
}

void CG3D_TownEngine::BuildLabels(const SRavaveParams &params, bool withName)
{
    ++mLabelLayouts;
    mTown2DList.clear();
    // A town may be listed in several segments; this gives it one label.
    std::set<unsigned> drawn;
    for (const CSegment &segment : mDrawSegments) {
        const auto towns = FindSegmentMatch(mSegmentTowns, segment);
        if (towns == mSegmentTowns.end())
            continue;
        for (CTown *town : towns->second) {
            if (!TestTown(params, *town) || drawn.count(town->mId))
                continue;
            // The distance runs from the point the view faces. gluProject also places points on
            // the far side of the globe, so this limit is what keeps distant towns out.
            const double distance =
                CCalcDistance::Calc(params.mFrontLong, params.mFrontLati, town->mLongitude, town->mLatitude);
            if (distance >= kMaxLabelDistanceKm)
                continue;
            CTown2D label;
            label.mTown = town;
            double depth = 0;
            if (!CreateTown2DRect(*town, params, &label.mRect, &depth, withName))
                continue;
            mTown2DList.push_back(label);
            drawn.insert(town->mId);
        }
    }
    // Run only when the list is complete: it keeps pointers to the elements, which a further
    // push_back could move.
    CalcSupersession(mTown2DList);
}

void CG3D_TownEngine::CalcSupersession(std::vector<CTown2D> &labels)
{
    const float retina = GlobalRetinaScaleFactor();
    // The window is cut into 4 x 4 cells so that only labels near each other are compared. A width
    // of 1200 at factor 2 gives cells of 600 pixels.
    const int cellWidth = int(GlobalWindowWidth() * retina * 0.25f);
    const int cellHeight = int(GlobalWindowHeightValue() * retina * 0.25f);
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    std::vector<CTown2D *> cells[16];
    for (CTown2D &label : labels) {
        const CRectT<float> &r = label.mRect;
        const float corners[4][2] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
        // Marks cells first, so a label with several corners in one cell enters it once. A label
        // with no corner in the grid enters none and is not superseded.
        bool named[16] = {};
        for (const auto &corner : corners) {
            const int column = int(corner[0] / float(cellWidth));
            const int row = int(corner[1] / float(cellHeight));
            // Truncation makes -0.5 column 0, as the cells were always counted.
            if (column >= 0 && column <= 3 && row >= 0 && row <= 3)
                named[column + 4 * row] = true;
        }
        for (int cell = 0; cell < 16; ++cell)
            if (named[cell])
                cells[cell].push_back(&label);
    }
    auto ordered = [](const CRectT<float> &r) {
        return CRectT<float>(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                             std::max(r.top, r.bottom));
    };
    for (auto &bucket : cells) {
        for (size_t i = 0; i < bucket.size(); ++i) {
            CTown2D *a = bucket[i];
            const CRectT<float> ra = ordered(a->mRect);
            // A label that has already lost does not push out others.
            if (a->mSuperseded || i + 1 == bucket.size())
                continue;
            for (size_t j = i + 1; j < bucket.size(); ++j) {
                CTown2D *b = bucket[j];
                if (b->mTown->mId == a->mTown->mId)
                    continue;
                const CRectT<float> rb = ordered(b->mRect);
                if (b->mSuperseded)
                    continue;
                // Touching counts as overlap: a right edge at 100 meets a left edge at 100.
                const bool overlap = std::max(ra.left, rb.left) <= std::min(ra.right, rb.right)
                    && std::max(ra.top, rb.top) <= std::min(ra.bottom, rb.bottom);
                if (!overlap)
                    continue;
                // The town with more inhabitants keeps its label. With equal numbers the later one
                // in the list wins.
                if (b->mTown->mPopulation < a->mTown->mPopulation)
                    b->mSuperseded = true;
                else
                    a->mSuperseded = true;
            }
        }
    }
}

int CG3D_TownEngine::NameOffset(int townClass)
{
    // Pixels by which the text after the symbol is shifted in y: class 3 gives 1, class 5 gives 2,
    // a class out of range 0.
    static const int offsets[6] = {0, 0, 1, 1, 2, 1};
    return townClass >= 1 && townClass <= 6 ? offsets[townClass - 1] : 0;
}

void CG3D_TownEngine::DrawTownElem(const CTown2D &label, bool withName) const
{
    const CTown &town = *label.mTown;
    // A town's own tableau comes before the common one.
    const CGL_FontTableau *tableau = town.mFontTableau ? town.mFontTableau : &mFontTableau1;
    tableau->BindTexture();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A highlighted town is drawn a tenth larger, but its label rectangle stays. So the mouse test
    // does not change under the pointer and no new layout is needed.
    const float e = gTownScale * ((town.mFlags & CTown::kHighlighted) ? 1.1f : 1.0f);
    int x = int(label.mRect.left);
    int y = int(label.mRect.top);
    // The first character is the symbol and is drawn in either case; without names the method ends
    // after it, before the underline. At scale 1 a glyph 20 pixels wide moves x on by 20 - 4 + 2 =
    // 18.
    for (const char *c = town.mName; *c; ++c) {
        const unsigned char code = static_cast<unsigned char>(*c);
        const CRectT<int> &glyph = tableau->mRects[code];
        const CRectT<int> quad(x, y, int(float(x) + float(glyph.Width()) * e),
                               int(float(y) + float(glyph.Height()) * e));
        CGL_Rect::GlDrawRect(&quad, &tableau->mTexRects[code]);
        if (c == town.mName) {
            if (!withName)
                return;
            y += NameOffset(town.mClass);
        }
        // The glyphs were widened by 4 pixels; set them 2 pixels apart.
        x = int(float(x) + float(glyph.Width()) * e - 4.0f * e + 2.0f);
    }
    // The line runs from the label's left edge to the end of the last glyph and a little beyond.
    UnderLineCapitals(town, label.mRect, float(x) - label.mRect.left + 4.0f * GlobalRetinaScaleFactor());
}

void CG3D_TownEngine::UnderLineCapitals(const CTown &town, const CRectT<float> &rect, float length) const
{
    // A town with both flags counts as a capital and gets the solid line; the stippled one is for
    // secondary capitals.
    const bool capital = town.mFlags & CTown::kCapital;
    const bool secondary = !capital && (town.mFlags & CTown::kSecondaryCapital);
    if (!capital && !secondary)
        return;
    if (secondary) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0xCCCC);
    }
    glLineWidth(2.0f * GlobalRetinaScaleFactor());
    glColor4f(0.0f, 0.0f, 0.0f, 0.7f);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_LINES);
    glVertex2f(rect.left, rect.top);
    glVertex2f(rect.left + length, rect.top);
    glEnd();
    if (secondary)
        glDisable(GL_LINE_STIPPLE);
    // DrawTowns sets texturing and colour once for all labels, so both must be put back here or
    // the next name would be drawn with the line's state.
    glEnable(GL_TEXTURE_2D);
    glColor4fv(mTownColor);
}

void CG3D_TownEngine::DrawTownPoints(const SRavaveParams &params)
{
    if (mTown2DList.empty())
        return;
    // At a tilt of up to 22.5, or without query support, the test is switched off and DrawTowns
    // goes by supersession alone. The towns' own visible marks are kept.
    if (params.mTilt <= 22.5 || !QueryFunctions()) {
        mOcclusionTested = false;
        return;
    }
    // Saves the switches, depth, colour mask and culling state changed below; glPopAttrib brings
    // them back.
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    // The boxes are only counted, not seen. The queries count samples that pass the depth test, so
    // the terrain must already be in the depth buffer when this runs.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    // The box halves with each level. At level 3, d is 8: the box is 0.125 degrees wide and 3750 m
    // high before the profile scale.
    const double d = std::pow(2.0, params.mLevel);
    std::vector<GLuint> queries(mTown2DList.size());
    glGenQueries(GLsizei(queries.size()), queries.data());
    for (size_t i = 0; i < mTown2DList.size(); ++i) {
        const CTown &town = *mTown2DList[i].mTown;
        const double radii[2] = {kGlobeRadius + town.mHeight * params.mProfileScale / kMetresPerUnit,
                                 kGlobeRadius + (town.mHeight + 30000.0 / d) * params.mProfileScale / kMetresPerUnit};
        double corners[8][3];
        // The bits of c choose the side as DrawBox expects: corner 5 is larger longitude, smaller
        // latitude, upper radius.
        for (int c = 0; c < 8; ++c) {
            const double lon = town.mLongitude + ((c & 1) ? 0.5 : -0.5) / d;
            const double lat = town.mLatitude + ((c & 2) ? 0.5 : -0.5) / d;
            TownPoint(lon, lat, radii[(c & 4) ? 1 : 0], &corners[c][0], &corners[c][1], &corners[c][2]);
        }
        glBeginQuery(GL_SAMPLES_PASSED, queries[i]);
        DrawBox(corners);
        glEndQuery(GL_SAMPLES_PASSED);
    }
    // Read only after all queries have been issued: asking for a result waits until it is ready,
    // and reading each one at once would stall on every town.
    if (params.mOcclusionReadback) {
        for (size_t i = 0; i < mTown2DList.size(); ++i) {
            GLuint samples = 0;
            glGetQueryObjectuiv(queries[i], GL_QUERY_RESULT, &samples);
            // Once seen, a town stays visible until its record is replaced.
            if (samples > 0)
                mTown2DList[i].mTown->mVisible = true;
        }
    }
    glDeleteQueries(GLsizei(queries.size()), queries.data());
    glPopAttrib();
    // The saved groups do not include the current colour, so it is set here.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    mOcclusionTested = true;
}

const CTown2D *CG3D_TownEngine::FirstLabelAt(int x, int y) const
{
    // x and y must count as the label rectangles do, in gluProject's window coordinates with y
    // upwards. The first match in list order is taken.
    for (const CTown2D &label : mTown2DList)
        if (!label.mSuperseded && label.mRect.InRect(float(x), float(y)))
            return &label;
    return nullptr;
}

CTown *CG3D_TownEngine::InTown(int x, int y) const
{
    const CTown2D *label = FirstLabelAt(x, y);
    return label ? label->mTown : nullptr;
}

bool CG3D_TownEngine::TestTownRollover(int x, int y)
{
    // True tells the caller that the highlight changed. Moving within the same label answers
    // false, and leaving all labels answers true once.
    CTown *town = InTown(x, y);
    if (!town)
        return ResetTownRollover();
    if (town == mRolloverTown)
        return false;
    // The old mark is removed before the new one is set, so at most one town is highlighted.
    if (mRolloverTown)
        mRolloverTown->mFlags &= uint8_t(~CTown::kHighlighted);
    town->mFlags |= CTown::kHighlighted;
    mRolloverTown = town;
    return true;
}

bool CG3D_TownEngine::ResetTownRollover()
{
    if (!mRolloverTown)
        return false;
    mRolloverTown->mFlags &= uint8_t(~CTown::kHighlighted);
    mRolloverTown = nullptr;
    return true;
}

float CG3D_TownEngine::SwitchTownScale()
{
    // The exact comparisons work because 1, 1.5 and 2 have exact float values. Any other scale is
    // returned unchanged.
    if (gTownScale == 1.0f)
        gTownScale = 1.5f;
    else if (gTownScale == 1.5f)
        gTownScale = 2.0f;
    else if (gTownScale == 2.0f)
        gTownScale = 1.0f;
    return gTownScale;
}

void CG3D_TownEngine::SetTownColor(float r, float g, float b, float a)
{
    // The colour is no part of the recorded view: the next DrawTowns uses it without a new layout.
    mTownColor[0] = r;
    mTownColor[1] = g;
    mTownColor[2] = b;
    mTownColor[3] = a;
}

void CG3D_TownEngine::DumpTowns(const char *path) const
{
    std::ofstream out(path ? path : "", std::ios::binary | std::ios::trunc);
    if (!out) {
        GlobalShowError("CG3D_TownEngine::DumpTowns: kann Datei nicht oeffnen");
        return;
    }
    // The number of towns comes first, then a line for each with id and name. The name includes
    // the leading character that is drawn as the symbol.
    out << "Towns:" << mTownSet.size() << "\n";
    for (const auto &entry : mTownSet)
        out << entry.first << " " << entry.second->mName << "\n";
}
