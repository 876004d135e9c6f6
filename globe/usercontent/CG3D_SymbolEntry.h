#pragma once

#include "CRectT.h"
#include "CVector3.h"

#include <string>

class CG3D_Symbol;

// A symbol the user placed on the globe or a scene brought along.
class CG3D_SymbolEntry
{
public:
    enum EFlag : unsigned {
        FLAG_3D = 1,        // lies on the globe surface; clear: stands upright (2D)
        FLAG_VERTS = 2,     // the 3D corners are current
        FLAG_SELECTED = 4,
        FLAG_SZENE = 8,     // came from a scene
        FLAG_ON_SCREEN = 16 // the 2D symbol was drawn in the last frame
    };

    unsigned mNr = 0;
    unsigned mId = 0;
    CG3D_Symbol *mSymbol = nullptr;
    CVector3<double> mPos; // longitude, latitude (degrees), distance from the globe centre
    unsigned mFlags = 0;
    CVector3<double> mVerts[4];
    CRectT<double> mRect2D;
    double mScale = 1.0;
    double mRotation = 0.0;
    std::string mLink;
    std::string mTitel;
    std::string mText;
    float mMinDist = 0.0f;
    float mMaxDist = 0.0f;
    double mDepth = 0.0;
};
