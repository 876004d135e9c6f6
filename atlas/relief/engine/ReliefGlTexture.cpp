/*
 * Turns rasters and TGA pictures into GL textures and records their size and depth in mPicture.
 * CreateTexture works on a raster its caller owns, while the two TGA loaders decode, upload and
 * then free their own pixels; all of them go through UploadLevel0 and TakeRecord. They need a
 * current GL context. Each stores a freshly generated name in mTextureName, so DeleteTexture has
 * to come before an object is used for another picture.
 */
#include "ReliefGlTexture.h"

#include "NGLerror.h"
#include "NGlobalLog.h"
#include "ReliefGraflibTga.h"

#include <GL/glew.h>

namespace NMap3D {

using NGLerror::checkGlError;

namespace {

// Uploads level 0 with rows packed as they lie in memory, whatever their length.
void UploadLevel0(GLenum format, int width, int height, const unsigned char *pixels)
{
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // A 24-bit picture 5 pixels wide has rows of 15 bytes. With an alignment of 4, GL would step
    // 16 bytes per row, which shears the picture and reads beyond the buffer's end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// The texture keeps the picture's description; its pixels stay their owner's, but a palette
// the picture owns comes along (the reader that made it is gone after a load).
void TakeRecord(CDataRect *record, const CDataRectT<SReliefRules> &picture, bool withPixels)
{
    // The TGA loaders pass false because their pixels are freed right after the upload. With true,
    // the pointer is good only as long as the caller's raster lives.
    record->mData = withPixels ? picture.mData : nullptr;
    record->TakePaletteFrom(picture);
    record->mWidth = picture.mWidth;
    record->mHeight = picture.mHeight;
    record->mBits = picture.mBits;
}

} // namespace

CGL_Texture::~CGL_Texture()
{
    // Deletes the GL name, so the context must still be current when a loaded texture is
    // destroyed. The pixels are left alone, as mPicture does not own them.
    DeleteTexture();
    mPicture.DeletePalette();
}

void CGL_Texture::DeleteTexture()
{
    // Without a texture no GL call is made, so an object that never loaded anything can be
    // destroyed without a context. Resetting the name lets the method be called twice.
    if (mTextureName)
        glDeleteTextures(1, &mTextureName);
    mTextureName = 0;
}

bool CGL_Texture::CreateTexture(const CDataRect *picture)
{
    NGLerror::InitEntryPoints();
    checkGlError("CreateTexture START");
    glGenTextures(1, &mTextureName);
    checkGlError("glGenTextures");
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    checkGlError("glBindTexture");
    GLenum format;
    if (picture->mBits == 24) {
        format = GL_RGB;
    } else if (picture->mBits == 32) {
        format = GL_RGBA;
    } else {
        gdstr << "CGL_Texture::CreateTexture Bit format not supported:" << picture->mBits;
        gderr();
        // The name generated above stays in mTextureName for DeleteTexture or the destructor to
        // release, and mPicture is unchanged.
        return false;
    }
    // The limit may be queried only where the extension exists; the highest value the driver
    // reports is then used as it is.
    if (GLEW_EXT_texture_filter_anisotropic) {
        GLfloat aniso = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso);
        gdstr << "GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT:" << aniso;
        gdlog();
        checkGlError("glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso);");
    }
    glHint(GL_GENERATE_MIPMAP_HINT, GL_NICEST);
    checkGlError("glHint(GL_GENERATE_MIPMAP_HINT, GL_NICEST)");
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // This filter reads the smaller levels, so the texture is incomplete until the mipmaps are
    // generated below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    checkGlError("glTexParameteri - GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR");
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    checkGlError("glTexParameteri");
    UploadLevel0(format, picture->mWidth, picture->mHeight, picture->mData);
    checkGlError("glTexImage2D");
    // Has to follow the upload, as the levels are computed from level 0. Older drivers may offer
    // only the EXT entry point, and either pointer can be null.
    if (glGenerateMipmap)
        glGenerateMipmap(GL_TEXTURE_2D);
    else if (glGenerateMipmapEXT)
        glGenerateMipmapEXT(GL_TEXTURE_2D);
    checkGlError("glGenerateMipmap");
    TakeRecord(&mPicture, *picture, true);
    return true;
}

bool CGL_Texture::LoadTextureTgaMem(const unsigned char *data, int filter)
{
    gdstr << "CGL_Texture::LoadTextureTga START";
    gdlog();
    CGraflibTga tga;
    // The result is not needed: success is judged by mData further down.
    tga.ReadMem(data);
    gdstr << "ReadMem OK";
    gdlog();
    // The memory reader leaves blue first, while the GL_RGB and GL_RGBA uploads take red first.
    tga.SwapRedBlue();
    gdstr << "CGL_Texture Width=" << tga.mWidth << " Height=" << tga.mHeight << " Bits=" << tga.mBits;
    gdlog();
    bool result = false;
    if (tga.mData) {
        NGLerror::InitEntryPoints();
        glGenTextures(1, &mTextureName);
        glBindTexture(GL_TEXTURE_2D, mTextureName);
        if (tga.mBits == 24 || tga.mBits == 32) {
            // Only level 0 is uploaded, so `filter` must be GL_NEAREST or GL_LINEAR; a mipmap
            // filter would leave the texture incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            UploadLevel0(tga.mBits == 24 ? GL_RGB : GL_RGBA, tga.mWidth, tga.mHeight, tga.mData);
            TakeRecord(&mPicture, tga, false);
            result = true;
        }
    }
    // glTexImage2D has copied the pixels by the time it returns, so they can go whether or not the
    // upload took place.
    tga.DeleteData();
    gdstr << "CGL_Texture::LoadTextureTgaMem OK";
    gdlog();
    return result;
}

bool CGL_Texture::LoadTextureTga(const char *file)
{
    CGraflibTga tga;
    if (!tga.Read(file, nullptr) || !tga.mData) {
        tga.DeleteData();
        return false;
    }
    // The shared TGA reader already delivers red first, so the bytes go up as they are.
    tga.Yflip();
    NGLerror::InitEntryPoints();
    glGenTextures(1, &mTextureName);
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    bool result = true;
    if (tga.mBits == 32)
        UploadLevel0(GL_RGBA, tga.mWidth, tga.mHeight, tga.mData);
    else if (tga.mBits == 24)
        UploadLevel0(GL_RGB, tga.mWidth, tga.mHeight, tga.mData);
    else
        result = false;
    // With another depth nothing was uploaded, and mPicture keeps its earlier description.
    if (result)
        TakeRecord(&mPicture, tga, false);
    tga.DeleteData();
    return result;
}

} // namespace NMap3D
