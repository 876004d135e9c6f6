/*
 * Turns one record of a model file into triangles in an OpenGL vertex buffer and draws them.
 * ReadGroup checks the record, reads its separate arrays and passes them through InterleaveData to
 * CreateVBO, which frees the last copy in main memory. Drawing then relies on the buffer, the
 * vertex size, the flags and the material index checked while reading. Reading, drawing and
 * clearing a filled group need a current GL context.
 */
#include "C3dfFaceGroup.h"

#include "CGL_Shader_3D.h"
#include "NGLerror.h"
#include "NGlobalLog.h"

#include <GL/glew.h>

#include <cstring>

namespace NMap3D {

namespace {

constexpr int kNameBytes = 32;

bool ReadFloats(CFileIOMem *file, std::unique_ptr<float[]> *target, int64_t count)
{
    // Comparing in 64 bits before allocating keeps a huge count in the file from causing a huge
    // allocation.
    if (count * 4 > file->BytesLeft())
        return false;
    target->reset(new float[std::size_t(count > 0 ? count : 1)]);
    return file->ReadBytes(target->get(), int(count * 4));
}

} // namespace

C3dfFaceGroup::~C3dfFaceGroup()
{
    Clear();
}

bool C3dfFaceGroup::ReadGroup(CFileIOMem *file, unsigned materialCount)
{
    char ident[4] = {};
    if (!file->ReadBytes(ident, 4) || std::memcmp(ident, "fgrp", 4) != 0) {
        gdstr << " C3dfReader::ReadGroup fgrp IDENT-ERROR";
        gderr();
        return false;
    }
    char name[kNameBytes];
    uint32_t fields[3] = {};
    if (!file->ReadBytes(name, kNameBytes) || !file->ReadBytes(fields, 12))
        return false;
    // A name must end within its field.
    if (std::memchr(name, 0, kNameBytes) == nullptr)
        return false;
    mName = name;
    // The shown bit is set whatever the file holds, so a group just read is visible until
    // SwitchEnabled flips it.
    mFlags = fields[0] | kShown;
    mMatIndex = fields[1];
    mFaceCount = fields[2];
    // DrawGroupInterleaved indexes the material array without a check, so a bad index has to be
    // refused here.
    if (!(mFlags & kNormals) || mMatIndex >= materialCount)
        return false;
    // A corner takes 12 bytes each for position and normal, and 8 for texture coordinates. Two
    // textured faces have 6 corners and need 6 * 32 = 192 bytes, or 144 without texture. In 64
    // bits no face count can overflow the product.
    const int64_t corners = int64_t(mFaceCount) * 3;
    const int64_t needed = corners * (12 + 12 + ((mFlags & kTexCoords) ? 8 : 0));
    if (needed > file->BytesLeft())
        return false;
    if (!ReadFloats(file, &mPositions, corners * 3))
        return false;
    // The file keeps texture coordinates between positions and normals, although the vertex layout
    // puts them last, so these reads must stay in this order.
    if ((mFlags & kTexCoords) && !ReadFloats(file, &mTexCoords, corners * 2))
        return false;
    if (!ReadFloats(file, &mNormals, corners * 3))
        return false;
    InterleaveData();
    return true;
}

void C3dfFaceGroup::InterleaveData()
{
    const bool textured = (mFlags & kTexCoords) != 0;
    const int floats = textured ? 8 : 6;
    const std::size_t corners = std::size_t(mFaceCount) * 3;
    mVertices.reset(new float[corners * std::size_t(floats) + 1]);
    for (std::size_t c = 0; c < corners; ++c) {
        float *v = mVertices.get() + c * std::size_t(floats);
        for (int k = 0; k < 3; ++k) {
            v[k] = mPositions[c * 3 + std::size_t(k)] * 0.5f;
            v[3 + k] = mNormals[c * 3 + std::size_t(k)];
        }
        if (textured) {
            v[6] = mTexCoords[c * 2];
            v[7] = mTexCoords[c * 2 + 1];
        }
    }
    mPositions.reset();
    mTexCoords.reset();
    mNormals.reset();
    // The stride in bytes is 32 with texture and 24 without. CreateVBO sizes the buffer with it,
    // so it must be set first.
    mVertexSize = floats * 4;
    CreateVBO();
    mInterleaved = true;
}

void C3dfFaceGroup::CreateVBO()
{
    NGLerror::InitEntryPoints();
    glGenBuffers(1, &mBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mFaceCount) * 3 * mVertexSize, mVertices.get(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mVertices.reset();
}

void C3dfFaceGroup::DrawGroup(const CGL_Shader_3D *shader, const S3dfMaterial *materials) const
{
    DrawGroupInterleaved(shader, materials);
}

void C3dfFaceGroup::DrawGroupInterleaved(const CGL_Shader_3D *shader, const S3dfMaterial *materials) const
{
    if (!mInterleaved)
        return;
    const S3dfMaterial &material = materials[mMatIndex];
    // With a buffer bound, GL takes the pointers as byte offsets, hence the null base. Without one
    // they are addresses in mVertices.
    const char *base = nullptr;
    if (mBuffer)
        glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    else
        base = reinterpret_cast<const char *>(mVertices.get());
    const GLuint position = GLuint(shader->mAttribVertex);
    const GLuint normal = GLuint(shader->mAttribNormal);
    const GLuint texcoord = GLuint(shader->mAttribTextureCoord);
    glEnableVertexAttribArray(position);
    glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, mVertexSize, base);
    glEnableVertexAttribArray(normal);
    glVertexAttribPointer(normal, 3, GL_FLOAT, GL_FALSE, mVertexSize, base + 12);
    if (mFlags & kTexCoords) {
        glEnableVertexAttribArray(texcoord);
        glVertexAttribPointer(texcoord, 2, GL_FLOAT, GL_FALSE, mVertexSize, base + 24);
        if (material.mTexture) {
            const_cast<CGL_Shader_3D *>(shader)->UseTexture(true);
            glBindTexture(GL_TEXTURE_2D, material.mTexture);
        }
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    // Blending needs both the flag and an opacity below 1. It is switched off after the draw so
    // that the next group starts without it.
    if ((mFlags & kTransparent) && material.Opacity() < 1) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(mFaceCount * 3));
    glDisableVertexAttribArray(position);
    glDisableVertexAttribArray(normal);
    glDisableVertexAttribArray(texcoord);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// An empty group makes no GL call here, so clearing twice does no harm. Resetting mInterleaved
// makes later draws return at once.
void C3dfFaceGroup::Clear()
{
    if (mBuffer)
        glDeleteBuffers(1, &mBuffer);
    mBuffer = 0;
    mPositions.reset();
    mTexCoords.reset();
    mNormals.reset();
    mVertices.reset();
    mInterleaved = false;
}

} // namespace NMap3D
