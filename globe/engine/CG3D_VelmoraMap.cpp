/*
 * Draws a set of document patches as one translucent, lit and textured layer. Patches are
 * collected first; each draw then recomputes their joint box, picks the depth mode from its extent
 * and gives all patches one shared alpha. The patches belong to the map, which deletes them when
 * cleared or destroyed.
 */
#include "CG3D_VelmoraMap.h"

#include "CGL_DocumentPatch.h"
#include "NColors.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

CG3D_VelmoraMap::~CG3D_VelmoraMap()
{
    Clear();
}

void CG3D_VelmoraMap::Clear()
{
    for (CGL_DocumentPatch *patch : mPatches)
        delete patch;
    mPatches.clear();
    mBoxValid = false;
}

void CG3D_VelmoraMap::SetTransparency(float transparency)
{
    mTransparency = std::clamp(transparency, 0.0f, 1.0f);
}

// Takes ownership: the patch must come from new, be added only once and not be deleted by the
// caller, since Clear deletes each stored pointer.
void CG3D_VelmoraMap::AddPatch(CGL_DocumentPatch *patch)
{
    mPatches.push_back(patch);
    mBoxValid = false;
}

void CG3D_VelmoraMap::GetLatLonBox()
{
    if (mPatches.empty())
        return;
    mBox = mPatches.front()->mBox;
    for (size_t i = 1; i < mPatches.size(); ++i) {
        const SLatLonBox &b = mPatches[i]->mBox;
        // Both of a patch's north and south values take part in either bound, so a box
        // given south-first still widens the union.
        const double lowest = std::min({mBox.mNorth, mBox.mSouth, b.mNorth, b.mSouth});
        const double highest = std::max({mBox.mNorth, mBox.mSouth, b.mNorth, b.mSouth});
        const double west = std::min({mBox.mEast, mBox.mWest, b.mEast, b.mWest});
        const double east = std::max({mBox.mEast, mBox.mWest, b.mEast, b.mWest});
        mBox.mNorth = lowest;
        mBox.mSouth = highest;
        mBox.mWest = west;
        mBox.mEast = east;
    }
    mBoxValid = true;
}

void CG3D_VelmoraMap::Draw()
{
    // Written as a negated comparison so that a NaN transparency also skips drawing.
    if (mPatches.empty() || !(mTransparency > 0.0f))
        return;
    // Depth left by earlier drawing would otherwise hide patches lying behind it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GetLatLonBox();
    // Spans are in radians and both must be exceeded: 100 by 200 degrees turns the depth test off,
    // 100 by 170 keeps it on.
    if (std::abs(mBox.mNorth - mBox.mSouth) > M_PI / 2 && std::abs(mBox.mEast - mBox.mWest) > M_PI)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    // With lighting on, the material's diffuse alpha becomes the fragment alpha used for blending:
    // 0.5 times a phase factor of 0.5 gives 0.25.
    const float diffuse[4] = {1.0f, 1.0f, 1.0f, mTransparency * mPhaseFactor};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    for (const CGL_DocumentPatch *patch : mPatches) {
        glPushMatrix();
        patch->Draw();
        glPopMatrix();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Replaces the layer's diffuse material so its alpha does not carry over into later lit
    // drawing.
    glMaterialfv(GL_FRONT, GL_DIFFUSE, NColors::Weiss);
}
