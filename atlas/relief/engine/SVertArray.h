#pragma once

#include "CVector2.h"
#include "CVector3.h"

#include <memory>

namespace NMap3D {

// A list of quads (walls, bottom plate, water plane): four vertices a quad, with normals
// and optionally texture coordinates. The caller sizes the arrays before adding.
struct SVertArray
{
    unsigned mCount = 0;
    unsigned mVindex = 0;
    unsigned mNindex = 0;
    unsigned mTindex = 0;
    std::unique_ptr<CVector3<float>[]> mVerts;
    std::unique_ptr<CVector3<float>[]> mNorms;
    std::unique_ptr<CVector2<float>[]> mTexts;

    // mCount becomes n only while it is still 0.
    void MakeVerts(unsigned n)
    {
        if (mCount == 0)
            mCount = n;
        mVerts.reset(new CVector3<float>[n]());
        mVindex = 0;
    }
    void MakeNorms(unsigned n)
    {
        mNorms.reset(new CVector3<float>[n]());
        mNindex = 0;
    }
    void MakeTexts(unsigned n)
    {
        mTexts.reset(new CVector2<float>[n]);
        mTindex = 0;
    }
    void AddVert(const CVector3<float> &v) { mVerts[mVindex++] = v; }
    void AddNorm(const CVector3<float> &v) { mNorms[mNindex++] = v; }
    void AddText(const CVector2<float> &t) { mTexts[mTindex++] = t; }
};

} // namespace NMap3D
