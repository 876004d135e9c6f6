#pragma once

#include "CGL_Ring.h"
#include "CGL_Texture.h"

// The atmosphere around the globe: a ring with its own picture, seen from behind (front
// faces are culled while it draws).
class CGL_Halo : public CGL_Ring
{
public:
    // Loads the picture with the default texture parameters.
    bool LoadTexture(const char *file);

    CGL_Texture mTexture;

protected:
    void MakeObject() override;
};
