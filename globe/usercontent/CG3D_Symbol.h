#pragma once

#include "CDataRect.h"
#include "CRectIndex.h"
#include "CRectT.h"
#include "ESymbolType.h"

#include <string>

struct SSymbolTexture;

// A stock symbol of the catalogue: a rectangle of a picture sheet with its id, kind and names.
class CG3D_Symbol
{
public:
    // mRect = r and mTexRect its share of mTexture's picture; mTexture must be set.
    void InitRects(const CRectIndex &r);
    // A new picture (the caller owns record and pixels) holding the pixels of mRect, from
    // the sheet's kept picture (decoded now if it is not yet); null when the sheet cannot be
    // decoded or the rectangle does not lie inside it.
    CDataRect *GetSymbolData() const;

    unsigned mId = 0;
    float mBaseScale = 1.0f;
    float mIconScale = 1.0f; // width factor of the icon in the symbol-properties dialog
    ESymbolType mType = ESYMBOLTYPE_DEFAULT;
    int mLinkType = 0;       // 1 web address, 2 material file on the globe server
    std::string mNames[2];   // German, English
    CRectIndex mRect;
    CRectT<float> mTexRect;  // uLeft, vTop, uRight, vBottom
    SSymbolTexture *mTexture = nullptr;
};
