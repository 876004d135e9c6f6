#pragma once

#include "CDataRect.h"
#include "CGL_Texture.h"

#include <memory>
#include <string>

// One picture sheet of symbols: its texture and the decoded picture, kept for the dialogs'
// icons with red and blue swapped (the byte order of a 32-bit ARGB picture).
struct SSymbolTexture {
    SSymbolTexture() = default;
    ~SSymbolTexture()
    {
        if (mTextureData)
            mTextureData->DeleteData();
    }
    SSymbolTexture(const SSymbolTexture &) = delete;
    SSymbolTexture &operator=(const SSymbolTexture &) = delete;

    // Reads a PNG sheet, uploads it (a failed upload still gives the record, sized by the
    // picture) and keeps the picture with red and blue swapped; null when it cannot be read.
    static std::unique_ptr<SSymbolTexture> Load(const std::string &path, unsigned index);

    CGL_Texture mTex;
    std::unique_ptr<CDataRect> mTextureData;
    unsigned mIndex = 0;
};
