#pragma once

#include "CVector2.h"

namespace NMap3D {

// The small vertex buffer of the text program: 2D positions, optionally interleaved with
// texture coordinates (16 bytes a vertex).
class CGL_VertexBufferObject2D
{
public:
    CGL_VertexBufferObject2D() = default;
    ~CGL_VertexBufferObject2D();
    CGL_VertexBufferObject2D(const CGL_VertexBufferObject2D &) = delete;
    CGL_VertexBufferObject2D &operator=(const CGL_VertexBufferObject2D &) = delete;

    void CreateBuffer();
    void BindBuffer() const;
    void SetBufferData(int count, const CVector2<float> *positions);
    void SetBufferData(int count, const CVector2<float> *positions, const CVector2<float> *texcoords);
    // A new[] array of position and texture-coordinate pairs.
    static CVector2<float> *InterleaveVT(int count, const CVector2<float> *positions,
                                         const CVector2<float> *texcoords);
    int StructSize() const { return mStructSize; }
    static int Offset() { return 8; }

    unsigned mBuffer = 0;
    int mStructSize = 8;
};

} // namespace NMap3D
