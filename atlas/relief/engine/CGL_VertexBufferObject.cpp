/*
 * Packs vertex arrays into interleaved records, uploads them with an optional index, and draws
 * them with either program. The order is MakeIndex, filling the index, Create, then Draw, because
 * Upload sends the index together with the vertices. The flags and stride set by Create tell Draw
 * which attributes to enable and where they start. Both Draw methods end in FinishDraw, which
 * undoes the attribute and buffer bindings but leaves the culling and depth settings changed.
 */
#include "CGL_VertexBufferObject.h"

#include "CGL_Shader_2D.h"
#include "CGL_Shader_3D.h"
#include "NGLerror.h"
#include "NGlobalLog.h"

#include <GL/glew.h>

#include <cstring>

namespace NMap3D {

using NGLerror::checkGlError;

namespace {

// GL takes a byte offset into the bound buffer in the form of a pointer; the result must not be
// dereferenced.
const void *At(int offset)
{
    return reinterpret_cast<const void *>(std::size_t(offset));
}

// Size counts floats, while stride and offset count bytes. The vertex buffer must be bound
// already, since glVertexAttribPointer records the current array buffer.
void EnableAttribute(int location, int size, bool normalize, int stride, int offset, const char *enableText,
                     const char *pointerText)
{
    glEnableVertexAttribArray(GLuint(location));
    checkGlError(enableText);
    glVertexAttribPointer(GLuint(location), size, GL_FLOAT, normalize ? GL_TRUE : GL_FALSE, stride, At(offset));
    checkGlError(pointerText);
}

} // namespace

CGL_VertexBufferObject::~CGL_VertexBufferObject()
{
    // Deleting buffers needs a current GL context, so an object that has uploaded data must be
    // destroyed while the context still exists.
    Clear();
}

unsigned *CGL_VertexBufferObject::MakeIndex(int count)
{
    mIndexCount = count > 0 ? count : 0;
    // The object keeps ownership and any earlier index is freed, so older pointers become invalid.
    // The entries start uninitialised. A negative count is treated as 0, which still leaves a
    // non-null array, and Draw then takes the indexed path with nothing to draw.
    mIndex.reset(new unsigned[std::size_t(mIndexCount) + 1]);
    return mIndex.get();
}

namespace {

// Positions, then normals and texture coordinates where given, one record per vertex.
float *Interleave(int count, const CVector3<float> *positions, const CVector3<float> *normals,
                  const CVector2<float> *texcoords)
{
    // Counted in floats, not bytes: 3 + 3 + 2 = 8 floats for a full record, which is the 32 bytes
    // set in Create. A change to the layout has to be made in both places and in the offsets used
    // by Draw.
    const std::size_t stride = 3 + (normals ? 3 : 0) + (texcoords ? 2 : 0);
    // The extra element keeps the size above zero. Five vertices with positions and texture
    // coordinates take 5 * 5 + 1 = 26 floats.
    float *out = new float[std::size_t(count > 0 ? count : 0) * stride + 1];
    for (int i = 0; i < count; ++i) {
        float *v = out + std::size_t(i) * stride;
        *v++ = positions[i].x;
        *v++ = positions[i].y;
        *v++ = positions[i].z;
        if (normals) {
            *v++ = normals[i].x;
            *v++ = normals[i].y;
            *v++ = normals[i].z;
        }
        if (texcoords) {
            *v++ = texcoords[i].x;
            *v++ = texcoords[i].y;
        }
    }
    return out;
}

} // namespace

// The caller owns the returned array and must release it with delete[]; Create does so by holding
// it in a unique_ptr.
float *CGL_VertexBufferObject::InterleaveVNT(int count, const CVector3<float> *positions,
                                             const CVector3<float> *normals, const CVector2<float> *texcoords)
{
    return Interleave(count, positions, normals, texcoords);
}

float *CGL_VertexBufferObject::InterleaveVN(int count, const CVector3<float> *positions,
                                            const CVector3<float> *normals)
{
    return Interleave(count, positions, normals, nullptr);
}

float *CGL_VertexBufferObject::InterleaveVT(int count, const CVector3<float> *positions,
                                            const CVector2<float> *texcoords)
{
    return Interleave(count, positions, nullptr, texcoords);
}

void CGL_VertexBufferObject::Create(int count, const CVector3<float> *positions, const CVector3<float> *normals,
                                    const CVector2<float> *texcoords)
{
    // The combination of flags selects the layout below. Positions with texture coordinates give 1
    // | 4 = 5 and a stride of 12 + 8 = 20 bytes.
    mVertexFlags = (positions ? VBO_FLAG_VERTEX : 0) | (normals ? VBO_FLAG_NORMAL : 0)
        | (texcoords ? VBO_FLAG_TEXCOORD : 0);
    std::unique_ptr<float[]> interleaved;
    const void *data = nullptr;
    switch (mVertexFlags) {
    case VBO_FLAG_VERTEX:
        // Positions alone go up straight from the caller's array.
        data = positions;
        mVertStructSize = 12;
        break;
    case VBO_FLAG_VERTEX | VBO_FLAG_NORMAL:
        interleaved.reset(InterleaveVN(count, positions, normals));
        mVertStructSize = 24;
        break;
    case VBO_FLAG_VERTEX | VBO_FLAG_TEXCOORD:
        interleaved.reset(InterleaveVT(count, positions, texcoords));
        mVertStructSize = 20;
        break;
    case VBO_FLAG_VERTEX | VBO_FLAG_NORMAL | VBO_FLAG_TEXCOORD:
        interleaved.reset(InterleaveVNT(count, positions, normals, texcoords));
        mVertStructSize = 32;
        break;
    // Without positions data stays null, and Upload is then given a count of 0.
    default:
        break;
    }
    // The packed copy lives until the end of this method, which is long enough because
    // glBufferData copies the data during Upload.
    if (interleaved)
        data = interleaved.get();
    mVertCount = count;
    gdstr << "VertCount=" << count << " mVertexFlags=" << mVertexFlags << " mVertStructSize=" << mVertStructSize;
    gdlog();
    Upload(data, data ? count : 0, mVertStructSize);
}

void CGL_VertexBufferObject::Upload(const void *data, int count, int stride)
{
    NGLerror::InitEntryPoints();
    glGenBuffers(2, mBufferNames);
    glBindBuffer(GL_ARRAY_BUFFER, mBufferNames[0]);
    // Widening the count before multiplying keeps a large buffer from overflowing int.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count) * stride, data, GL_STATIC_DRAW);
    // Both names are generated in any case, but the second buffer gets storage only when an index
    // exists. The array in mIndex must be kept after the upload, because Draw tests it to decide
    // whether to draw by index.
    if (mIndex) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBufferNames[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mIndexCount) * 4, mIndex.get(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CGL_VertexBufferObject::Draw(const CGL_Shader_3D *shader) const
{
    glBindBuffer(GL_ARRAY_BUFFER, mBufferNames[0]);
    checkGlError("CGL_VertexBufferObject - glBindBuffer");
    // Advances past each attribute that is present. With all three, they start at bytes 0, 12 and
    // 24; without normals, the texture coordinates start at 12.
    int offset = 0;
    if (mVertexFlags & VBO_FLAG_VERTEX) {
        EnableAttribute(shader->mAttribVertex, 3, false, mVertStructSize, offset,
                        "CGL_VertexBufferObject - glEnableVertexAttribArray - VBO_FLAG_VERTEX",
                        "CGL_VertexBufferObject - glVertexAttribPointer - VBO_FLAG_VERTEX");
        offset = 12;
    }
    if (mVertexFlags & VBO_FLAG_NORMAL) {
        // The normalize flag affects only integer data, so these float normals reach the shader
        // with the length they were stored with.
        EnableAttribute(shader->mAttribNormal, 3, true, mVertStructSize, offset,
                        "CGL_VertexBufferObject - glEnableVertexAttribArray - VBO_FLAG_NORMAL",
                        "CGL_VertexBufferObject - glVertexAttribPointer - VBO_FLAG_NORMAL");
        offset += 12;
    }
    if (mVertexFlags & VBO_FLAG_TEXCOORD)
        EnableAttribute(shader->mAttribTextureCoord, 2, false, mVertStructSize, offset,
                        "CGL_VertexBufferObject - glEnableVertexAttribArray- VBO_FLAG_TEXCOORD",
                        "CGL_VertexBufferObject - glVertexAttribPointer - VBO_FLAG_TEXCOORD");
    glEnable(GL_CULL_FACE);
    checkGlError("CGL_VertexBufferObject - glEnable(GL_CULL_FACE)");
    glEnable(GL_DEPTH_TEST);
    checkGlError("CGL_VertexBufferObject - glEnable(GL_DEPTH_TEST)");
    // Triangles whose back faces the viewer are dropped, so the winding order of the index
    // matters; GL takes counter-clockwise as the front unless told otherwise.
    glCullFace(GL_BACK);
    checkGlError("CGL_VertexBufferObject - glCullFace(GL_BACK);");
    shader->SetRenderMode();
    if (mIndex) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBufferNames[1]);
        // The null pointer is offset 0 in the bound element buffer, not the array in mIndex.
        glDrawElements(mDrawMode, mIndexCount, GL_UNSIGNED_INT, nullptr);
        checkGlError("CGL_VertexBufferObject - glDrawElements");
    } else {
        checkGlError("CGL_VertexBufferObject - glDrawArrays");
    }
    FinishDraw(shader->mAttribVertex, shader->mAttribNormal, shader->mAttribTextureCoord);
}

void CGL_VertexBufferObject::Draw(const CGL_Shader_2D *shader) const
{
    glBindBuffer(GL_ARRAY_BUFFER, mBufferNames[0]);
    checkGlError("CGL_VertexBufferObject - glBindBuffer");
    int offset = 0;
    if (mVertexFlags & VBO_FLAG_VERTEX) {
        EnableAttribute(shader->mAttribVertex, 2, false, mVertStructSize, offset,
                        "CGL_VertexBufferObject - glEnableVertexAttribArray - VBO_FLAG_VERTEX",
                        "CGL_VertexBufferObject - glVertexAttribPointer - VBO_FLAG_VERTEX");
        offset = 8;
    }
    if (mVertexFlags & VBO_FLAG_TEXCOORD)
        EnableAttribute(shader->mAttribTextureCoord, 2, false, mVertStructSize, offset,
                        "CGL_VertexBufferObject - glEnableVertexAttribArray- VBO_FLAG_TEXCOORD",
                        "CGL_VertexBufferObject - glVertexAttribPointer - VBO_FLAG_TEXCOORD");
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The overlay is drawn whatever depth is already stored. The test stays off afterwards; the 3D
    // Draw switches it on again for itself.
    glDisable(GL_DEPTH_TEST);
    if (mIndex) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBufferNames[1]);
        glDrawElements(mDrawMode, mIndexCount, GL_UNSIGNED_INT, nullptr);
        checkGlError("CGL_VertexBufferObject - glDrawElements");
    } else if (mDrawMode == GL_TRIANGLE_FAN) {
        // Each group of four vertices is its own fan, as a single call would join all quads into
        // one. Eight vertices give fans starting at 0 and 4; with ten, the last two are left out.
        for (int fan = 0; fan < mVertCount / 4; ++fan)
            glDrawArrays(GL_TRIANGLE_FAN, fan * 4, 4);
    } else {
        glDrawArrays(mDrawMode, 0, mVertCount);
        checkGlError("CGL_VertexBufferObject - glDrawArrays");
    }
    // There is no normal attribute in the 2D program, so -1 fills the third place and is skipped.
    FinishDraw(shader->mAttribVertex, shader->mAttribTextureCoord, -1);
}

void CGL_VertexBufferObject::FinishDraw(int first, int second, int third) const
{
    for (int location : { first, second, third })
        if (location >= 0)
            glDisableVertexAttribArray(GLuint(location));
    // Blending is switched off after every draw, so a caller that needs it must enable it again
    // before each one.
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CGL_VertexBufferObject::Clear()
{
    // GL does not hand out 0 as a buffer name, so 0 marks an object with nothing uploaded.
    if (mBufferNames[0] == 0)
        return;
    glDeleteBuffers(2, mBufferNames);
    // Zeroing the names lets a second Clear, or the destructor after it, return at once.
    mBufferNames[0] = mBufferNames[1] = 0;
    mVertCount = 0;
    mIndex.reset();
    mIndexCount = 0;
}

} // namespace NMap3D
