/*
 * Draws a sphere as a grid of textured patches, numbered row by row from the north. SetPatches or
 * SetMultiTextures fixes the grid and CreateEllipsoid the steps; DrawPatch then turns a patch
 * number into start angles and hands them to the inherited grid builder. The start angles stay
 * behind for GetLongLati.
 */
#include <GL/glew.h> // before every other OpenGL header

#include "CGL_NGO_EllipsoidPatched.h"

#include <cmath>

CGL_NGO_EllipsoidPatched::~CGL_NGO_EllipsoidPatched()
{
    Delete();
}

void CGL_NGO_EllipsoidPatched::SetPatches(int patchesX, int patchesY)
{
    mPatchesX = patchesX;
    mPatchesY = patchesY;
    mPatchCount = patchesX * patchesY;
}

void CGL_NGO_EllipsoidPatched::SetMultiTextures(std::vector<unsigned> day, std::vector<unsigned> night, int patchesX,
                                                int patchesY)
{
    mDayTextures = std::move(day);
    mNightTextures = std::move(night);
    SetPatches(patchesX, patchesY);
}

void CGL_NGO_EllipsoidPatched::DrawPatch(int index)
{
    if (mPatchesX <= 0 || mPatchesY <= 0 || mLongSteps <= 0 || mLatSteps <= 0)
        return;
    glActiveTexture(GL_TEXTURE0);
    // An index beyond the list binds texture 0, so the patch does not show the picture bound for
    // the previous one.
    glBindTexture(GL_TEXTURE_2D, size_t(index) < mDayTextures.size() ? mDayTextures[index] : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, size_t(index) < mNightTextures.size() ? mNightTextures[index] : 0);
    // With 8 x 4 patches and 64 x 32 steps, index 10 is row 1, column 2, has 8 x 8 steps and
    // starts at 270 and -45 degrees. Step counts must be multiples of the patch counts, as the
    // division drops any remainder.
    const int row = index / mPatchesX, column = index % mPatchesX;
    const int S = mLongSteps / mPatchesX, T = mLatSteps / mPatchesY;
    const float dLong = float(2 * M_PI) / float(mLongSteps);
    const float dLat = float(M_PI) / float(mLatSteps);
    mPatchLongStart = float(2 * M_PI) - float(column * S) * dLong;
    mPatchLatStart = -float(row * T) * dLat;
    MakePatchDrawElements(mPatchLongStart, mPatchLatStart, dLong, dLat, S, T);
}

void CGL_NGO_EllipsoidPatched::DrawMultiTextured()
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    for (int i = 0; i < mPatchCount; ++i)
        DrawPatch(i);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

// Leaves client state alone, so the caller must have enabled the vertex, normal and texture
// coordinate arrays.
void CGL_NGO_EllipsoidPatched::DrawSingleSegment(int patchIndex, float)
{
    DrawPatch(patchIndex);
}

void CGL_NGO_EllipsoidPatched::GetSegmentLongLati(int patchIndex, float *lon, float *lat, float *width,
                                                  float *height) const
{
    *width = 360.0f / float(mPatchesX);
    *height = 180.0f / float(mPatchesY);
    *lat = 90.0f - float(patchIndex / mPatchesX) * *height;
    *lon = float(patchIndex % mPatchesX) * *width - 180.0f;
}

void CGL_NGO_EllipsoidPatched::GetLongLati(int code, float *lon, float *lat) const
{
    // Code 403012 gives column 3, row 12; the angles count from the patch drawn last.
    const int local = code - 400000;
    const int column = local / 1000, row = local % 1000;
    constexpr float kDegrees = 57.29577951308232f;
    *lat = 90.0f + (mPatchLatStart - float(row) * mPickLatStep) * kDegrees;
    *lon = 180.0f - (float(column) * mPickLongStep + mPatchLongStart - float(mPickColumnOffset) * mPickLongStep)
        * kDegrees;
}

// Needs the current context, also when reached through the destructor.
void CGL_NGO_EllipsoidPatched::Delete()
{
    if (!mDayTextures.empty())
        glDeleteTextures(GLsizei(mDayTextures.size()), mDayTextures.data());
    if (!mNightTextures.empty())
        glDeleteTextures(GLsizei(mNightTextures.size()), mNightTextures.data());
    mDayTextures.clear();
    mNightTextures.clear();
}
