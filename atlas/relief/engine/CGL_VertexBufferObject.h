#pragma once

#include "CVector2.h"
#include "CVector3.h"

#include <memory>

namespace NMap3D {

class CGL_Shader_2D;
class CGL_Shader_3D;

// What a vertex of a buffer carries.
enum EVertexFlags {
    VBO_FLAG_VERTEX = 1,
    VBO_FLAG_NORMAL = 2,
    VBO_FLAG_TEXCOORD = 4
};

// One interleaved vertex with position, normal and texture coordinate (32 bytes).
struct SVertexVNT
{
    CVector3<float> mVertex;
    CVector3<float> mNormal;
    CVector2<float> mTexCoord;
};
static_assert(sizeof(SVertexVNT) == 32, "an interleaved vertex is 32 bytes");

// Geometry of the 3D passes in one static vertex buffer with an optional 32-bit index:
// positions (12 bytes), normals (12) and texture coordinates (8) interleaved in that
// order as far as present. Uploaded once; drawn with the terrain or the text program.
class CGL_VertexBufferObject
{
public:
    CGL_VertexBufferObject() = default;
    ~CGL_VertexBufferObject();
    CGL_VertexBufferObject(const CGL_VertexBufferObject &) = delete;
    CGL_VertexBufferObject &operator=(const CGL_VertexBufferObject &) = delete;

    // The index array of `count` entries, to be filled before Create.
    unsigned *MakeIndex(int count);
    // Any array may be absent; flags without positions give an empty buffer.
    void Create(int count, const CVector3<float> *positions, const CVector3<float> *normals,
                const CVector2<float> *texcoords);
    // Ready interleaved records of 32 bytes with the given flags.
    template <class T>
    void Create(int count, const T *records, int flags)
    {
        static_assert(sizeof(T) == 32, "interleaved records are 32 bytes");
        Upload(records, count, 32);
        mVertCount = count;
        mVertStructSize = 32;
        mVertexFlags = flags;
    }

    static float *InterleaveVNT(int count, const CVector3<float> *positions, const CVector3<float> *normals,
                                const CVector2<float> *texcoords);
    static float *InterleaveVN(int count, const CVector3<float> *positions, const CVector3<float> *normals);
    static float *InterleaveVT(int count, const CVector3<float> *positions, const CVector2<float> *texcoords);

    // Draws the indexed buffer; without an index nothing is drawn.
    void Draw(const CGL_Shader_3D *shader) const;
    void Draw(const CGL_Shader_2D *shader) const;
    // Releases the GL buffers and the index; harmless when there are none.
    void Clear();

    unsigned mBufferNames[2] = { 0, 0 };
    unsigned mDrawMode = 0x0004; // GL_TRIANGLES
    int mVertCount = 0;
    int mIndexCount = 0;
    int mVertexFlags = 0;
    int mVertStructSize = 0;
    std::unique_ptr<unsigned[]> mIndex;

private:
    void Upload(const void *data, int count, int stride);
    void FinishDraw(int first, int second, int third) const;
};

} // namespace NMap3D
