/*
 * Wraps one GL array buffer holding 2D positions, alone or interleaved with texture coordinates.
 * CreateBuffer must run first, with a current GL context; each SetBufferData overload then binds
 * the buffer, replaces its contents and records the stride in mStructSize.
 */
#include "CGL_VertexBufferObject2D.h"

#include "NGLerror.h"

#include <GL/glew.h>

#include <memory>

namespace NMap3D {

CGL_VertexBufferObject2D::~CGL_VertexBufferObject2D()
{
    if (mBuffer)
        glDeleteBuffers(1, &mBuffer);
}

void CGL_VertexBufferObject2D::CreateBuffer()
{
    NGLerror::InitEntryPoints();
    glGenBuffers(1, &mBuffer);
}

void CGL_VertexBufferObject2D::BindBuffer() const
{
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
}

void CGL_VertexBufferObject2D::SetBufferData(int count, const CVector2<float> *positions)
{
    BindBuffer();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count) * 8, positions, GL_STATIC_DRAW);
    mStructSize = 8;
}

void CGL_VertexBufferObject2D::SetBufferData(int count, const CVector2<float> *positions,
                                             const CVector2<float> *texcoords)
{
    BindBuffer();
    std::unique_ptr<CVector2<float>[]> interleaved(InterleaveVT(count, positions, texcoords));
    // glBufferData copies the array, so the temporary may be freed on return.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count) * 16, interleaved.get(), GL_STATIC_DRAW);
    mStructSize = 16;
}

CVector2<float> *CGL_VertexBufferObject2D::InterleaveVT(int count, const CVector2<float> *positions,
                                                        const CVector2<float> *texcoords)
{
    // A count of 3 gives 7 elements, 6 of them filled; the caller owns the array.
    CVector2<float> *out = new CVector2<float>[std::size_t(count > 0 ? count : 0) * 2 + 1];
    for (int i = 0; i < count; ++i) {
        out[2 * i] = positions[i];
        out[2 * i + 1] = texcoords[i];
    }
    return out;
}

} // namespace NMap3D
