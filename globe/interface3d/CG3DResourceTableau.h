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
    // Load with the pictures decoded when the texture is first asked for (TexId): the size
    // comes from the picture's header now, so images can place their rectangles, but a
    // tableau no face draws costs no decoding. A picture that is no PNG loads at once.
    bool LoadOnUse();
    // The texture, made from the pictures LoadOnUse left for the first use.
    unsigned TexId() const;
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
    // Loads the pictures LoadOnUse left for the first use.
    void LoadPicturesOnUse();

    bool mPicturesOnUse = false;
};
