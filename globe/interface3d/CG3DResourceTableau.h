#pragma once

#include "CG3DResource.h"
#include "CGL_Texture.h"

#include <string>

// A picture texture that images cut their rectangles from (FILES: picture, optional alpha
// picture, loaded at once with nearest or linear filtering, or later).
class CG3DResourceTableau : public CG3DResource, public CGL_Texture
{
public:
    CG3DResourceTableau() { mType = ERES_TABLEAU; }

    // Loads the description's picture (and its alpha picture): clamped, no mipmaps, nearest
    // or linear filtering. The tableau counts as loaded whatever loading said.
    bool Load();
    // Loads another picture; the description's file names stay.
    bool Load(const std::string &file);
    // Deletes the texture when this tableau loaded it.
    void Unload();

    std::string mFile;
    std::string mFile2;
    bool mHasSecondFile = false;
    bool mLinear = false;
    bool mLoaded = false;

private:
    STextureParams Params() const;
};
