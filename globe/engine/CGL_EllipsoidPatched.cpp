/*
 * Draws, picks and tests an ellipsoid patch by patch. Drawing calls SetupPatch to write the
 * patch's step counts and start angles into members, then passes these to the inherited CGL_Patch
 * routines. The step counts of the whole ellipsoid must therefore be set first, then the patch
 * counts. Patches are numbered row by row, and that number also selects the texture. For picking,
 * a patch is identified either by a colour or by a feedback token that indexes the shared list
 * mTestSegments.
 */
#include "CGL_EllipsoidPatched.h"

#include "CPixel24.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

CGL_EllipsoidPatched::STestSegments CGL_EllipsoidPatched::mTestSegments;

void CGL_EllipsoidPatched::ResetTestSegments()
{
    mTestSegments.mCounter = 0;
    mTestSegments.mSegments.clear();
}

// Recording into a display list goes through DrawDisplayList instead.
void CGL_EllipsoidPatched::MakeObject()
{
    GlobalShowError("***** virtual  CGL_EllipsoidPatched::MakeObject not defined");
    std::exit(1);
}

void CGL_EllipsoidPatched::SetPatches(int patchesX, int patchesY)
{
    mPatchesX = patchesX;
    mPatchesY = patchesY;
    // The finest tile levels have more patches than an int holds.
    mPatchCount = static_cast<long long>(patchesX) * patchesY;
    // Integer division drops any remainder, so the step counts should be multiples of the patch
    // counts: 64 steps over 8 patches give 8 each, but 100 steps over 8 give 12 and cover only 96.
    // A patch count of zero gives zero steps instead of a division by zero.
    mPsegS = patchesX > 0 ? mLongSteps / patchesX : 0;
    mPsegT = patchesY > 0 ? mLatSteps / patchesY : 0;
}

// Only the pointer is kept. The array must outlive its use here and hold patchesX * patchesY
// texture names, row by row.
void CGL_EllipsoidPatched::SetMultiTextures(const unsigned *textures, int patchesX, int patchesY)
{
    SetPatches(patchesX, patchesY);
    mTextures = textures;
}

// Multiplies the turn onto whatever mMatrix holds and reads the product back, so repeated calls
// add up. The angle equals one patch width when there are twice as many columns as rows: 8 x 4
// patches give 180 / 4 = 45 degrees, which is also 360 / 8.
void CGL_EllipsoidPatched::ApplyTurn()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(mMatrix);
    if (mPatchesY > 0)
        glRotated(180.0 / mPatchesY, 0.0, 1.0, 0.0);
    glGetDoublev(GL_MODELVIEW_MATRIX, mMatrix);
}

void CGL_EllipsoidPatched::InitRotation()
{
    // The division is repeated because the ellipsoid's step counts may have changed since the
    // patches were set.
    SetPatches(mPatchesX, mPatchesY);
    mPatchWidth = mLongSteps > 0 ? mPsegS * (2.0 * M_PI / mLongSteps) : 0.0;
    mPatchHeight = mLatSteps > 0 ? mPsegT * (M_PI / mLatSteps) : 0.0;
    ApplyTurn();
}

// Starting from the identity makes this repeatable, whereas each call of InitRotation turns
// mMatrix further. The push and pop only serve to read an identity matrix; ApplyTurn then loads
// its result over the caller's model-view matrix.
void CGL_EllipsoidPatched::Init()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glGetDoublev(GL_MODELVIEW_MATRIX, mMatrix);
    glPopMatrix();
    ApplyTurn();
}

void CGL_EllipsoidPatched::SetupPatch(int column, int row)
{
    mPsegS = mPatchesX > 0 ? mLongSteps / mPatchesX : 0;
    mPsegT = mPatchesY > 0 ? mLatSteps / mPatchesY : 0;
    // With 64 x 32 steps and 8 x 4 patches, each patch has 8 steps of 5.625 degrees both ways.
    // Column 2, row 1 then starts at 360 - 2 * 45 = 270 degrees and at -45 degrees. Converting
    // column and row to double first keeps the products from overflowing an int at fine tile
    // levels.
    mPatchLongStart = 2.0 * M_PI - double(column) * mPsegS * LongStepF();
    mPatchLatStart = -double(row) * mPsegT * LatStepF();
}

void CGL_EllipsoidPatched::DrawPatchVerticesOnly(int column, int row)
{
    SetupPatch(column, row);
    DrawPatchFeedback(mPatchLongStart, mPatchLatStart, LongStepF(), LatStepF(), mPsegS, mPsegT);
}

void CGL_EllipsoidPatched::DrawPatchTextured(int column, int row)
{
    SetupPatch(column, row);
    // Without a texture array, whatever texture is bound stays in use.
    if (mTextures)
        glBindTexture(GL_TEXTURE_2D, mTextures[row * mPatchesX + column]);
    DrawPatch(mPatchLongStart, mPatchLatStart, LongStepF(), LatStepF(), mPsegS, mPsegT, 0);
}

void CGL_EllipsoidPatched::DrawAllImmediate()
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    for (int r = 0; r < mPatchesY; ++r)
        for (int c = 0; c < mPatchesX; ++c)
            DrawPatchTextured(c, r);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void CGL_EllipsoidPatched::DrawAll()
{
    GlobalDebugT("PatchesX=", mPatchesX, TRACE_PATCH2D);
    GlobalDebugT("PatchesY=", mPatchesY, TRACE_PATCH2D);
    DrawAllImmediate();
}

// Nothing in this class clears mListCompiled, so the patches, radii and texture names of the first
// call stay in the list even when the members change later.
void CGL_EllipsoidPatched::DrawDisplayList()
{
    if (!mListCompiled) {
        GlobalDebugT("PatchesX=", mPatchesX, TRACE_PATCH2D);
        GlobalDebugT("PatchesY=", mPatchesY, TRACE_PATCH2D);
        if (mList == 0)
            mList = glGenLists(1);
        glNewList(mList, GL_COMPILE);
        DrawAllImmediate();
        glEndList();
        mListCompiled = true;
    }
    glCallList(mList);
}

void CGL_EllipsoidPatched::DrawSegments(int mode)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    if (mode == 0) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    int k = 0;
    for (int r = 0; r < mPatchesY; ++r) {
        for (int c = 0; c < mPatchesX; ++c, ++k) {
            const CSegment segment(c, r, -1, CSegment::kAnyType);
            if (mode == 1) {
                // The entry is appended at the index the counter holds, and the token goes out
                // before the patch's vertices so that the feedback values following it belong to
                // that entry. This works only while counter and list size are equal, which is why
                // ResetTestSegments clears both.
                mTestSegments.mSegments.push_back(segment);
                glPassThrough(float(mTestSegments.mCounter));
                ++mTestSegments.mCounter;
            } else if (mode == 0 && mTextures) {
                glBindTexture(GL_TEXTURE_2D, mTextures[k]);
            }
            DrawSingleSegment(segment, mode);
        }
    }
    // Mode 2 is included although it enabled none of this, so texturing and both arrays are off
    // after it too.
    if (mode == 0 || mode == 2) {
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void CGL_EllipsoidPatched::DrawSingleSegment(const CSegment &segment, int mode)
{
    SetupPatch(segment.mX, segment.mY);
    if (mode == 0 || mode == 2)
        DrawPatch(mPatchLongStart, mPatchLatStart, LongStepF(), LatStepF(), mPsegS, mPsegT, mode);
    else
        DrawPatchFeedback(mPatchLongStart, mPatchLatStart, LongStepF(), LatStepF(), mPsegS, mPsegT);
}

// Existing entries in the map stay unless a code coincides. Lighting, texturing and blending are
// left to the caller, as each can alter the colour that reaches the pixel.
void CGL_EllipsoidPatched::DrawColorCode(std::map<int, CSegment> &codes)
{
    int k = 0;
    for (int r = 0; r < mPatchesY; ++r) {
        for (int c = 0; c < mPatchesX; ++c, ++k) {
            // Patch 0 becomes 0x808080; patch 300 becomes 0x8081AC, that is red 0xAC, green 0x81
            // and blue 0x80.
            const int code = 0x808080 + k;
            CPixel24 colour;
            colour.Set(unsigned(code));
            glColor3ubv(&colour.r);
            codes[code] = CSegment(c, r, -1, CSegment::kAnyType);
            SetupPatch(c, r);
            DrawPatch(mPatchLongStart, mPatchLatStart, LongStepF(), LatStepF(), mPsegS, mPsegT, 2);
        }
    }
}

// Texturing is switched off and stays off on return. An empty list draws nothing, unlike a null
// one.
void CGL_EllipsoidPatched::DrawWithoutTexture(int glMode, const std::vector<CSegment> *segments)
{
    glDisable(GL_TEXTURE_2D);
    std::vector<CSegment> all;
    if (!segments) {
        for (int r = 0; r < mPatchesY; ++r)
            for (int c = 0; c < mPatchesX; ++c)
                all.emplace_back(c, r, -1, CSegment::kAnyType);
        segments = &all;
    }
    if (glMode == GL_SELECT) {
        int k = 0;
        for (const CSegment &segment : *segments) {
            CPixel24 colour;
            // The number counts positions in the given list, not patches of the grid, so a picked
            // colour has to be looked up in the same list.
            colour.Set(unsigned(1000 + k++));
            glColor3ubv(&colour.r);
            DrawPatchVerticesOnly(segment.mX, segment.mY);
        }
    } else if (glMode == GL_FEEDBACK) {
        for (const CSegment &segment : *segments) {
            mTestSegments.mSegments.push_back(segment);
            glPassThrough(float(mTestSegments.mCounter));
            ++mTestSegments.mCounter;
            DrawPatchVerticesOnly(segment.mX, segment.mY);
        }
    }
}

// Computes the same start angles as SetupPatch, but with double precision steps and without
// touching any member. It relies on mPsegS and mPsegT from an earlier SetPatches or SetupPatch.
void CGL_EllipsoidPatched::GetVerts(const CSegment &segment, std::vector<CVector3<double>> &out) const
{
    if (mLongSteps < 1 || mLatSteps < 1)
        return;
    const double dLambda = 2.0 * M_PI / mLongSteps;
    const double dPhi = M_PI / mLatSteps;
    const double a0 = 2.0 * M_PI - double(segment.mX) * mPsegS * dLambda;
    const double b0 = -double(segment.mY) * mPsegT * dPhi;
    CGL_Patch::GetVerts(a0, b0, dLambda, dPhi, mPsegS, mPsegT, out);
}

std::vector<float> CGL_EllipsoidPatched::GetVertexData(int patchIndex, int *count)
{
    if (mPatchesX < 1 || mLongSteps < 1 || mLatSteps < 1) {
        if (count)
            *count = 0;
        return {};
    }
    // With 8 columns, index 10 is column 2 of row 1. The call overwrites the current patch's start
    // angles.
    SetupPatch(patchIndex % mPatchesX, patchIndex / mPatchesX);
    return CGL_Patch::GetVertexData(float(mPatchLongStart), float(mPatchLatStart), LongStepF(), LatStepF(), mPsegS,
                                    mPsegT, count);
}

bool CGL_EllipsoidPatched::CheckVisible(const SRavaveParams *params, const CSegment &segment) const
{
    std::vector<CVector3<double>> vertices;
    GetVerts(segment, vertices);
    return params->InScreenRect(vertices);
}

// Results are added to what the vector already holds. An empty candidate list yields nothing,
// while a null one tests the whole grid.
void CGL_EllipsoidPatched::CheckVisible(const SRavaveParams *params, const std::vector<CSegment> *candidates,
                                        std::vector<CSegment> &visible) const
{
    if (candidates) {
        for (const CSegment &segment : *candidates)
            if (CheckVisible(params, segment))
                visible.push_back(segment);
        return;
    }
    for (int r = 0; r < mPatchesY; ++r) {
        for (int c = 0; c < mPatchesX; ++c) {
            const CSegment segment(c, r, 0, CSegment::kAnyType);
            if (CheckVisible(params, segment))
                visible.push_back(segment);
        }
    }
}
