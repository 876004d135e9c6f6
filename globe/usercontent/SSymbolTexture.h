#pragma once

#include "CDataRect.h"
#include "CGL_Texture.h"

#include <memory>
#include <string>

// One picture sheet of symbols. Listing it reads only the size in its file's header: the
// catalogue is read at every start, and most runs show none of its symbols. The picture is
// decoded at the first draw of one of its symbols or the first icon asked of it, and then
// kept for the dialogs' icons with red and blue swapped (the byte order of a 32-bit ARGB
// picture).
struct SSymbolTexture {
    SSymbolTexture() = default;
    ~SSymbolTexture();
    SSymbolTexture(const SSymbolTexture &) = delete;
    SSymbolTexture &operator=(const SSymbolTexture &) = delete;

    // The sheet of a PNG file, sized by its header; null when the file has no PNG header.
    static std::unique_ptr<SSymbolTexture> Load(const std::string &path, unsigned index);

    // The sheet's texture, made on the first call from the picture (needs a current OpenGL
    // context); 0 when the picture cannot be decoded or OpenGL did not take it.
    unsigned TextureId();
    // The kept picture, red and blue swapped, decoded on first use; null when the file
    // cannot be decoded.
    const CDataRect *Picture();
    // Frees the kept picture; a later use decodes the file again.
    void ReleasePicture();

    // Its size is the picture's from the start, whether or not the texture exists yet: the
    // symbols' rectangles are shares of it.
    CGL_Texture mTex;
    unsigned mIndex = 0;

private:
    // Decodes the file into mPicture in the file's byte order; false when it cannot.
    bool Decode();

    std::string mPath;
    std::unique_ptr<CDataRect> mPicture;
    bool mSwapped = false; // mPicture holds red and blue swapped
    bool mTextureTried = false;
};
