#pragma once

#include "C3dfRecords.h"
#include "ReliefFileIO.h"

#include <memory>
#include <string>

namespace NMap3D {

class CGL_Shader_3D;

// One face group of a "3dfc" model: triangles with normals and optionally texture
// coordinates, interleaved (position x 0.5, normal, texture coordinate) into one static
// vertex buffer.
class C3dfFaceGroup
{
public:
    enum EFlags { kTexCoords = 1, kNormals = 2, kTransparent = 4, kShown = 8 };

    C3dfFaceGroup() = default;
    ~C3dfFaceGroup();
    C3dfFaceGroup(const C3dfFaceGroup &) = delete;
    C3dfFaceGroup &operator=(const C3dfFaceGroup &) = delete;

    // Reads one "fgrp" record and uploads it; false, and nothing kept, for a record that is
    // malformed, reaches past the data, lacks normals or names a material at or beyond
    // `materialCount`.
    bool ReadGroup(CFileIOMem *file, unsigned materialCount);
    void InterleaveData();
    void CreateVBO();
    void DrawGroup(const CGL_Shader_3D *shader, const S3dfMaterial *materials) const;
    void DrawGroupInterleaved(const CGL_Shader_3D *shader, const S3dfMaterial *materials) const;
    void SwitchEnabled() { mFlags ^= kShown; }
    bool Enabled() const { return (mFlags & kShown) != 0; }
    unsigned MatIndex() const { return mMatIndex; }
    void Clear();

    std::string mName;
    unsigned mFaceCount = 0;
    unsigned mMatIndex = 0;
    unsigned mFlags = kShown;
    std::unique_ptr<float[]> mPositions;
    std::unique_ptr<float[]> mTexCoords;
    std::unique_ptr<float[]> mNormals;
    bool mInterleaved = false;
    std::unique_ptr<float[]> mVertices;
    int mVertexSize = 0;
    unsigned mBuffer = 0;
};

} // namespace NMap3D
