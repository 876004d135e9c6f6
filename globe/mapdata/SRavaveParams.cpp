/*
 * Keeps the view flags as bits and works out where points and shapes of the globe fall in the
 * window. Each projection goes through ProjectWith and the stored matrices, so its answer belongs
 * to the frame they were taken from. Project, ProjectBbox and the click tests read the viewport
 * from OpenGL and need a current context; InScreenRect uses the stored viewport instead.
 */
#include "SRavaveParams.h"

#include "GlobalMetrics.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cfloat>

namespace {

// Accepts 0 to 1023 and so keeps the word index inside the array. The array pointer itself is not
// tested: the engine must set it before a valid flag is used.
bool ValidFlag(int n)
{
    return n >= 0 && n < SRavaveParams::kFlagCount;
}

uint32_t FlagBit(int n)
{
    // Flag 37, for example, is bit 5 of word 1.
    return uint32_t(1) << (n % 32);
}

} // namespace

void SRavaveParams::SetFlag(int n, bool on)
{
    if (!ValidFlag(n))
        return;
    if (on)
        mFlags[n / 32] |= FlagBit(n);
    else
        mFlags[n / 32] &= ~FlagBit(n);
}

void SRavaveParams::ClrFlag(int n)
{
    SetFlag(n, false);
}

void SRavaveParams::SwitchFlag(int n)
{
    if (ValidFlag(n))
        mFlags[n / 32] ^= FlagBit(n);
}

bool SRavaveParams::GetFlag(int n) const
{
    return ValidFlag(n) && (mFlags[n / 32] & FlagBit(n)) != 0;
}

// Answers false when the point's clip coordinate w is 0; wx and wy then keep the values they had.
bool SRavaveParams::ProjectWith(const CVector3<double> &p, const int *viewport, double *wx, double *wy) const
{
    double wz = 0.0;
    return gluProject(p.x, p.y, p.z, mModelview, mProjection, viewport, wx, wy, &wz) == GL_TRUE;
}

void SRavaveParams::Project(const CVector3<double> *p, CVector2<double> *out) const
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    ProjectWith(*p, viewport, &out->x, &out->y);
}

void SRavaveParams::ProjectBbox(const CBoundingBox3D<double> *box, CBoundingBox<int> *out) const
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (const double x : {box->mMin.x, box->mMax.x}) {
        for (const double y : {box->mMin.y, box->mMax.y}) {
            for (const double z : {box->mMin.z, box->mMax.z}) {
                double wx = 0.0, wy = 0.0;
                ProjectWith(CVector3<double>(x, y, z), viewport, &wx, &wy);
                out->Add(int(wx), int(wy));
            }
        }
    }
}

bool SRavaveParams::InScreenRect(const std::vector<CVector3<double>> &pts) const
{
    if (pts.empty())
        return false;
    std::vector<CVector2<double>> win(pts.size());
    for (size_t i = 0; i < pts.size(); ++i)
        ProjectWith(pts[i], mViewport, &win[i].x, &win[i].y);
    // An outline whose second point lies right of its first is seen from behind.
    if (win.size() > 1 && win[1].x > win[0].x)
        return false;
    // Only the last point is tested, with both borders included. Truncation goes towards zero, so
    // with a left border of 0 an x of -0.5 still counts as inside.
    const int x = int(win.back().x);
    const int y = int(win.back().y);
    return x >= mViewport[0] && x <= mViewport[0] + mViewport[2] && y >= mViewport[1]
           && y <= mViewport[1] + mViewport[3];
}

bool SRavaveParams::InScreenRect2(const std::vector<CVector3<double>> &) const
{
    return true;
}

bool SRavaveParams::RectClicked(CVector3<double> *corners, int x, int y) const
{
    const CVector3<double> *pointers[4] = {&corners[0], &corners[1], &corners[2], &corners[3]};
    return RectClickedAt(pointers, x, y);
}

bool SRavaveParams::RectClicked(CVector3<double> **corners, int x, int y) const
{
    const CVector3<double> *pointers[4] = {corners[0], corners[1], corners[2], corners[3]};
    return RectClickedAt(pointers, x, y);
}

bool SRavaveParams::RectClickedAt(const CVector3<double> *const *corners, int x, int y) const
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The control panel strip at the bottom is not part of the globe's view.
    viewport[3] -= int(GlobalPanelHeight());
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (int i = 0; i < 4; ++i) {
        double wx = 0.0, wy = 0.0;
        // The shortened height rescales the projection and does not merely clip it: with height
        // 1000, origin 0 and a strip of 100, the view's centre falls at y 450, not 500.
        ProjectWith(*corners[i], viewport, &wx, &wy);
        minX = std::min(minX, float(wx));
        maxX = std::max(maxX, float(wx));
        minY = std::min(minY, float(wy));
        maxY = std::max(maxY, float(wy));
    }
    // The test is against the enclosing box, not the outline: corners (10,0), (20,10), (10,20) and
    // (0,10) also take a click at (1,1).
    return minX <= x && x <= maxX && minY <= y && y <= maxY;
}
