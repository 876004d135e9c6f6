#pragma once

#include "CGL_NGO_Ellipsoid.h"

#include <vector>

// The night sphere cut into patches, each with a day texture on unit 0 and a night texture
// on unit 1. It owns the texture names it is given.
class CGL_NGO_EllipsoidPatched : public CGL_NGO_Ellipsoid
{
public:
    ~CGL_NGO_EllipsoidPatched();

    void SetPatches(int patchesX, int patchesY);
    void SetMultiTextures(std::vector<unsigned> day, std::vector<unsigned> night, int patchesX, int patchesY);
    void DrawMultiTextured();
    void DrawSingleSegment(int patchIndex, float unused = 0.0f);
    // West edge, north edge, width and height of a patch, degrees.
    void GetSegmentLongLati(int patchIndex, float *lon, float *lat, float *width, float *height) const;
    // Decodes a pick code 400000 + 1000 * column + row with the pick grid.
    void GetLongLati(int code, float *lon, float *lat) const;
    // Deletes the day and night textures.
    void Delete();

    std::vector<unsigned> mDayTextures;
    std::vector<unsigned> mNightTextures;
    int mPatchesX = 0;
    int mPatchesY = 0;
    int mPatchCount = 0;
    // The pick grid read by GetLongLati (nothing sets it).
    int mPickColumnOffset = 0;
    float mPickLongStep = 0.0f;
    float mPickLatStep = 0.0f;
    float mPatchLongStart = 0.0f;
    float mPatchLatStart = 0.0f;

private:
    void DrawPatch(int index);
};
