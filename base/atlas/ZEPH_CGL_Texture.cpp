/*
 * Creates OpenGL textures from pictures in memory, from PNG and JPEG files or from the frame
 * buffer. The file loaders pass their own codec to LoadWith, which decodes, uploads through
 * CreateTexture and frees the pixels again. The calls that touch OpenGL need a current context,
 * and the uploads leave GL_TEXTURE_2D enabled with the new texture bound.
 */
#include "ZEPH_CGL_Texture.h"

#include "CGL_FontTableau.h"

#include <GL/gl.h>
#include <GL/glext.h>

void DebugOpenGL(const char *) {}

template <class Base>
void ZEPH_CGL_TextureT<Base>::CreateTexture(int texture, const ZEPH_CDataRect *image, int wrap)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (!image)
        return;
    const GLenum format = image->mBits == 32 ? GL_RGBA : image->mBits == 24 ? GL_RGB : GL_ALPHA;
    // Rows are packed; a row length that is no multiple of 4 must not be read padded.
    GLint alignment = 4;
    // Pixel-store state belongs to the whole context, so the old value is put back after the
    // upload. With alignment 4 a 24-bit row of 3 pixels, 9 bytes long, would be read as 12.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), image->mWidth, image->mHeight, 0, format, GL_UNSIGNED_BYTE,
                 image->mData);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

template <class Base>
int ZEPH_CGL_TextureT<Base>::CreateTexture(const ZEPH_CDataRect *image)
{
    glEnable(GL_TEXTURE_2D);
    // The name held before is overwritten, not deleted, so an owner that reuses the object calls
    // DeleteTexture first.
    glGenTextures(1, &this->mTexId);
    CreateTexture(int(this->mTexId), image, GL_CLAMP_TO_EDGE);
    if (!image)
        return 0;
    this->mWidth = image->mWidth;
    this->mHeight = image->mHeight;
    this->mBits = int(image->mBits);
    return this->mBits;
}

template <class Base>
bool ZEPH_CGL_TextureT<Base>::LoadWith(ZEPH_CGraflib &codec, const char *path, bool flip)
{
    const bool read = path && codec.Read(path, nullptr) && codec.mData;
    // A failed read resets the codec to size and depth 0, so the upload below still makes a name
    // and records 0 x 0.
    if (!read) {
        codec.DeleteData();
        codec.mWidth = codec.mHeight = 0;
        codec.mBits = 0;
    } else if (flip) {
        // OpenGL takes the first row as the bottom edge (t = 0); flipping puts the picture's last
        // row there.
        codec.Yflip();
    }
    CreateTexture(&codec);
    // glTexImage2D has copied the pixels by now.
    codec.DeleteData();
    return read;
}

template <class Base>
bool ZEPH_CGL_TextureT<Base>::LoadTexturePng(const char *path)
{
    ZEPH_CGraflibPng png;
    return LoadWith(png, path, false);
}

template <class Base>
bool ZEPH_CGL_TextureT<Base>::LoadTextureJpg(const char *path)
{
    ZEPH_CGraflibJpeg jpeg;
    return LoadWith(jpeg, path, true);
}

template <class Base>
bool ZEPH_CGL_TextureT<Base>::LoadTextureTga(const char *)
{
    return false;
}

template <class Base>
void ZEPH_CGL_TextureT<Base>::CopyTexture(int x, int y, int w, int h)
{
    glEnable(GL_TEXTURE_2D);
    // Needs a name made earlier by CreateTexture or a loader; only its level 0 is replaced.
    glBindTexture(GL_TEXTURE_2D, this->mTexId);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, x, y, w, h, 0);
    this->mWidth = w;
    this->mHeight = h;
    this->mBits = 24;
    glDisable(GL_TEXTURE_2D);
}

// The member templates are defined in this source, so another Base needs its own line here or its
// users do not link.
template class ZEPH_CGL_TextureT<CGL_Texture>;
template class ZEPH_CGL_TextureT<CGL_FontTableau>;
