/*
 * Draws a sphere with the inherited GLU quadric, either in a material colour or with a texture
 * that may carry transparency. The Create methods set the quadric's parameters, the size,
 * mTextured and mAlpha, and MakeObject reads them while Init records the display list. Later
 * changes therefore show only after a new recording.
 */
#include "CGL_Sphere.h"

#include <GL/gl.h>

#include <algorithm>

void CGL_Sphere::SetGeometry(float radius, int slices, int stacks)
{
    mRadius = radius;
    mSlices = slices;
    mStacks = stacks;
}

void CGL_Sphere::CreateSphere(float radius, int slices, int stacks, const float *rgba)
{
    SetParams(GLU_OUTSIDE, GLU_FILL, GLU_SMOOTH, false);
    SetGeometry(radius, slices, stacks);
    // A null colour keeps the colours set before, white at first.
    if (rgba) {
        std::copy(rgba, rgba + 4, mColor);
        std::copy(rgba, rgba + 4, mColor2);
    }
    mTextured = false;
}

bool CGL_Sphere::LoadTexture(const char *colourFile, const char *alphaFile, const STextureParams *params)
{
    if (alphaFile) {
        mAlpha = true;
        const int loaded = mTexture.LoadTexture(colourFile, alphaFile, params);
        // Result 2 means that the alpha picture is zero everywhere; nothing was uploaded then, yet
        // it counts as loaded.
        return loaded == 1 || loaded == 2;
    }
    mAlpha = false;
    return mTexture.LoadTexture(colourFile, params);
}

bool CGL_Sphere::CreateTexturedSphere(float radius, int slices, int stacks, const char *colourFile,
                                      const char *alphaFile)
{
    SetParams(GLU_OUTSIDE, GLU_FILL, GLU_SMOOTH, true);
    STextureParams params{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, STextureParams::FLAG_MIRROR, 0};
    const bool loaded = LoadTexture(colourFile, alphaFile, &params);
    SetGeometry(radius, slices, stacks);
    // Set even when loading failed, so the caller has to look at the result.
    mTextured = true;
    return loaded;
}

bool CGL_Sphere::CreateTexturedInsideSphere(float radius, int slices, int stacks, const char *colourFile,
                                            const char *alphaFile)
{
    SetParams(GLU_INSIDE, GLU_FILL, GLU_SMOOTH, true);
    const bool loaded = LoadTexture(colourFile, alphaFile, nullptr);
    SetGeometry(radius, slices, stacks);
    mTextured = true;
    return loaded;
}

void CGL_Sphere::MakeObject()
{
    if (!mTextured) {
        glMaterialfv(GL_FRONT, GL_DIFFUSE, mColor);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, mColor2);
        gluSphere(mQuadric, mRadius, mSlices, mStacks);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    if (mAlpha) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The texture's name is recorded as a number. A load that changes the name needs a new
    // recording; one that reuses it does not.
    glBindTexture(GL_TEXTURE_2D, mTexture.mTexId);
    gluSphere(mQuadric, mRadius, mSlices, mStacks);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Recorded as well, so that replaying the list leaves texturing and blending off for the next
    // object.
    glDisable(GL_TEXTURE_2D);
    if (mAlpha)
        glDisable(GL_BLEND);
}
