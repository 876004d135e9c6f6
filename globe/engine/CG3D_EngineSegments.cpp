// Which segments of the grid are visible around the view centre, and the picking of
// segments by feedback rendering and by colour keys.
#include "CG3D_Engine.h"

#include "CSegmentTool.h"
#include "GlobalMetrics.h"
#include "TraceHooks.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Counted in floats, not bytes. With GL_3D a triangle takes 11 of them (token, vertex count, three
// times x, y, z), so there is room for about 23,000 triangles, fewer with the pass-through ids
// between them.
constexpr int kFeedbackSize = 256000;

// The program-wide feedback buffer of the picking pass.
float gFeedbackBuffer[kFeedbackSize];

// Brings an index back into 0..count-1, so -1 with 20 columns becomes 19 and 20 becomes 0. A count
// of zero or less returns the index unchanged, since the loops below could not end with it.
int Wrap(int index, int count)
{
    if (count <= 0)
        return index;
    while (index < 0)
        index += count;
    while (index >= count)
        index -= count;
    return index;
}

// The scaled parent column or row of the first child: level 1 -> 2 is x2.5, 9 -> 10 x1.6.
void ChildRange(const CSegment &parent, int *c0, int *r0, int *size, bool *shifted)
{
    const int c = parent.mX, r = parent.mY;
    *shifted = false;
    // The factor follows the growth of the grid to the next level. Multiplying before dividing
    // keeps the fraction until the end: column 3 of level 1 gives 3 * 50 / 20 = 7, while 3 * (50 /
    // 20) would give 6.
    switch (parent.mLevel) {
    case 1:
        *c0 = c * 50 / 20;
        *r0 = r * 50 / 20;
        *size = 4;
        *shifted = true;
        break;
    case 7:
        *c0 = 3 * c;
        *r0 = 3 * r;
        *size = 3;
        break;
    case 9:
        *c0 = c * 64 / 40;
        *r0 = r * 64 / 40;
        *size = 4;
        *shifted = true;
        break;
    default:
        *c0 = 2 * c;
        *r0 = 2 * r;
        *size = 2;
        break;
    }
}

// A wildcard key stands for every type at its position: one already there keeps its place.
void InsertUnmatched(std::set<CSegment> &segments, const std::vector<CSegment> &more)
{
    // The test runs against the growing set, so a key that the list holds twice also meets its own
    // first insertion.
    for (const CSegment &segment : more)
        if (!HasSegmentMatch(segments, segment))
            segments.insert(segment);
}

} // namespace

// Fills mVisibleSegments with a window of 11 rows around the segment in front of the viewer, using
// wildcard types. The previous content is dropped, and positions that coincide after wrapping on a
// small grid collapse in the set.
void CG3D_Engine::GetVisibleSegments3()
{
    CSegment centre(0, 0, mLevel, CSegment::kAnyType);
    GetFrontSegment(&centre);
    // Meridians converge towards the poles, so more columns fit into a close view there and the
    // window is doubled.
    const int n = (mAbstandErde < 4000.0 && std::fabs(mFrontLati) > 70.0) ? 38 : 19;
    const int columns = CSegmentTool::GetMaxSegmentX(mLevel);
    const int rows = CSegmentTool::GetMaxSegmentY(mLevel);
    mVisibleSegments.clear();
    // With 19 columns the window reaches 9 to either side: a centre column of 2 starts at -7,
    // which Wrap turns into columns - 7. With 38 it reaches 18 to the left and 19 to the right.
    const int firstColumn = centre.mX - (n - 1) / 2;
    for (int r = centre.mY - 5; r <= centre.mY + 5; ++r)
        for (int c = firstColumn; c < firstColumn + n; ++c)
            mVisibleSegments.insert(CSegment(Wrap(c, columns), Wrap(r, rows), mLevel, CSegment::kAnyType));
}

void CG3D_Engine::SegmentExpander(std::set<CSegment> &segments) const
{
    // Neighbours are collected first, because inserting into the set while walking through it
    // would let the loop reach the new segments and expand those too.
    std::vector<CSegment> neighbours;
    for (const CSegment &s : segments)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    neighbours.emplace_back(s.mX + dx, s.mY + dy, s.mLevel, CSegment::kAnyType);
    InsertUnmatched(segments, neighbours);
}

void CG3D_Engine::SegmentLister(const CSegment &parent, std::set<CSegment> &children) const
{
    std::vector<CSegment> list;
    SegmentLister(parent, list);
    InsertUnmatched(children, list);
}

// Appends to the vector without clearing it and may deliver a key repeatedly; the overload for a
// set filters those repeats through InsertUnmatched.
void CG3D_Engine::SegmentLister(const CSegment &parent, std::vector<CSegment> &children) const
{
    int c0 = 0, r0 = 0, size = 0;
    bool shifted = false;
    ChildRange(parent, &c0, &r0, &size, &shifted);
    const int level = parent.mLevel + 1;
    // Positions that TestSegment rejects are dropped here, so a parent can yield fewer children
    // than its block has cells.
    auto add = [&](int c, int r) {
        const CSegment child(c, r, level, CSegment::kAnyType);
        if (child.TestSegment())
            children.push_back(child);
    };
    // Here the levels do not divide evenly and a parent overlaps a larger block. For c0 = 7 the
    // columns run 6, 7, 8 and 7, 8, 9; with the rows doing the same, 36 calls cover 16 positions.
    if (shifted) {
        // Three columns around each of the two middle columns, for each of the two middle
        // rows and its neighbours: the middle keys come more than once.
        for (int i = 0; i <= 1; ++i)
            for (int j = 0; j <= 1; ++j)
                for (int k = -1; k <= 1; ++k)
                    for (int d = -1; d <= 1; ++d)
                        add(j + c0 + d, i + r0 + k);
        return;
    }
    // The plain case is a block that starts at the scaled corner: column 5 gives 10 and 11, or 15
    // to 17 below level 7.
    for (int r = r0; r < r0 + size; ++r)
        for (int c = c0; c < c0 + size; ++c)
            add(c, r);
}

// Returns how many segments were new, at most 9 with neighbours. An excluded segment ends the call
// before its neighbours are looked at, whereas one that is already visible still has them tried.
int CG3D_Engine::AddVisibleSegment(int /*ignored*/, const CSegment &segment, bool withNeighbours, float value)
{
    if (HasSegmentMatch(mExcludedSegments, segment))
        return 0;
    int added = 0;
    if (!HasSegmentMatch(mVisibleSegments, segment)) {
        mVisibleSegments.insert(segment);
        // The entry with the value is made only together with a new key, so a later call with
        // another value does not add a second entry for a visible segment.
        mVisibleSegmentsZ.insert(CSegmentZ(segment, value));
        ++added;
    }
    if (!withNeighbours)
        return added;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            // Neighbours take over the type and the value of the middle segment. They are not
            // wrapped around the grid edge; what TestSegment refuses is left out.
            const CSegment neighbour(segment.mX + dx, segment.mY + dy, segment.mLevel, segment.mType);
            if (!neighbour.TestSegment() || HasSegmentMatch(mVisibleSegments, neighbour)
                || HasSegmentMatch(mExcludedSegments, neighbour))
                continue;
            mVisibleSegments.insert(neighbour);
            mVisibleSegmentsZ.insert(CSegmentZ(neighbour, value));
            ++added;
        }
    }
    return added;
}

// Multiplies the current matrix by one patch width about the y axis, for instance 18 degrees on a
// grid of 20 columns. Nothing is pushed here, so the caller has to save the matrix if it needs it
// afterwards.
void CG3D_Engine::RotateSegment(const CSegment &segment) const
{
    if (segment.mLevel >= 0 && segment.mLevel < kLevels)
        glRotated(mSegmentAngle[segment.mLevel], 0.0, 1.0, 0.0);
}

void CG3D_Engine::StartFeedbackView()
{
    const float height = GlobalWindowHeight() - GlobalPanelHeight();
    glViewport(0, 0, GLsizei(GlobalWindowWidth()), GLsizei(height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Read back after glViewport, so that later projections with mViewport use the area without
    // the panel.
    glGetIntegerv(GL_VIEWPORT, mViewport);
    gluPerspective(45.0, GlobalWindowWidth() / height, mNearPlane, mFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Expects mRenderMode to be set already, as it chooses the projection. In any mode other than
// feedback or selection the current projection stays.
void CG3D_Engine::SelectSegmentAction()
{
    if (mRenderMode == GL_FEEDBACK)
        StartFeedbackView();
    else if (mRenderMode == GL_SELECT)
        StartModelView();
    StandardTransformation3D();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    DrawErdeSegmentList(mRenderMode);
}

void CG3D_Engine::DrawErdeSegmentList(int mode)
{
    if (mPickLevel < 0 || mPickLevel >= kLevels || !mErdePick[mPickLevel])
        return;
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glRotated(mSegmentAngle[mPickLevel], 0.0, 1.0, 0.0);
    mErdePick[mPickLevel]->DrawWithoutTexture(mode, &mPickSegments);
    glPopMatrix();
}

// Drops the return value of glRenderMode, which is the number of values recorded when feedback
// mode is left. CheckFeedback therefore enters the mode through this method but leaves it with a
// direct call.
void CG3D_Engine::SetRenderMode(int mode)
{
    mRenderMode = mode;
    glRenderMode(GLenum(mode));
}

void CG3D_Engine::CheckFeedback(std::vector<SFeedbackRecord> &result)
{
    result.clear();
    CGL_EllipsoidPatched::ResetTestSegments();
    // OpenGL wants the buffer before feedback mode is entered; the other order is an error.
    glFeedbackBuffer(kFeedbackSize, GL_3D, gFeedbackBuffer);
    SetRenderMode(GL_FEEDBACK);
    SelectSegmentAction();
    mRenderMode = GL_RENDER;
    // If the buffer was too small the count is negative. The loop below then does not run and the
    // result stays empty.
    const int count = glRenderMode(GL_RENDER);

    std::vector<SFeedbackRecord> hits;
    int id = -1;
    bool haveId = false;
    for (int i = 0; i < count && i < kFeedbackSize;) {
        const int token = int(gFeedbackBuffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            if (i < count)
                id = int(gFeedbackBuffer[i]);
            haveId = true;
            ++i;
        } else if (token == GL_POINT_TOKEN) {
            // A GL_3D vertex is x, y and z without colour, hence three values.
            i += 3;
        } else if (token == GL_POLYGON_TOKEN) {
            const int vertices = i < count ? int(gFeedbackBuffer[i]) : 0;
            ++i;
            // The mesh announces an id by a pass-through value, which holds for the polygons after
            // it. Polygons before the first id are skipped.
            if (haveId) {
                // Window depth lies between 0 and 1, so the first vertex replaces this start value
                // and the nearest vertex decides.
                float depth = 1000000.0f;
                for (int v = 0; v < vertices && i + 3 * v + 2 < kFeedbackSize; ++v)
                    depth = std::min(depth, gFeedbackBuffer[i + 3 * v + 2]);
                hits.push_back({depth, id});
            }
            i += 3 * vertices;
        } else {
            char text[64];
            std::snprintf(text, sizeof(text), "**** Feedback token=%d", token);
            GlobalShowError(text);
        }
    }
    // Feedback returns primitives before any depth test, so front and back have to be sorted out
    // here.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SFeedbackRecord &a, const SFeedbackRecord &b) { return a.mDepth < b.mDepth; });
    // Keeps the nearest hit of each id: depths 0.40 for id 7, 0.42 for 9 and 0.45 for 7 leave 7,
    // then 9.
    std::set<int> seen;
    for (const SFeedbackRecord &hit : hits)
        if (seen.insert(hit.mId).second)
            result.push_back(hit);
}

// Finds the segment under the cursor from the colour of its pixel, so the key colours must still
// be in the buffer being read. Callers should go by the return value: a miss above level 0 writes
// level -9999 into *segment, a miss at level 0 leaves it alone.
bool CG3D_Engine::GetCursorSegment(int x, int y, CSegment *segment)
{
    glDisable(GL_LIGHTING);
    unsigned char rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The cursor counts from the top and OpenGL from the bottom: y = 10 in a window 800 high reads
    // row 790.
    glReadPixels(x, int(GlobalWindowHeight()) - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    // Red is the lowest byte, so the colour (2, 1, 0) is key 258. The maps have to be filled with
    // the same packing.
    const int key = rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
    bool found = false;
    if (mLevel != 0) {
        const auto hit = mSegIndexMap.find(key);
        found = hit != mSegIndexMap.end();
        if (found) {
            mSelectedSegment = hit->second;
            if (segment)
                *segment = hit->second.mSegment;
        } else if (segment) {
            *segment = CSegment(0, 0, -9999, segment->mType);
        }
        mSegmentSelected = found;
        ShowSegIndexMap(found);
    } else {
        const auto hit = mSegIndexMap0.find(key);
        found = hit != mSegIndexMap0.end();
        if (found) {
            mSelectedSegment = SSegmentPick();
            mSelectedSegment.mSegment = CSegment(hit->second.mX, hit->second.mY, 0, hit->second.mType);
            mSegmentSelected = true;
            if (segment)
                *segment = hit->second;
        }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    return found;
}

// Writes the key map to the debug output once for the first hit and once for the first miss of the
// program run, not on each cursor query.
void CG3D_Engine::ShowSegIndexMap(bool found)
{
    static bool shown[2] = {false, false};
    if (shown[found ? 1 : 0])
        return;
    shown[found ? 1 : 0] = true;
    for (const auto &entry : mSegIndexMap) {
        std::stringstream line;
        line << "SegIndexMap key=" << std::hex << entry.first;
        GlobalDebug(line, 1);
    }
}

// Takes y from the bottom edge, unlike GetCursorSegment, and needs room for three bytes in rgb.
// The result tells whether blue is at its full value.
bool CG3D_Engine::GetPixelFromPosition(int x, int y, unsigned char *rgb) const
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return rgb[2] == 255;
}
