/*
 * Draws the placed symbols and finds the one under a window point. DrawSymbols2D refreshes
 * mRect2D, mDepth and FLAG_ON_SCREEN, and Draw3D refreshes the corners and FLAG_VERTS; picking and
 * GetSelectedRect read these results instead of computing them anew, so drawing has to come first.
 * Corners are projected with the matrices in params, which have to match the drawn frame for a hit
 * to agree with what is seen.
 */
#include "CG3D_SymbolTable.h"

#include "CBoundingBox.h"
#include "CBoundingBox3D.h"
#include "CCalcDistance.h"
#include "GlobalMetrics.h"
#include "SRavaveParams.h"
#include "TraceHooks.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cfloat>

namespace {
// Upright symbols farther from the view centre are on the globe's far side or its rim.
constexpr double kMaxDistanceKm = 6000.0;
} // namespace

void CG3D_SymbolTable::DrawSymbols2D(const SRavaveParams *params, const CGL_FontTableau *font, bool showSelection)
{
    if (mSymbolList.empty())
        return;
    const float distance = float(params->mAbstandErde);
    std::vector<CG3D_SymbolEntry *> order;
    for (const auto &item : mSymbolList) {
        CG3D_SymbolEntry &e = *item;
        // Cleared before the tests below, so a symbol skipped this time cannot be hit by its old
        // rectangle.
        e.mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_ON_SCREEN);
        if (!TestSymbol(e) || !e.Visible2D(distance))
            continue;
        // Written as a negated less-than so that a NaN distance is skipped as well.
        if (!(CCalcDistance::Calc(params->mFrontLong, params->mFrontLati, e.mPos.x, e.mPos.y) < kMaxDistanceKm))
            continue;
        e.Create2DRect(params, &e.mRect2D);
        order.push_back(&e);
        e.mFlags |= CG3D_SymbolEntry::FLAG_ON_SCREEN;
    }
    if (order.empty())
        return;
    // Window depth grows away from the viewer, so larger values go first and blending lays near
    // pictures over far ones; equal depths keep their order of placement.
    std::stable_sort(order.begin(), order.end(),
                     [](const CG3D_SymbolEntry *a, const CG3D_SymbolEntry *b) { return a->mDepth > b->mDepth; });
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (CG3D_SymbolEntry *e : order) {
        e->Draw2D(showSelection);
        // Drawn right after its own picture, so a nearer picture covers the title of a farther
        // one.
        e->DrawTitel(font);
    }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void CG3D_SymbolTable::DrawSymbols3D(bool showSelection)
{
    if (mSymbolList.empty())
        return;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without the depth test the globe cannot hide patches lying on it, and where patches overlap
    // the later entry in the list covers the earlier.
    glDisable(GL_DEPTH_TEST);
    for (const auto &item : mSymbolList) {
        if (TestSymbol(*item) && (item->mFlags & CG3D_SymbolEntry::FLAG_3D))
            item->Draw3D(showSelection);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

bool CG3D_SymbolTable::SymbolClicked(const SRavaveParams *params, int x, int y, bool select)
{
    if (mSelectedSymbol)
        mSelectedSymbol->mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_SELECTED);
    if (mSymbolList.empty())
        return false;
    const float distance = float(params->mAbstandErde);
    const double h = GlobalWindowHeight();
    for (auto it = mSymbolList.rbegin(); it != mSymbolList.rend(); ++it) {
        CG3D_SymbolEntry &e = **it;
        bool hit = false;
        if (e.mFlags & CG3D_SymbolEntry::FLAG_3D) {
            // A clear FLAG_VERTS means mVerts is out of date or was never computed, so the entry
            // cannot be hit until Draw3D has run.
            hit = (e.mFlags & CG3D_SymbolEntry::FLAG_VERTS) && RectClicked(params, e.mVerts, x, y);
        } else if (e.Visible2D(distance) && (e.mFlags & CG3D_SymbolEntry::FLAG_ON_SCREEN)) {
            // The rectangle's `top` field is its lower edge.
            const double up = h - y;
            // In a window 800 high, y = 100 from the top is up = 700.
            hit = e.mRect2D.left <= x && x <= e.mRect2D.right && e.mRect2D.top <= up && up <= e.mRect2D.bottom;
        }
        if (hit) {
            // `select` decides only about the flag, and so the drawn frame; both pointers are set
            // either way.
            if (select)
                e.mFlags |= CG3D_SymbolEntry::FLAG_SELECTED;
            mSelectedSymbol = &e;
            mClickedSymbol = &e;
            return true;
        }
    }
    return false;
}

bool CG3D_SymbolTable::RectClicked(const SRavaveParams *params, const CVector3<double> *corners, int x, int y) const
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    viewport[3] -= int(GlobalPanelHeight());
    // Started the wrong way round: if no corner can be projected, minX stays above every x and the
    // test fails.
    double minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (int i = 0; i < 4; ++i) {
        double wx = 0.0, wy = 0.0, wz = 0.0;
        if (gluProject(corners[i].x, corners[i].y, corners[i].z, params->mModelview, params->mProjection, viewport,
                       &wx, &wy, &wz)
            != GL_TRUE)
            continue;
        minX = std::min(minX, wx);
        maxX = std::max(maxX, wx);
        minY = std::min(minY, wy);
        maxY = std::max(maxY, wy);
    }
    // The box is upright, so for a rotated patch it also takes in points beside the picture, near
    // the box corners.
    return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

bool CG3D_SymbolTable::GetSelectedRect(const SRavaveParams *params, CRectT<int> *rect) const
{
    if (!mSelectedSymbol)
        return false;
    const CG3D_SymbolEntry &e = *mSelectedSymbol;
    if (!(e.mFlags & CG3D_SymbolEntry::FLAG_3D)) {
        if (!(e.mFlags & CG3D_SymbolEntry::FLAG_ON_SCREEN))
            return false;
        rect->Set(int(e.mRect2D.left), int(e.mRect2D.top), int(e.mRect2D.right), int(e.mRect2D.bottom));
        return true;
    }
    // The box starts as the program always started it.
    CBoundingBox3D<double> box;
    box.mMin.Set(FLT_MAX, FLT_MAX, FLT_MAX);
    box.mMax.Set(-1000000.0, -1000000.0, -1000000.0);
    for (const CVector3<double> &v : e.mVerts)
        box.Add(v);
    CBoundingBox<int> window;
    params->ProjectBbox(&box, &window);
    rect->Set(window.mMinX, window.mMinY, window.mMaxX, window.mMaxY);
    return true;
}

// Orders each pair of edges before comparing: with left 40 and right 20, x = 30 counts as inside.
bool CG3D_SymbolTable::InsideSelectedRect(const SRavaveParams *params, int x, int y) const
{
    CRectT<int> rect;
    if (!GetSelectedRect(params, &rect))
        return false;
    // The box is left, bottom, right, top; a projection can give it either way round.
    return std::min(rect.left, rect.right) <= x && x <= std::max(rect.left, rect.right)
           && std::min(rect.top, rect.bottom) <= y && y <= std::max(rect.top, rect.bottom);
}
