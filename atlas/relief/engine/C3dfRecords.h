#pragma once

#include <string>

namespace NMap3D {

class C3dfFaceGroup;

// One texture of a model: its file name and GL texture; ordered by the name.
struct STextureElem
{
    std::string mName;
    unsigned mTexture = 0;
    bool operator<(const STextureElem &other) const { return mName < other.mName; }
};

// One material of a model: its texture (by file name and GL name), the three values of
// the file (the second is the opacity, 1 opaque) and four colours.
struct S3dfMaterial
{
    std::string mTextureFile;
    unsigned mTexture = 0;
    float mValues[3] = { 0, 1, 0 };
    float mColors[4][4] = { { 0, 0, 0, 1 }, { 0, 0, 0, 1 }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 } };

    float Opacity() const { return mValues[1]; }
};

// An entry of the draw list: a group and its material.
struct SSortGroup
{
    const S3dfMaterial *mMaterial = nullptr;
    C3dfFaceGroup *mGroup = nullptr;
};

} // namespace NMap3D
