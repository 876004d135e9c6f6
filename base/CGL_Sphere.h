#pragma once

#include "CGL_GLU_Object.h"
#include "CGL_Texture.h"

// A GLU sphere, plain in one material colour or textured (optionally with transparency).
// Create* sets the parameters and loads the texture; Init then records the sphere and
// Draw shows it. Destroying the sphere releases its texture, quadric and display list, so
// the OpenGL context must be current then.
class CGL_Sphere : public CGL_GLU_Object
{
public:
    // A plain sphere whose front faces have the diffuse material `rgba`.
    void CreateSphere(float radius, int slices, int stacks, const float *rgba);
    // A sphere seen from outside with the picture of `colourFile` mirrored horizontally,
    // so that the map reads the right way round. With `alphaFile` its 8-bit picture is the
    // transparency and blending is on while the sphere is drawn; an alpha picture that is
    // black everywhere still counts as loaded. False when the texture cannot be loaded.
    bool CreateTexturedSphere(float radius, int slices, int stacks, const char *colourFile, const char *alphaFile);
    // The same for a sphere seen from inside, with the picture as it is.
    bool CreateTexturedInsideSphere(float radius, int slices, int stacks, const char *colourFile,
                                    const char *alphaFile);

    CGL_Texture mTexture;
    float mRadius = 0;
    int mSlices = 0;
    int mStacks = 0;
    float mColor[4] = {1, 1, 1, 1};
    float mColor2[4] = {1, 1, 1, 1};
    bool mTextured = false;
    bool mAlpha = false;

protected:
    void MakeObject() override;

private:
    bool LoadTexture(const char *colourFile, const char *alphaFile, const STextureParams *params);
    void SetGeometry(float radius, int slices, int stacks);
};
