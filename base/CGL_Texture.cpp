/*
 * Decodes picture files and uploads them, or pixels from memory, as 2D textures, keeping the name,
 * size and depth in the object. A file load picks a codec, reads and checks the picture, then
 * binds a name, sets the parameters and uploads. That order matters, because parameters and pixels
 * go to whichever texture is bound. The codec and its picture live only until the load returns.
 * ReplaceTexture and SetColor later overwrite level 0 and rely on the stored size. A current
 * OpenGL context is needed throughout.
 */
#include "CGL_Texture.h"

#include "CFileIO.h"
#include "CGraflibJpeg.h"
#include "CGraflibPng.h"
#include "CGraflibTga.h"
#include "TraceHooks.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A codec together with the picture it decoded: both go when the holder does, on every
// path out of a load.
struct CodecRelease {
    // unique_ptr does not call its deleter for a null pointer, so the null that NewCodec returns
    // for an unknown type needs no test here.
    void operator()(CGraflib *codec) const
    {
        codec->DeleteData();
        delete codec;
    }
};
using Codec = std::unique_ptr<CGraflib, CodecRelease>;

// Each public load passes its parameters through here once, so the code after it reads p without a
// null test.
const STextureParams *Params(const STextureParams *p) { return p ? p : &STextureParams::Default(); }

// The caller owns the codec and has to expect null for a type without one; the loads wrap the
// result in Codec at once.
CGraflib *NewCodec(int type)
{
    switch (type) {
    case EFILETYPE_JPEG:
        return new CGraflibJpeg;
    case EFILETYPE_PNG:
        return new CGraflibPng;
    case EFILETYPE_TGA:
        return new CGraflibTga;
    default:
        return nullptr;
    }
}

// Building a std::string from a null pointer is undefined, so a missing file name becomes empty
// text.
std::string Text(const char *text) { return text ? text : ""; }

// The user-facing messages name the operation, then the text (which brings its own
// separator), then the file.
void ShowFailure(const char *operation, const char *text, const char *file)
{
    GlobalShowError((std::string(operation) + text + Text(file)).c_str());
}

// Reads a picture; a codec exception counts as a failed read.
bool ReadPicture(CGraflib *codec, const char *file, SFileReadInfo *info)
{
    // True promises pixels as well as a successful read, so callers use mData without testing it
    // again.
    try {
        return codec->Read(file, info) && codec->mData;
    } catch (const CGraflibException &) {
        return false;
    }
}

// Load errors of the colour-and-alpha loads: number 0 is a file that could not be used,
// number 1 an alpha picture without any opaque pixel. Both are traced; the user sees the
// empty alpha and the unusable files, not the internal mismatches that name no file.
int LoadError(const char *file, int number)
{
    std::ostringstream text;
    if (file)
        text << "***** Textur ladefehler:" << file << " Num=" << number;
    else
        text << "***** Textur ladefehler Num=" << number;
    GlobalDebug(text.str().c_str(), TRACE_TEXTURE);
    if (number == 1 || file)
        GlobalShowError(text.str().c_str());
    // The loads return this value as their own result: 2 for an alpha picture that is zero
    // everywhere, 0 for any other failure.
    return number == 1 ? 2 : 0;
}

// Finds a name only as a whole word in the space-separated list. A search for GL_EXT_texture
// passes over GL_EXT_texture3D, because the character after the match is neither a space nor the
// end, and goes on one character further.
bool HasExtension(const char *name)
{
    const char *all = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    // Null comes back without a current context, and also in a core profile, which no longer has
    // the single string.
    if (!all)
        return false;
    const size_t length = std::strlen(name);
    for (const char *at = std::strstr(all, name); at; at = std::strstr(at + 1, name))
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

// The upload formats of a picture depth in the file loads; false for depths without one.
bool FormatOfDepth(int bits, GLenum *format)
{
    // The format also fixes how many bytes OpenGL reads for a pixel: 1, 3 or 4, the same as bits /
    // 8 in the callers. An 8-bit picture becomes an alpha-only texture.
    switch (bits) {
    case 8:
        *format = GL_ALPHA;
        return true;
    case 24:
        *format = GL_RGB;
        return true;
    case 32:
        *format = GL_RGBA;
        return true;
    default:
        return false;
    }
}

void MirrorAndFlip(CGraflib *picture, const STextureParams *p)
{
    if (p->mFlags & STextureParams::FLAG_FLIP)
        picture->Yflip();
    if (p->mFlags & STextureParams::FLAG_MIRROR)
        picture->Xflip();
}

// Halves the picture in each direction by 2 x 2 averaging.
void Halve(CGraflib *picture)
{
    // A 24-bit picture of 512 x 257 gives 256 x 128 with source rows of 1536 bytes. Target row 1
    // starts from source row 2 at byte 3072, and the odd last row is never read.
    const int bytesPerPixel = int(picture->mBits / 8);
    const int width = picture->mWidth / 2;
    const int height = picture->mHeight / 2;
    const int rowBytes = picture->mWidth * bytesPerPixel;
    unsigned char *halved = new unsigned char[size_t(width) * height * bytesPerPixel];
    for (int y = 0; y < height; ++y)
        picture->DownScaleLine2(picture->mData + size_t(2 * y) * rowBytes,
                                halved + size_t(y) * width * bytesPerPixel, rowBytes);
    // Freed only after the loop has read it. The codec holds the halved buffer from here on, and
    // CodecRelease gives it back with the codec.
    delete[] picture->mData;
    picture->mData = halved;
    picture->mWidth = width;
    picture->mHeight = height;
}

// OpenGL reads pixel rows padded to the unpack alignment, while pictures keep their rows
// packed. Rows that do not end on the alignment are copied into a padded buffer instead
// of changing the pixel-store settings, which belong to the caller.
const unsigned char *AlignedRows(const unsigned char *data, int width, int height, int bytesPerPixel,
                                 std::vector<unsigned char> *storage)
{
    // Asked for, since the caller may have changed it; the preset 4 keeps the divisions below
    // valid if the query yields nothing.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    const size_t row = size_t(width) * bytesPerPixel;
    // Rounds up to the alignment: 5 pixels of 3 bytes make a row of 15, padded to 16, while 4
    // pixels make 12 and need no copy.
    const size_t padded = (row + alignment - 1) / alignment * alignment;
    if (padded == row || !data)
        return data;
    // The result then points into `storage`, so the caller keeps that vector alive until OpenGL
    // has read the rows.
    storage->assign(padded * height, 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(storage->data() + y * padded, data + y * row, row);
    return storage->data();
}

// A power of two has a single bit set, which n - 1 clears: 64 & 63 is 0, while 96 & 95 leaves 64.
// Zero and negative sizes are refused first.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The next smaller mipmap level of packed pixels: each pixel the rounded mean of a 2 x 2
// block, and once a side is down to one pixel the plain mean of a pair, as GLU builds its
// levels, so a chain looks as it always did.
void HalveLevel(const unsigned char *from, int width, int height, int bytesPerPixel, unsigned char *to)
{
    const int n = bytesPerPixel;
    // Packed pixels of a single row or a single column follow each other in memory, so one loop
    // serves both.
    if (width == 1 || height == 1) {
        // A line of pixels, whichever way it runs.
        const int half = std::max(width, height) / 2;
        for (int i = 0; i < half; ++i, from += 2 * n)
            for (int c = 0; c < n; ++c)
                *to++ = static_cast<unsigned char>((from[c] + from[n + c]) / 2);
        return;
    }
    // The four bytes 10, 11, 12 and 14 give (47 + 2) / 4 = 12. The pair 10 and 11 above gives 21 /
    // 2 = 10, without rounding up. Each channel is averaged by itself.
    const size_t row = size_t(width) * n;
    for (int y = 0; y < height / 2; ++y) {
        const unsigned char *top = from + size_t(2 * y) * row;
        const unsigned char *bottom = top + row;
        for (int x = 0; x < width / 2; ++x, top += 2 * n, bottom += 2 * n)
            for (int c = 0; c < n; ++c)
                *to++ = static_cast<unsigned char>((top[c] + top[n + c] + bottom[c] + bottom[n + c] + 2) / 4);
    }
}

void UploadLevel(int level, const unsigned char *data, int width, int height, int bytesPerPixel,
                 GLenum internalFormat, GLenum format)
{
    // Must outlive glTexImage2D, which copies the rows before it returns.
    std::vector<unsigned char> storage;
    const unsigned char *rows = AlignedRows(data, width, height, bytesPerPixel, &storage);
    glTexImage2D(GL_TEXTURE_2D, level, GLint(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE, rows);
}

// The whole chain down to 1 x 1 from packed pixels whose sides are powers of two.
void UploadMipmapChain(const unsigned char *data, int width, int height, int bytesPerPixel, GLenum internalFormat,
                       GLenum format)
{
    UploadLevel(0, data, width, height, bytesPerPixel, internalFormat, format);
    std::vector<unsigned char> above;
    std::vector<unsigned char> below;
    const unsigned char *from = data;
    // An 8 x 2 picture gives the levels 8 x 2, 4 x 1, 2 x 1 and 1 x 1. A side that has reached 1
    // stays there until the other one does, since OpenGL expects every level down to 1 x 1.
    for (int level = 1; width > 1 || height > 1; ++level) {
        below.resize(size_t(std::max(1, width / 2)) * std::max(1, height / 2) * bytesPerPixel);
        // Needs the size of the level it reads, so width and height shrink only afterwards.
        HalveLevel(from, width, height, bytesPerPixel, below.data());
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        UploadLevel(level, below.data(), width, height, bytesPerPixel, internalFormat, format);
        // The level just built becomes the source of the next one, and the older buffer is reused
        // as its target. The caller's pixels are only read.
        above.swap(below);
        from = above.data();
    }
}

void UploadPixels(const unsigned char *data, int width, int height, int bytesPerPixel, GLenum internalFormat,
                  GLenum format, bool buildMipmaps)
{
    if (!buildMipmaps || !data) {
        UploadLevel(0, data, width, height, bytesPerPixel, internalFormat, format);
        return;
    }
    // Every level is uploaded here. With GL_GENERATE_MIPMAP on, the driver would build the
    // chain below each of those levels again (a shader-made blit each time, compiled at the
    // first upload of a format), only for the next level to overwrite it. The flag stays as
    // it was for later updates of level 0.
    GLint generate = GL_FALSE;
    // Concerns the texture bound now, so the caller has bound it and set its parameters before.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &generate);
    if (generate)
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A 512 x 256 picture within the limit takes the fast way; 500 x 256, or a side above the
    // limit, goes to GLU.
    if (IsPowerOfTwo(width) && IsPowerOfTwo(height) && width <= largest && height <= largest) {
        // GLU takes every level through its general pixel conversion; the box halving of the
        // bytes gives the same levels at a fraction of its cost (the level-3 tiles build their
        // chains while the first globe is drawn).
        UploadMipmapChain(data, width, height, bytesPerPixel, internalFormat, format);
    } else {
        // Other sizes are scaled to powers of two that fit, which GLU does.
        std::vector<unsigned char> storage;
        const unsigned char *rows = AlignedRows(data, width, height, bytesPerPixel, &storage);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GLint(internalFormat), width, height, format, GL_UNSIGNED_BYTE, rows);
    }
    if (generate)
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
}

} // namespace

CGL_Texture::~CGL_Texture()
{
    // With mNoDelete set, the name stays alive after this object is gone.
    if (mTexId && !mNoDelete)
        glDeleteTextures(1, &mTexId);
}

CGL_Texture::CGL_Texture(CGL_Texture &&other) noexcept
    : mTexId(other.mTexId), mWidth(other.mWidth), mHeight(other.mHeight), mBits(other.mBits),
      mNoDelete(other.mNoDelete)
{
    // Leaves the source without a name, so its destructor does not delete the texture that has
    // moved here.
    other.mTexId = 0;
}

CGL_Texture &CGL_Texture::operator=(CGL_Texture &&other) noexcept
{
    // Assigning an object to itself would otherwise delete the very texture it is meant to keep.
    if (this != &other) {
        // The texture held so far goes first, under the old mNoDelete; the flag of the source
        // takes over below.
        if (mTexId && !mNoDelete)
            glDeleteTextures(1, &mTexId);
        mTexId = other.mTexId;
        mWidth = other.mWidth;
        mHeight = other.mHeight;
        mBits = other.mBits;
        mNoDelete = other.mNoDelete;
        other.mTexId = 0;
    }
    return *this;
}

void CGL_Texture::DeleteTexture()
{
    // Does not look at mNoDelete, unlike the destructor. The zero afterwards makes
    // BindNewOrOwnName create a new name at the next load.
    if (mTexId)
        glDeleteTextures(1, &mTexId);
    mTexId = 0;
}

void CGL_Texture::SetTextureParams(const STextureParams *p)
{
    // Everything here acts on the texture bound to GL_TEXTURE_2D, so the callers bind first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, p->mWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, p->mWrap);
    // Both names of the extension share the enumerants.
    if (HasExtension("GL_EXT_texture_filter_anisotropic") || HasExtension("GL_ARB_texture_filter_anisotropic")) {
        // The value 1, which means no anisotropy, is written without the flag too, so a reused
        // name does not keep an earlier setting. Without the extension the parameter would raise
        // an OpenGL error.
        GLfloat anisotropy = 1.0f;
        if (p->mFlags & STextureParams::FLAG_ANISOTROPY)
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    }
    const bool mipmaps = p->mFlags & STextureParams::FLAG_MIPMAPS;
    // FLAG_MIPMAPS overrides both filters given in p.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : p->mMinFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mipmaps ? GL_LINEAR : p->mMagFilter);
    // Set before the upload, because OpenGL builds the smaller levels when level 0 changes.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmaps ? GL_TRUE : GL_FALSE);
    GlobalShowOpenGLError("CGL_Texture::SetTextureParams");
}

void CGL_Texture::BindNewOrOwnName(const char *where)
{
    // Keeping an existing name lets display lists that recorded it show the new picture without
    // being recorded again.
    if (!mTexId)
        glGenTextures(1, &mTexId);
    GlobalShowOpenGLError(where);
    glBindTexture(GL_TEXTURE_2D, mTexId);
    GlobalShowOpenGLError(where);
}

bool CGL_Texture::SetTexture(void *pixels, int w, int h, const STextureParams *p)
{
    if (!pixels)
        return false;
    p = Params(p);
    BindNewOrOwnName("CGL_Texture::SetTexture");
    SetTextureParams(p);
    // The pixels are packed RGB, three bytes each. OpenGL copies them, so the buffer stays with
    // the caller.
    UploadPixels(static_cast<const unsigned char *>(pixels), w, h, 3, GL_RGB, GL_RGB,
                 p->mFlags & STextureParams::FLAG_MIPMAPS);
    mWidth = w;
    mHeight = h;
    mBits = 24;
    return true;
}

bool CGL_Texture::LoadTexture(const char *file, const STextureParams *p)
{
    p = Params(p);
    GlobalDebug("LoadTexture START", TRACE_TEXTURE);
    GlobalDebug("TextureFilename=", Text(file).c_str(), TRACE_TEXTURE);

    const int type = CFileIO::GuessFileFormat(file);
    if (type == EFILETYPE_PNG)
        GlobalDebug("EFILETYPE_PNG START", TRACE_TEXTURE);
    Codec picture(NewCodec(type));
    if (!picture) {
        ShowFailure("LoadTexture", ": Unbekanntes Grafikformat: ", file);
        return false;
    }
    if (type == EFILETYPE_PNG)
        GlobalDebug("EFILETYPE_PNG OK", TRACE_TEXTURE);

    GlobalDebug("Reading..", TRACE_TEXTURE);
    bool read = false;
    // Not done through ReadPicture, because the two failures differ here: a codec exception is
    // shown to the user and drops the present texture, while a plain false is only traced and
    // keeps it.
    try {
        read = picture->Read(file, nullptr) && picture->mData;
    } catch (const CGraflibException &) {
        ShowFailure("LoadTexture", ": Texture nicht gefunden: ", file);
        // With mNoDelete set, the name is merely forgotten by the line below and not deleted.
        if (!mNoDelete)
            DeleteTexture();
        mTexId = 0;
        return false;
    }
    if (!read) {
        GlobalDebug("***** CGL_Texture::LoadTexture cannot read:", Text(file).c_str(), TRACE_TEXTURE);
        return false;
    }

    std::ostringstream size;
    size << "Graflib->mBits=" << picture->mBits << " w=" << picture->mWidth << " h=" << picture->mHeight;
    GlobalDebug(size.str().c_str(), TRACE_TEXTURE);

    GLenum format = 0;
    // Checked before anything is bound, so a picture of another depth leaves the present texture
    // as it was.
    if (!FormatOfDepth(int(picture->mBits), &format)) {
        GlobalDebugT("***** CGL_Texture::LoadTexture unsupported bit depth:", picture->mBits, TRACE_TEXTURE);
        return false;
    }
    MirrorAndFlip(picture.get(), p);

    BindNewOrOwnName("LoadTexture");
    GlobalDebugT("Texture Handle=", mTexId, TRACE_TEXTURE);
    SetTextureParams(p);
    UploadPixels(picture->mData, picture->mWidth, picture->mHeight, int(picture->mBits / 8), format, format,
                 p->mFlags & STextureParams::FLAG_MIPMAPS);

    // Kept for ReplaceTexture and SetColor, which take their extent or row count from here.
    mWidth = picture->mWidth;
    mHeight = picture->mHeight;
    mBits = int(picture->mBits);
    GlobalDebug("LoadTexture OK", TRACE_TEXTURE);
    return true;
}

bool CGL_Texture::LoadTexture(const CDataRect *image, const STextureParams *p)
{
    p = Params(p);
    GlobalDebug("LoadTexture START", TRACE_FILES);
    if (!image)
        return false;
    GlobalDebugT("W=", image->mWidth, TRACE_FILES);
    GlobalDebugT("H=", image->mHeight, TRACE_FILES);
    GlobalDebugT("B=", image->mBits, TRACE_FILES);

    // Takes 24 and 32 bits only, whereas the load from a file also accepts 8. A refused image
    // changes nothing in the object.
    if ((image->mBits != 24 && image->mBits != 32) || !image->mData) {
        GlobalDebugT("***** CGL_Texture::LoadTexture nothing to upload, bits=", image->mBits, TRACE_FILES);
        return false;
    }
    const GLenum format = image->mBits == 32 ? GL_RGBA : GL_RGB;
    glGenTextures(1, &mTexId);
    glBindTexture(GL_TEXTURE_2D, mTexId);
    SetTextureParams(p);
    UploadPixels(image->mData, image->mWidth, image->mHeight, int(image->mBits / 8), format, format,
                 p->mFlags & STextureParams::FLAG_MIPMAPS);
    mWidth = image->mWidth;
    mHeight = image->mHeight;
    mBits = int(image->mBits);
    GlobalDebug("LoadTexture OK", TRACE_FILES);
    return true;
}

// Returns 1 when loaded, 2 when the alpha picture is zero everywhere and 0 for other failures.
// Without an alpha file a 24-bit colour picture is uploaded as RGB.
int CGL_Texture::LoadTexture(const char *colourFile, const char *alphaFile, const STextureParams *p)
{
    p = Params(p);
    GlobalDebug("CGL_Texture::LoadTexture Alpha START File=", Text(colourFile).c_str(), TRACE_TEXTURE);

    Codec colour(CreateGraflibObject(colourFile, nullptr));
    Codec alpha(alphaFile ? CreateGraflibObject(alphaFile, nullptr) : nullptr);
    // CreateGraflibObject has already shown its message for an unknown format, so there is no
    // second one here.
    if (!colour || (alphaFile && !alpha))
        return 0;

    if (!ReadPicture(colour.get(), colourFile, nullptr))
        return LoadError(colourFile, 0);
    if (alpha) {
        if (!ReadPicture(alpha.get(), alphaFile, nullptr))
            return LoadError(alphaFile, 0);
        // Comes before merging, so that an empty alpha picture gets its own result 2 instead of
        // the general 0.
        if (!TestAlpha(alpha.get()))
            return LoadError(nullptr, 1);
        // A colour picture that is not 24-bit, or an alpha picture of another size or depth.
        if (!colour->InterleaveAlpha(alpha.get()))
            return LoadError(nullptr, 0);
    } else if (colour->mBits != 24) {
        // GL_RGB would read three bytes a pixel from a picture that has not got them.
        return LoadError(colourFile, 0);
    }

    // Only now, with every check passed, is the old texture given up; a failed load keeps it.
    DeleteTexture();
    MirrorAndFlip(colour.get(), p);
    glGenTextures(1, &mTexId);
    glBindTexture(GL_TEXTURE_2D, mTexId);
    SetTextureParams(p);
    const GLenum format = alpha ? GL_RGBA : GL_RGB;
    // Level 0 only: with flag 4 GL_GENERATE_MIPMAP builds the chain from it.
    UploadPixels(colour->mData, colour->mWidth, colour->mHeight, int(colour->mBits / 8), format, format, false);
    // The chain exists by now. Switched off, later changes of level 0 leave the smaller levels as
    // they are.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);

    mWidth = colour->mWidth;
    mHeight = colour->mHeight;
    mBits = alpha ? 32 : 24;
    GlobalDebug("CGL_Texture::LoadTexture Alpha OK", TRACE_TEXTURE);
    return 1;
}

// The caller owns the codec returned. `type` may be null; otherwise it receives the guessed type,
// or 0 together with a null codec.
CGraflib *CGL_Texture::CreateGraflibObject(const char *file, int *type)
{
    const int guessed = CFileIO::GuessFileFormat(file);
    CGraflib *codec = NewCodec(guessed);
    if (!codec)
        ShowFailure("CreateGraflibObject", "CGL_TextureU: unbekanntes Texturformat Dateiname: ", file);
    if (type)
        *type = codec ? guessed : 0;
    return codec;
}

bool CGL_Texture::TestAlpha(const CDataRect *image)
{
    if (!image || !image->mData)
        return false;
    for (int y = 0; y < image->mHeight; ++y) {
        // Reads one byte per pixel in packed rows. A single value other than 0, even 1, is enough
        // for true; a picture without pixels gives false.
        const unsigned char *row = image->mData + size_t(y) * image->mWidth;
        for (int x = 0; x < image->mWidth; ++x)
            if (row[x])
                return true;
    }
    return false;
}

bool CGL_Texture::LoadTransparentTexture(const char *file, const STextureParams *p)
{
    p = Params(p);
    Codec picture(NewCodec(CFileIO::GuessFileFormat(file)));
    // The null test comes first, so an unknown format never reaches ReadPicture; both cases show
    // the same message.
    if (!picture || !ReadPicture(picture.get(), file, nullptr)) {
        ShowFailure("LoadTransparentTexture", "Texture not known: ", file);
        return false;
    }
    GLenum internalFormat = 0;
    GLenum format = 0;
    switch (picture->mBits) {
    case 8:
        // GL_ALPHA8 asks for eight stored bits, while GL_ALPHA describes the bytes handed over.
        internalFormat = GL_ALPHA8;
        format = GL_ALPHA;
        break;
    case 24:
        internalFormat = format = GL_RGB;
        break;
    case 32:
        internalFormat = format = GL_RGBA;
        break;
    default: {
        std::ostringstream text;
        text << "Unsupported Bitformat in: " << Text(file) << " " << picture->mBits;
        GlobalShowError(text.str().c_str());
        return false;
    }
    }
    MirrorAndFlip(picture.get(), p);
    glGenTextures(1, &mTexId);
    glBindTexture(GL_TEXTURE_2D, mTexId);
    SetTextureParams(p);
    // The last argument keeps this to level 0. With FLAG_MIPMAPS the driver builds the rest, since
    // SetTextureParams has switched GL_GENERATE_MIPMAP on.
    UploadPixels(picture->mData, picture->mWidth, picture->mHeight, int(picture->mBits / 8), internalFormat,
                 format, false);
    mWidth = picture->mWidth;
    mHeight = picture->mHeight;
    mBits = int(picture->mBits);
    return true;
}

int CGL_Texture::LoadTransparentTexture(const char *file, int colourType, int alphaType, SFileReadInfo *colourInfo,
                                        SFileReadInfo *alphaInfo, const STextureParams *p)
{
    p = Params(p);
    Codec colour(NewCodec(colourType));
    if (!colour) {
        GlobalShowError("CGL_Texture::LoadTransparentTexture Texture not known");
        return 0;
    }
    // An alphaType of 1 stands for no alpha picture; any other value has to name a codec, or the
    // load ends with 0.
    const bool withAlpha = alphaType != 1;
    Codec alpha(withAlpha ? NewCodec(alphaType) : nullptr);
    if (withAlpha && !alpha)
        return 0;

    if (!ReadPicture(colour.get(), file, colourInfo)) {
        GlobalShowError("CGL_Texture::LoadTransparentTexture Texture nicht gefunden");
        return 0;
    }
    if (alpha) {
        // Both pictures come from the same file, each read by its own codec with its own
        // SFileReadInfo.
        if (!ReadPicture(alpha.get(), file, alphaInfo)) {
            GlobalShowError("Alpha-Texture not Found");
            return 0;
        }
        // Compared here so that the user gets a message; a mismatch found by InterleaveAlpha below
        // is only traced.
        if (alpha->mWidth != colour->mWidth || alpha->mHeight != colour->mHeight) {
            GlobalShowError("Alpha-Textur und Grafik verschieden gro?");
            return 0;
        }
        if (!TestAlpha(alpha.get()))
            return LoadError(nullptr, 1);
        if (!colour->InterleaveAlpha(alpha.get()))
            return LoadError(nullptr, 0);
    } else if (colour->mBits != 24) {
        return LoadError(file, 0);
    }

    // Only the width decides, and 0 turns this off. With mHalveFrom 1024 a picture 1024 wide
    // becomes 512, one of 1000 stays, and one of 4096 is halved just once. It follows the merge,
    // so the alpha is halved along with the colour.
    if (p->mHalveFrom > 0 && colour->mWidth >= p->mHalveFrom)
        Halve(colour.get());

    DeleteTexture();
    glGenTextures(1, &mTexId);
    glBindTexture(GL_TEXTURE_2D, mTexId);
    SetTextureParams(p);
    const GLenum format = alpha ? GL_RGBA : GL_RGB;
    UploadPixels(colour->mData, colour->mWidth, colour->mHeight, int(colour->mBits / 8), format, format,
                 p->mFlags & STextureParams::FLAG_MIPMAPS);
    // The size after halving, which is what the texture really has.
    mWidth = colour->mWidth;
    mHeight = colour->mHeight;
    mBits = alpha ? 32 : 24;
    return 1;
}

void CGL_Texture::ReplaceTexture(const void *pixels, int bits)
{
    // `pixels` must hold mWidth x mHeight packed pixels of bits / 8 bytes; no size is passed that
    // could be checked.
    if (!pixels || !mTexId || (bits != 24 && bits != 32))
        return;
    const GLenum format = bits == 32 ? GL_RGBA : GL_RGB;
    std::vector<unsigned char> storage;
    const unsigned char *rows =
        AlignedRows(static_cast<const unsigned char *>(pixels), mWidth, mHeight, bits / 8, &storage);
    glBindTexture(GL_TEXTURE_2D, mTexId);
    // Overwrites the existing storage, so the name, size and parameters stay. If
    // GL_GENERATE_MIPMAP is on, the driver rebuilds the smaller levels from this.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mWidth, mHeight, format, GL_UNSIGNED_BYTE, rows);
}

void CGL_Texture::SetColor(const CRectT<int> *r, const void *rgba)
{
    const int width = r->right - r->left;
    const int height = r->bottom - r->top;
    // right and bottom lie just outside the rectangle, so equal edges mean that there is nothing
    // to fill.
    if (!mTexId || width <= 0 || height <= 0)
        return;
    // Four-byte pixels: every row ends on any unpack alignment.
    std::vector<uint32_t> block(size_t(width) * height);
    uint32_t colour = 0;
    // Copied bytewise, so `rgba` needs no alignment and the order R, G, B, A survives on any
    // processor.
    std::memcpy(&colour, rgba, 4);
    std::fill(block.begin(), block.end(), colour);
    glBindTexture(GL_TEXTURE_2D, mTexId);
    // The rectangle counts y from the opposite end of the rows: with mHeight 256, top 10 and
    // bottom 30 fill the 20 rows from 226 to 245. It has to lie inside the texture, or OpenGL
    // refuses the update.
    glTexSubImage2D(GL_TEXTURE_2D, 0, r->left, mHeight - r->bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    block.data());
}

bool CGL_Texture::LoadShadowMap(const char *file, const STextureParams *p)
{
    p = Params(p);
    Codec picture(CreateGraflibObject(file, nullptr));
    // Only 8-bit pictures pass. The test comes before binding, so a refused one leaves the present
    // texture alone.
    if (!picture || !ReadPicture(picture.get(), file, nullptr) || picture->mBits != 8)
        return false;
    BindNewOrOwnName("CGL_Texture::LoadShadowMap");
    SetTextureParams(p);
    UploadPixels(picture->mData, picture->mWidth, picture->mHeight, 1, GL_ALPHA8, GL_ALPHA, false);
    mWidth = picture->mWidth;
    mHeight = picture->mHeight;
    mBits = 8;
    return true;
}

// Takes over both arrays, which must come from new[], and frees `alpha` at any depth. The caller
// goes on with the returned pointer, because 24-bit input moves to a new buffer and the old one is
// freed.
unsigned char *CGL_Texture::ConvertPixelARGB32(unsigned char *pixels, int bits, unsigned char *alpha, int count)
{
    if (bits == 24) {
        unsigned char *merged = new unsigned char[size_t(count) * 4];
        for (int i = 0; i < count; ++i) {
            // Bytes 0 and 2 change places: the pixel (1, 2, 3) with alpha 9 becomes (3, 2, 1, 9).
            // The 32-bit case below only replaces the fourth byte and keeps the order.
            merged[i * 4] = pixels[i * 3 + 2];
            merged[i * 4 + 1] = pixels[i * 3 + 1];
            merged[i * 4 + 2] = pixels[i * 3];
            merged[i * 4 + 3] = alpha[i];
        }
        delete[] pixels;
        pixels = merged;
    } else if (bits == 32) {
        for (int i = 0; i < count; ++i)
            pixels[i * 4 + 3] = alpha[i];
    }
    delete[] alpha;
    return pixels;
}

void CGL_Texture::CreateEmptyTexture(int w, int h, int channels, const STextureParams *p)
{
    p = Params(p);
    GLenum format = GL_ALPHA;
    if (channels == 4)
        format = GL_RGBA;
    else if (channels == 3)
        format = GL_RGB;
    // A channel count other than 3 or 4 gives a one-byte alpha texture, matching the GL_ALPHA
    // preset above.
    const int bytesPerPixel = channels == 4 || channels == 3 ? channels : 1;
    // Real zeros are uploaded because a null pointer would leave the contents undefined. 64 x 32
    // with 3 channels takes 6144 bytes.
    const std::vector<unsigned char> zero(size_t(w) * h * bytesPerPixel, 0);
    glGenTextures(1, &mTexId);
    glBindTexture(GL_TEXTURE_2D, mTexId);
    SetTextureParams(p);
    UploadPixels(zero.data(), w, h, bytesPerPixel, format, format, false);
    mWidth = w;
    mHeight = h;
}
