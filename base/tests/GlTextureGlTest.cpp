/*
 * Tests CGL_Texture against a live OpenGL context by loading pictures through it and reading
 * pixels, sizes and parameters back from GL. GlTexture sets up the context and clears the recorded
 * traces, and GlTextureFiles adds a temporary folder for picture files. The read helpers ask about
 * whatever texture is bound to GL_TEXTURE_2D, so they depend on the load under test leaving its
 * texture bound, or on an explicit bind beforehand. Source pictures are made in memory or written
 * to the folder, then compared byte for byte with readBack, except for JPEG. Failing loads are
 * judged by their result, the state of the object and the recorded error texts.
 */
#include "CGL_Texture.h"
#include "GlTestContext.h"
#include "ImageFixtures.h"
#include "TextureFixtures.h"
#include "TraceRecorder.h"

#include <QTemporaryDir>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Looks for either extension name in the driver's space-separated list. glGetString answers null
// without a current context, which is turned into an empty list and so into false.
bool hasAnisotropy()
{
    const char *all = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    const std::string extensions = all ? all : "";
    return extensions.find("GL_EXT_texture_filter_anisotropic") != std::string::npos
        || extensions.find("GL_ARB_texture_filter_anisotropic") != std::string::npos;
}

// Reads from the currently bound 2D texture. Value starts at 0, so a query GL rejects yields 0
// rather than garbage.
GLint texParameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// A level that was never defined reports width and height 0. The mipmap tests use this to tell
// whether a level exists and where a chain ends.
GLint levelParameter(GLenum name, int level = 0)
{
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

// A picture whose every byte differs from its neighbours, so mirroring, flipping and row
// mix-ups all show.
struct Picture : CDataRect {
    // Byte i holds i * 7 + 1 modulo 256, so the data starts 1, 8, 15, 22. As 7 is odd, a value
    // comes back only after 256 bytes. The size is computed in size_t, and bits / 8 gives the
    // bytes per pixel.
    Picture(int w, int h, unsigned bits)
    {
        mWidth = w;
        mHeight = h;
        mBits = bits;
        mData = new unsigned char[size_t(w) * h * bits / 8];
        for (size_t i = 0; i < size_t(w) * h * bits / 8; ++i)
            mData[i] = static_cast<unsigned char>(i * 7 + 1);
    }
    // The buffer belongs to the Picture, so a texture test may only use mData while the Picture is
    // in scope.
    ~Picture() { delete[] mData; }
    // Copies the pixels with rows packed, the same layout readBack delivers, so the two can be
    // compared directly.
    std::vector<unsigned char> bytes() const { return {mData, mData + size_t(mWidth) * mHeight * mBits / 8}; }
};

class GlTexture : public GlTestContext
{
protected:
    // The base comes first because it provides the context. Clearing afterwards drops anything
    // recorded during that setup, so a test sees only its own traces.
    void SetUp() override
    {
        GlTestContext::SetUp();
        TraceRecorder::clear();
    }

    // The pixels of the bound texture's level, rows packed.
    static std::vector<unsigned char> readBack(GLenum format, int channels, int level = 0)
    {
        // The size comes from GL and not from the CGL_Texture, so a wrong upload size shows up as
        // a buffer of another length. An undefined level gives 0 x 0 and an empty vector.
        const int w = levelParameter(GL_TEXTURE_WIDTH, level);
        const int h = levelParameter(GL_TEXTURE_HEIGHT, level);
        std::vector<unsigned char> pixels(size_t(w) * h * channels);
        // With the default alignment of 4, GL pads each row: 5 RGB pixels are 15 bytes but would
        // be written as 16, shifting later rows and running past the vector, which is sized for
        // packed rows.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, pixels.data());
        // Back to GL's default, as pixel store state belongs to the context and would carry over
        // into later calls.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return pixels;
    }
};

// Feeds SetTextureParams one record per case and reads the GL state back. The fourth field of a
// record is a set of flags: 1 mirrors, 2 flips, 4 asks for mipmaps and 8 for anisotropy.
TEST_F(GlTexture, ParametersFollowTheRecord)
{
    // Each row pairs a record with the four values GL must report afterwards. With flag 4, the
    // GL_NEAREST filters of the record give way to trilinear minification and linear
    // magnification, while the wrap mode is still taken from the record.
    struct {
        const char *name;
        STextureParams params;
        GLint min, mag, wrap, generate;
    } const table[] = {
        {"record's filters, no mipmaps", {GL_NEAREST, GL_NEAREST, GL_REPEAT, 0, 0},
         GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_FALSE},
        {"flag 4 overrides the filters", {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, 4, 0},
         GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_TRUE},
        {"mirror and flip leave the parameters alone", {GL_LINEAR, GL_NEAREST, GL_MIRRORED_REPEAT, 3, 0},
         GL_LINEAR, GL_NEAREST, GL_MIRRORED_REPEAT, GL_FALSE},
    };
    for (const auto &c : table) {
        SCOPED_TRACE(c.name);
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Starts from the opposite of the expected value, so the check further down passes only if
        // SetTextureParams writes the parameter itself, also when it has to switch it off.
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, c.generate ? GL_FALSE : GL_TRUE);
        CGL_Texture::SetTextureParams(&c.params);
        EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), c.min);
        EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), c.mag);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), c.wrap);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), c.wrap);
        EXPECT_EQ(texParameter(GL_GENERATE_MIPMAP), c.generate);
        glDeleteTextures(1, &name);
    }
    // SetUp emptied the recorder, so this count covers the three cases of the table alone. No
    // error may still be pending in GL after them.
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::OpenGLError).size() >= 3);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Flag 8 must select the driver's maximum, and a record without it must bring the same texture
// back to 1.
TEST_F(GlTexture, AnisotropyIsTheDriversMaximumOnlyWithFlag8)
{
    if (!hasAnisotropy())
        GTEST_SKIP() << "the renderer has no anisotropic filtering";
    GLfloat maximum = 0;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maximum);
    // If the maximum were 1, the two expectations below could not be told apart.
    ASSERT_GT(maximum, 1.0f);

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const STextureParams strongest{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, 8, 0};
    const STextureParams none{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, 4, 0};
    GLfloat value = 0;
    CGL_Texture::SetTextureParams(&strongest);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &value);
    EXPECT_EQ(value, maximum);
    // Applied to the same texture on purpose: the earlier maximum has to be reset explicitly,
    // because GL keeps a texture parameter until it is set again.
    CGL_Texture::SetTextureParams(&none);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &value);
    EXPECT_EQ(value, 1.0f);
    glDeleteTextures(1, &name);
}

// Loads from a CDataRect in memory: 24 bits become GL_RGB and 32 bits GL_RGBA, with bytes and row
// order unchanged.
TEST_F(GlTexture, RasterUploadsByDepth)
{
    struct {
        const char *name;
        int width;
        unsigned bits;
        GLint format;
    } const table[] = {
        {"24 bits", 4, 24, GL_RGB},
        {"32 bits", 4, 32, GL_RGBA},
        // 5 x 3 bytes is no multiple of the unpack alignment: rows must not run together.
        {"24 bits, odd width", 5, 24, GL_RGB},
    };
    for (const auto &c : table) {
        SCOPED_TRACE(c.name);
        const Picture picture(c.width, 3, c.bits);
        CGL_Texture texture;
        // Null record: the defaults. Mirror and flip flags do not apply to rasters.
        ASSERT_TRUE(texture.LoadTexture(&picture, nullptr));
        ASSERT_NE(texture.mTexId, 0u);
        EXPECT_EQ(texture.mWidth, c.width);
        EXPECT_EQ(texture.mHeight, 3);
        EXPECT_EQ(texture.mBits, int(c.bits));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // The load leaves its texture bound. The level, pixel and parameter checks that follow
        // rely on it, since they query the binding.
        EXPECT_EQ(GLuint(bound), texture.mTexId);
        EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), c.format);
        EXPECT_EQ(readBack(GLenum(c.format), int(c.bits / 8)), picture.bytes());
        EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(texParameter(GL_GENERATE_MIPMAP), GL_FALSE);

        // Flags 1 and 2 together would mirror and flip a picture file. The same raster must come
        // back unchanged, in contrast to MirrorAndFlipBeforeTheUpload.
        const STextureParams mirrorFlip{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, 3, 0};
        CGL_Texture unflipped;
        ASSERT_TRUE(unflipped.LoadTexture(&picture, &mirrorFlip));
        EXPECT_EQ(readBack(GLenum(c.format), int(c.bits / 8)), picture.bytes());
    }
    // Odd row lengths need a tighter unpack alignment during the upload. After all loads the
    // context must be back at the default of 4, which other uploads may count on.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

// A raster of 8 or 16 bits is refused, and the object keeps the name, size and depth of its
// previous texture.
TEST_F(GlTexture, RasterWithoutColourDepthUploadsNothing)
{
    CGL_Texture texture;
    const Picture before(4, 2, 24);
    ASSERT_TRUE(texture.LoadTexture(&before, nullptr));
    // Remembered so that the failed loads can be shown to neither replace nor drop the texture
    // already held.
    const unsigned name = texture.mTexId;

    for (unsigned bits : {8u, 16u}) {
        SCOPED_TRACE(bits);
        const Picture picture(8, 8, bits);
        EXPECT_FALSE(texture.LoadTexture(&picture, nullptr));
        EXPECT_EQ(texture.mTexId, name);
        EXPECT_EQ(texture.mWidth, 4);
        EXPECT_EQ(texture.mHeight, 2);
        EXPECT_EQ(texture.mBits, 24);
    }
    // No name was made for the failed loads: the next free one follows the first.
    GLuint next = 0;
    // Rests on the context handing out names in rising order: if a failed load had taken one, the
    // next would be name + 2 or higher.
    glGenTextures(1, &next);
    EXPECT_EQ(next, name + 1);
    glDeleteTextures(1, &next);
}

// Flag 4 must produce a real level 1 for raster and raw loads, and ReplaceTexture must refresh it.
// Without a record there is no second level.
TEST_F(GlTexture, MipmapsGiveLevelOne)
{
    const Picture picture(8, 4, 32);
    const STextureParams mipmaps{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, 4, 0};
    CGL_Texture texture;
    ASSERT_TRUE(texture.LoadTexture(&picture, &mipmaps));
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), 4);
    EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT, 1), 2);
    // Level 1 is the rounded mean of each 2 x 2 block of the picture.
    std::vector<unsigned char> halved(4 * 2 * 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) {
                // Addresses one channel of the 2 x 2 source block, with 8 pixels to a row and 4
                // bytes to a pixel. For x, y and c all 0 it reads bytes 0, 4, 32 and 36, which
                // hold 1, 29, 225 and 253.
                const auto at = [&](int dx, int dy) { return int(picture.mData[((2 * y + dy) * 8 + 2 * x + dx) * 4 + c]); };
                // Adding 2 before dividing by 4 rounds to nearest: a sum of 508 gives 510 / 4 =
                // 127, and a sum of 10 gives 3 instead of 2.
                halved[size_t((y * 4 + x) * 4 + c)] = static_cast<unsigned char>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
            }
    EXPECT_EQ(readBack(GL_RGBA, 4, 1), halved);
    // The chain follows a later change of the picture.
    std::vector<unsigned char> grey(8 * 4 * 4, 90);
    // Replaces level 0 only by intent of the caller, with one grey value throughout. Level 1 must
    // then be 90 as well, since the mean of equal values is that value.
    texture.ReplaceTexture(grey.data(), 32);
    EXPECT_EQ(readBack(GL_RGBA, 4, 1), std::vector<unsigned char>(4 * 2 * 4, 90));

    std::vector<unsigned char> rgb(8 * 4 * 3, 200);
    CGL_Texture raw;
    ASSERT_TRUE(raw.SetTexture(rgb.data(), 8, 4, &mipmaps));
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), 4);
    EXPECT_EQ(readBack(GL_RGB, 3, 1), std::vector<unsigned char>(4 * 2 * 3, 200));

    // The counterpart: a null record means no mipmaps, so level 1 is undefined and reports width
    // 0.
    CGL_Texture single;
    ASSERT_TRUE(single.LoadTexture(&picture, nullptr));
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), 0);
}

// The chain the loads build is GLU's: every level of every size and depth equals the level
// gluBuild2DMipmaps makes from the same picture. The sizes take in a picture that
// halves to a row, one that halves to a column, rows that are no multiple of the unpack
// alignment, and one side that is no power of two (which GLU scales first).
TEST_F(GlTexture, MipmapChainsAreGlus)
{
    struct Case {
        int w, h;
        unsigned bits;
    };
    // 16 x 2 halves to the row 8 x 1 and 2 x 16 to the column 1 x 8. A 2 pixel RGB row has 6
    // bytes, so it is no multiple of 4, and 6 x 4 has the side that is no power of two.
    const Case cases[] = {{8, 4, 32}, {16, 2, 24}, {2, 16, 24}, {1, 8, 24}, {32, 32, 24}, {4, 8, 8}, {6, 4, 24}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.bits));
        Picture picture(c.w, c.h, c.bits);
        // Bytes without a pattern, so that every rounding case of the means turns up.
        unsigned seed = 12345;
        for (size_t i = 0; i < size_t(c.w) * c.h * c.bits / 8; ++i) {
            // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The
            // byte is taken from bits 16 to 23 because the low bits of such a generator repeat
            // after short periods.
            seed = seed * 1103515245u + 12345u;
            picture.mData[i] = static_cast<unsigned char>(seed >> 16);
        }
        const int channels = int(c.bits / 8);
        // The format follows the depth as in the loads: 4 channels are RGBA, 3 are RGB and 1 is
        // alpha. It serves as GLU's internal format and as the read format.
        const GLenum format = channels == 4 ? GL_RGBA : channels == 3 ? GL_RGB : GL_ALPHA;
        const STextureParams mipmaps{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, 4, 0};
        CGL_Texture ours;
        if (channels == 1) {
            // Eight-bit pictures reach the chain through the file load only.
            QTemporaryDir dir;
            const std::string file = dir.filePath(QStringLiteral("a.png")).toStdString();
            ASSERT_TRUE(TextureFixtures::WritePicture(file, c.w, c.h, 8, picture.bytes()));
            ASSERT_TRUE(ours.LoadTexture(file.c_str(), &mipmaps));
        } else {
            ASSERT_TRUE(ours.LoadTexture(&picture, &mipmaps));
        }
        GLuint glu = 0;
        glGenTextures(1, &glu);
        glBindTexture(GL_TEXTURE_2D, glu);
        // The picture's rows are packed, so GLU has to read them without padding. The default
        // returns right after the call.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GLint(format), c.w, c.h, format, GL_UNSIGNED_BYTE, picture.mData);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Has no upper bound of its own. It ends at the first level GLU did not define, after
        // checking that ours is undefined there too, so both chains have equal length. For 8 x 4
        // these are 8 x 4, 4 x 2, 2 x 1 and 1 x 1, with the break at level 4.
        for (int level = 0;; ++level) {
            glBindTexture(GL_TEXTURE_2D, glu);
            const int w = levelParameter(GL_TEXTURE_WIDTH, level);
            const int h = levelParameter(GL_TEXTURE_HEIGHT, level);
            const std::vector<unsigned char> expected = w ? readBack(format, channels, level) : std::vector<unsigned char>();
            // The helpers read the bound texture, so the binding switches between the two within
            // each level.
            glBindTexture(GL_TEXTURE_2D, ours.mTexId);
            ASSERT_EQ(levelParameter(GL_TEXTURE_WIDTH, level), w) << "level " << level;
            ASSERT_EQ(levelParameter(GL_TEXTURE_HEIGHT, level), h) << "level " << level;
            if (w == 0)
                break;
            const std::vector<unsigned char> built = readBack(format, channels, level);
            ASSERT_EQ(built.size(), expected.size());
            EXPECT_EQ(built, expected) << "level " << level;
        }
        glDeleteTextures(1, &glu);
    }
}

// Takes bare RGB pixels with their size. Null pixels fail before a name is made, and a second call
// reuses the first name even though the size changes.
TEST_F(GlTexture, SetTextureUploadsRgbIntoOneName)
{
    CGL_Texture texture;
    EXPECT_FALSE(texture.SetTexture(nullptr, 4, 4, nullptr));
    EXPECT_EQ(texture.mTexId, 0u);

    const Picture first(4, 2, 24);
    ASSERT_TRUE(texture.SetTexture(first.mData, 4, 2, nullptr));
    const unsigned name = texture.mTexId;
    ASSERT_NE(name, 0u);
    // 5 pixels make rows of 15 bytes, so the reuse is tested together with a row length that is no
    // multiple of 4.
    const Picture second(5, 3, 24);
    ASSERT_TRUE(texture.SetTexture(second.mData, 5, 3, nullptr));
    EXPECT_EQ(texture.mTexId, name);
    EXPECT_EQ(texture.mWidth, 5);
    EXPECT_EQ(texture.mBits, 24);
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    EXPECT_EQ(readBack(GL_RGB, 3), second.bytes());
}

// Covers who deletes a GL name: the destructor does, unless mNoDelete is set, and a move hands the
// duty on.
TEST_F(GlTexture, NamesLiveAsLongAsTheirOwner)
{
    const Picture picture(4, 4, 32);
    unsigned first = 0, second = 0, kept = 0, deleted = 0;
    {
        CGL_Texture texture;
        ASSERT_TRUE(texture.LoadTexture(&picture, nullptr));
        first = texture.mTexId;
        ASSERT_TRUE(texture.LoadTexture(&picture, nullptr));
        second = texture.mTexId;
        // Unlike SetTexture and the file load, a raster load makes a new name each time and leaves
        // the old one alive. The object then remembers only the second, so the first has to be
        // deleted by the caller.
        EXPECT_NE(first, second);
        EXPECT_TRUE(glIsTexture(first));
        EXPECT_TRUE(glIsTexture(second));
        glDeleteTextures(1, &first); // the caller's job before a reload
    }
    EXPECT_FALSE(glIsTexture(second));
    {
        CGL_Texture texture;
        ASSERT_TRUE(texture.LoadTexture(&picture, nullptr));
        kept = texture.mTexId;
        // Makes the destructor leave the name alone. Whoever sets it has to delete the texture, as
        // done below after the block.
        texture.mNoDelete = true;
    }
    EXPECT_TRUE(glIsTexture(kept));
    glDeleteTextures(1, &kept);
    {
        CGL_Texture texture;
        ASSERT_TRUE(texture.LoadTexture(&picture, nullptr));
        deleted = texture.mTexId;
        texture.mNoDelete = true;
        // mNoDelete restrains only the destructor: an explicit DeleteTexture still removes the
        // name and sets mTexId to 0.
        texture.DeleteTexture();
        EXPECT_EQ(texture.mTexId, 0u);
        EXPECT_FALSE(glIsTexture(deleted));
    }
    {
        CGL_Texture from;
        ASSERT_TRUE(from.LoadTexture(&picture, nullptr));
        const unsigned moved = from.mTexId;
        // The source is left with 0, so its destructor cannot delete the texture the new object
        // now holds.
        CGL_Texture to(std::move(from));
        EXPECT_EQ(from.mTexId, 0u);
        EXPECT_EQ(to.mTexId, moved);
        CGL_Texture assigned;
        // Move assignment into an object that holds no texture yet. The name itself stays the same
        // through both moves.
        assigned = std::move(to);
        EXPECT_TRUE(glIsTexture(moved));
        EXPECT_EQ(assigned.mTexId, moved);
    }
}

// Any nonzero byte counts as alpha. A null picture answers false.
TEST_F(GlTexture, AlphaTestLooksAtEveryRow)
{
    Picture alpha(4, 3, 8);
    // Overwrites the constructor's pattern, 4 x 3 bytes at one byte per pixel, because the test
    // needs a picture without any alpha.
    std::memset(alpha.mData, 0, 12);
    EXPECT_FALSE(CGL_Texture::TestAlpha(&alpha));
    alpha.mData[11] = 1; // last byte of the last row
    EXPECT_TRUE(CGL_Texture::TestAlpha(&alpha));
    EXPECT_FALSE(CGL_Texture::TestAlpha(nullptr));
}

// Creates textures without a source picture, then changes a part and finally the whole of one in
// place.
TEST_F(GlTexture, EmptyTexturesAndPartialUpdates)
{
    struct {
        int channels;
        GLint format;
        int bytes;
    } const table[] = {{4, GL_RGBA, 4}, {3, GL_RGB, 3}, {1, GL_ALPHA, 1}, {2, GL_ALPHA, 1}};
    for (const auto &c : table) {
        SCOPED_TRACE(c.channels);
        CGL_Texture texture;
        texture.CreateEmptyTexture(6, 3, c.channels, nullptr);
        ASSERT_NE(texture.mTexId, 0u);
        EXPECT_EQ(texture.mWidth, 6);
        EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), c.format);
        // A new texture must read as zeros, not as undefined memory.
        EXPECT_EQ(readBack(GLenum(c.format), c.bytes), std::vector<unsigned char>(size_t(6 * 3 * c.bytes), 0));
    }

    CGL_Texture texture;
    texture.CreateEmptyTexture(4, 4, 4, nullptr);
    texture.mBits = 32;
    const unsigned char red[4] = {255, 0, 0, 255};
    // Right and bottom lie outside the block: columns 1 to 2 and row 0 only. With mHeight 4 and
    // bottom 1 the texture row is 4 - 1 = 3.
    const CRectT<int> block(1, 0, 3, 1); // columns 1 and 2 of the picture's top row
    texture.SetColor(&block, red);
    const std::vector<unsigned char> pixels = readBack(GL_RGBA, 4);
    // The top picture row is the last texture row (y = mHeight - bottom).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels[size_t(y * 4 + x) * 4], (y == 3 && (x == 1 || x == 2)) ? 255 : 0) << x << "," << y;

    const Picture replacement(4, 4, 24);
    // The new pixels may have another depth than the texture: 24-bit data goes into one created
    // with 4 channels. A depth of 16 changes nothing.
    texture.ReplaceTexture(replacement.mData, 24);
    EXPECT_EQ(readBack(GL_RGB, 3), replacement.bytes());
    texture.ReplaceTexture(replacement.mData, 16); // ignored
    EXPECT_EQ(readBack(GL_RGB, 3), replacement.bytes());
}

// Merges a separate alpha plane into the pixels. The last argument counts pixels, and the colour
// order turns round: 1, 2, 3 with alpha 7 becomes 3, 2, 1, 7.
TEST_F(GlTexture, SeparateAlphaMergesIntoPixels)
{
    // Both arrays are handed to the call and not touched again. The test frees only the buffer it
    // gets back at the end.
    unsigned char *rgb = new unsigned char[6]{1, 2, 3, 4, 5, 6};
    unsigned char *alpha = new unsigned char[2]{7, 8};
    unsigned char *merged = CGL_Texture::ConvertPixelARGB32(rgb, 24, alpha, 2);
    EXPECT_EQ(std::vector<unsigned char>(merged, merged + 8), (std::vector<unsigned char>{3, 2, 1, 7, 6, 5, 4, 8}));

    unsigned char *alpha2 = new unsigned char[2]{9, 10};
    // Pixels that already have 32 bits are edited in place, so the same pointer returns and only
    // one delete is due. The alpha bytes at 3 and 7 are overwritten with the new ones.
    unsigned char *same = CGL_Texture::ConvertPixelARGB32(merged, 32, alpha2, 2);
    EXPECT_EQ(same, merged);
    EXPECT_EQ(same[3], 9);
    EXPECT_EQ(same[7], 10);
    delete[] same;
}

using namespace TextureFixtures;

// Picture files in a fresh folder; every test starts without recorded traces.
class GlTextureFiles : public GlTexture
{
protected:
    // The base has to run first, since it opens the context and clears the traces. Without a
    // usable folder the test stops here.
    void SetUp() override
    {
        GlTexture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // Only builds the full path and creates nothing, so it also serves for files that are meant to
    // be missing.
    std::string path(const std::string &name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    // A picture file of the pattern; answers its pixels.
    Bytes write(const std::string &name, int w, int h, unsigned bits)
    {
        const Bytes pixels = Pattern(w, h, int(bits / 8));
        EXPECT_TRUE(WritePicture(path(name), w, h, bits, pixels)) << name;
        return pixels;
    }

    // Gives every byte the same value, for instance 0 for an alpha picture without any opacity.
    Bytes writeFilled(const std::string &name, int w, int h, unsigned bits, unsigned char value)
    {
        const Bytes pixels(size_t(w) * h * bits / 8, value);
        EXPECT_TRUE(WritePicture(path(name), w, h, bits, pixels)) << name;
        return pixels;
    }

    // Covers the Error kind only, so traces of other kinds, such as OpenGLError, do not disturb
    // the comparisons.
    static std::vector<std::string> errors() { return TraceRecorder::texts(TraceLine::Error); }

    // GoogleTest builds a new fixture for each test, so each gets its own folder, and the
    // destructor removes it with its files.
    QTemporaryDir dir;
};

// The depth of the file picks the format, and 8 bits are accepted here, unlike for rasters. TGA
// and PNG are both expected to deliver rows and channels in the order they were written.
TEST_F(GlTextureFiles, FileUploadsByDepth)
{
    struct {
        const char *file;
        unsigned bits;
        GLint format;
    } const table[] = {
        {"grey8.tga", 8, GL_ALPHA},
        {"colour24.tga", 24, GL_RGB},
        {"colour24.png", 24, GL_RGB},
        {"colour32.png", 32, GL_RGBA},
    };
    for (const auto &c : table) {
        SCOPED_TRACE(c.file);
        const Bytes pixels = write(c.file, 8, 4, c.bits);
        CGL_Texture texture;
        ASSERT_TRUE(texture.LoadTexture(path(c.file).c_str()));
        EXPECT_EQ(texture.mWidth, 8);
        EXPECT_EQ(texture.mHeight, 4);
        EXPECT_EQ(texture.mBits, int(c.bits));
        EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), c.format);
        EXPECT_EQ(readBack(GLenum(c.format), int(c.bits / 8)), pixels);
    }

    // JPEG is lossy: a flat colour comes back within a step or two.
    const Bytes flat = [] {
        Bytes b;
        // 64 pixels fill the 8 x 8 picture. A flat colour has no edges for the compression to
        // blur, which keeps the allowed difference small.
        for (int i = 0; i < 64; ++i)
            b.insert(b.end(), {200, 100, 50});
        return b;
    }();
    ASSERT_TRUE(WritePicture(path("flat.jpg"), 8, 8, 24, flat));
    CGL_Texture jpeg;
    ASSERT_TRUE(jpeg.LoadTexture(path("flat.jpg").c_str(), nullptr));
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    const Bytes back = readBack(GL_RGB, 3);
    ASSERT_EQ(back.size(), flat.size());
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_NEAR(back[i], flat[i], 3) << i;
}

TEST_F(GlTextureFiles, NullRecordMeansTheDefaults)
{
    write("p.png", 4, 4, 32);
    CGL_Texture texture;
    ASSERT_TRUE(texture.LoadTexture(path("p.png").c_str(), nullptr));
    EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(texParameter(GL_GENERATE_MIPMAP), GL_FALSE);
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), 0);

    // Reloads the same object with flag 4, so the defaults from the first load must be replaced. 4
    // x 4 halves to 2 and then 1.
    const STextureParams mipmaps{GL_NEAREST, GL_NEAREST, GL_REPEAT, 4, 0};
    ASSERT_TRUE(texture.LoadTexture(path("p.png").c_str(), &mipmaps));
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), 2);
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 2), 1);
}

TEST_F(GlTextureFiles, LetterCaseOfTheExtensionDoesNotMatter)
{
    const Bytes pixels = write("lower.png", 4, 2, 32);
    ASSERT_TRUE(WritePicture(path("UPPER.PNG"), 4, 2, 32, pixels));
    for (const char *name : {"lower.png", "UPPER.PNG"}) {
        SCOPED_TRACE(name);
        CGL_Texture texture;
        ASSERT_TRUE(texture.LoadTexture(path(name).c_str()));
        EXPECT_EQ(readBack(GL_RGBA, 4), pixels);
    }
    // Starts at a value no check expects, so the codec type must really be written by the call.
    // The caller owns the returned codec, hence the unique_ptr.
    int type = -1;
    std::unique_ptr<CGraflib> codec(CGL_Texture::CreateGraflibObject("a.PnG", &type));
    EXPECT_NE(dynamic_cast<CGraflibPng *>(codec.get()), nullptr);
    EXPECT_EQ(type, EFILETYPE_PNG);
}

// Flags 1 and 2 act on picture files, both for a colour file alone and for a colour and alpha
// pair.
TEST_F(GlTextureFiles, MirrorAndFlipBeforeTheUpload)
{
    const Bytes colour = write("c.tga", 4, 3, 24);
    const Bytes alpha = write("a.tga", 4, 3, 8);
    Bytes combined;
    // Interleaves the two pictures into RGBA, which is what the pair load should produce before
    // any mirroring.
    for (size_t i = 0; i < alpha.size(); ++i)
        combined.insert(combined.end(), {colour[i * 3], colour[i * 3 + 1], colour[i * 3 + 2], alpha[i]});

    struct {
        int flags;
        // Takes pixels, width, height and bytes per pixel. The lambdas capture nothing and so
        // convert to this plain function pointer.
        Bytes (*transform)(const Bytes &, int, int, int);
    } const table[] = {
        {0, [](const Bytes &b, int, int, int) { return b; }},
        {1, Mirrored},
        {2, Flipped},
        {3, [](const Bytes &b, int w, int h, int bpp) { return Flipped(Mirrored(b, w, h, bpp), w, h, bpp); }},
    };
    for (const auto &c : table) {
        SCOPED_TRACE(c.flags);
        const STextureParams p{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, c.flags, 0};
        CGL_Texture single;
        ASSERT_TRUE(single.LoadTexture(path("c.tga").c_str(), &p));
        EXPECT_EQ(readBack(GL_RGB, 3), c.transform(colour, 4, 3, 3));

        CGL_Texture pair;
        // The pair load answers a number, not a bool: 1 for success, 2 when the alpha is zero
        // everywhere and 0 for other failures. A plain truth test would take 2 for success.
        ASSERT_EQ(pair.LoadTexture(path("c.tga").c_str(), path("a.tga").c_str(), &p), 1);
        EXPECT_EQ(readBack(GL_RGBA, 4), c.transform(combined, 4, 3, 4));
    }
}

// A file load puts the new picture into the existing name, even when size, depth and file type all
// change. Raster loads behave differently, see NamesLiveAsLongAsTheirOwner.
TEST_F(GlTextureFiles, ReloadKeepsTheName)
{
    write("first.png", 4, 4, 32);
    const Bytes second = write("second.tga", 8, 2, 24);
    CGL_Texture texture;
    ASSERT_TRUE(texture.LoadTexture(path("first.png").c_str()));
    const unsigned name = texture.mTexId;
    ASSERT_TRUE(texture.LoadTexture(path("second.tga").c_str()));
    EXPECT_EQ(texture.mTexId, name);
    EXPECT_EQ(texture.mWidth, 8);
    EXPECT_EQ(texture.mBits, 24);
    EXPECT_EQ(readBack(GL_RGB, 3), second);
}

// Missing, damaged and unsupported files must make the load return false and leave the old texture
// with its pixels as they were.
TEST_F(GlTextureFiles, FailedLoadsKeepTheTextureAndTheProcess)
{
    const Bytes pixels = write("good.png", 4, 4, 32);
    // 100 equal bytes contain neither a PNG nor a JPEG signature, so the decoder has to give up at
    // the header and return to the caller instead of ending the process.
    ImageFixtures::WriteAll(path("broken.png"), Bytes(100, 0x42));
    ImageFixtures::WriteAll(path("broken.jpg"), Bytes(100, 0x42));
    Write32BitTga(path("deep.tga"), 4, 4);

    CGL_Texture texture;
    ASSERT_TRUE(texture.LoadTexture(path("good.png").c_str()));
    const unsigned name = texture.mTexId;
    for (const char *file : {"missing.png", "missing.tga", "broken.png", "broken.jpg", "deep.tga"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(texture.LoadTexture(path(file).c_str()));
        EXPECT_EQ(texture.mTexId, name);
        EXPECT_EQ(texture.mWidth, 4);
        EXPECT_EQ(texture.mBits, 32);
        // Binds the old texture explicitly, so the pixel check does not depend on what a failed
        // load leaves bound.
        glBindTexture(GL_TEXTURE_2D, name);
        EXPECT_EQ(readBack(GL_RGBA, 4), pixels);
    }
    // These failures record no Error trace. An unknown extension does, as the next load shows.
    EXPECT_TRUE(errors().empty());

    EXPECT_FALSE(texture.LoadTexture(path("picture.gif").c_str()));
    EXPECT_EQ(errors(), std::vector<std::string>{"LoadTexture: Unbekanntes Grafikformat: " + path("picture.gif")});
    EXPECT_EQ(texture.mTexId, name);

    // The recorder keeps collecting, so the previous message has to go before the next exact
    // comparison.
    TraceRecorder::clear();
    int type = -1;
    EXPECT_EQ(CGL_Texture::CreateGraflibObject("x.gif", &type), nullptr);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(errors(), std::vector<std::string>{"CreateGraflibObjectCGL_TextureU: unbekanntes Texturformat Dateiname: x.gif"});
}

// Loads the colour from one file and the alpha from another into a single RGBA texture, then goes
// through the ways this can fail.
TEST_F(GlTextureFiles, ColourPlusAlpha)
{
    const Bytes colour = write("c.tga", 8, 8, 24);
    const Bytes alpha = write("a.tga", 8, 8, 8);
    writeFilled("zero.tga", 8, 8, 8, 0);
    write("small.tga", 4, 8, 8);

    const STextureParams mipmaps{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, 4, 0};
    CGL_Texture texture;
    ASSERT_EQ(texture.LoadTexture(path("c.tga").c_str(), path("a.tga").c_str(), &mipmaps), 1);
    EXPECT_EQ(texture.mBits, 32);
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    // The pair load leaves GL's automatic generation off even with flag 4, yet level 1 must exist.
    EXPECT_EQ(texParameter(GL_GENERATE_MIPMAP), GL_FALSE);
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), 4); // generated from level 0
    const Bytes back = readBack(GL_RGBA, 4);
    for (size_t i = 0; i < alpha.size(); ++i)
        ASSERT_EQ(back[i * 4 + 3], alpha[i]) << i;

    // Without an alpha file: the colour file alone, as RGB.
    CGL_Texture rgb;
    ASSERT_EQ(rgb.LoadTexture(path("c.tga").c_str(), nullptr, nullptr), 1);
    EXPECT_EQ(rgb.mBits, 24);
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    EXPECT_EQ(readBack(GL_RGB, 3), colour);
    EXPECT_TRUE(errors().empty());

    // Each row gives the files, the result and the exact error texts. Alphas of another size fail
    // without any message, and an 8-bit file is refused as the colour picture.
    struct {
        const char *name;
        const char *colourFile;
        const char *alphaFile;
        int result;
        std::vector<std::string> shown;
    } const failures[] = {
        {"alpha zero everywhere", "c.tga", "zero.tga", 2, {"***** Textur ladefehler Num=1"}},
        {"alpha of another size", "c.tga", "small.tga", 0, {}},
        {"missing colour file", "none.tga", "a.tga", 0, {"***** Textur ladefehler:" + path("none.tga") + " Num=0"}},
        {"missing alpha file", "c.tga", "none.tga", 0, {"***** Textur ladefehler:" + path("none.tga") + " Num=0"}},
        {"colour of the wrong depth", "a.tga", nullptr, 0, {"***** Textur ladefehler:" + path("a.tga") + " Num=0"}},
        {"unknown alpha type", "c.tga", "a.gif", 0,
         {"CreateGraflibObjectCGL_TextureU: unbekanntes Texturformat Dateiname: " + path("a.gif")}},
    };
    for (const auto &c : failures) {
        SCOPED_TRACE(c.name);
        TraceRecorder::clear();
        CGL_Texture fresh;
        // The temporary strings from path live until the end of the whole expression, so their
        // c_str pointers stay valid during the call.
        EXPECT_EQ(fresh.LoadTexture(path(c.colourFile).c_str(), c.alphaFile ? path(c.alphaFile).c_str() : nullptr,
                                    nullptr),
                  c.result);
        // A fresh object must still have no name after a failure, including the one reported as 2.
        EXPECT_EQ(fresh.mTexId, 0u);
        EXPECT_EQ(errors(), c.shown);
    }
}

// One-channel loads use the sized format GL_ALPHA8, where the ordinary file load reports GL_ALPHA.
// Both LoadTransparentTexture and LoadShadowMap take 8-bit pictures and refuse deeper ones.
TEST_F(GlTextureFiles, TransparentTextures)
{
    const Bytes grey = write("mask.tga", 8, 4, 8);
    write("deep.tga", 4, 4, 16);

    CGL_Texture texture;
    ASSERT_TRUE(texture.LoadTransparentTexture(path("mask.tga").c_str(), nullptr));
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_ALPHA8);
    EXPECT_EQ(texture.mBits, 8);
    EXPECT_EQ(readBack(GL_ALPHA, 1), grey);

    EXPECT_FALSE(texture.LoadTransparentTexture(path("deep.tga").c_str(), nullptr));
    EXPECT_FALSE(texture.LoadTransparentTexture(path("missing.png").c_str(), nullptr));
    // Both texts appear in the order of the two calls, as nothing is cleared between them. The
    // first ends with the depth that was refused.
    EXPECT_EQ(errors(), (std::vector<std::string>{"Unsupported Bitformat in: " + path("deep.tga") + " 16",
                                                  "LoadTransparentTextureTexture not known: " + path("missing.png")}));

    CGL_Texture shadow;
    EXPECT_TRUE(shadow.LoadShadowMap(path("mask.tga").c_str(), nullptr));
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_ALPHA8);
    EXPECT_EQ(readBack(GL_ALPHA, 1), grey);
    write("colour.tga", 4, 4, 24);
    EXPECT_FALSE(shadow.LoadShadowMap(path("colour.tga").c_str(), nullptr));
}

// Colour and alpha pictures inside one container file, found by their offsets.
TEST_F(GlTextureFiles, PicturesInsideOneFile)
{
    const Bytes colour = write("c.png", 8, 4, 24);
    const Bytes alpha = writeFilled("a.tga", 8, 4, 8, 200);
    writeFilled("zero.tga", 8, 4, 8, 0);
    write("small.tga", 4, 4, 8);
    // Because of this prefix no picture starts at offset 0, so a load that ignores mFilePosition
    // fails.
    Bytes container(37, 0xEE); // something in front of the first picture
    auto append = [&](const char *name) {
        SFileReadInfo info;
        const Bytes bytes = ImageFixtures::ReadAll(path(name));
        // The position is taken before the bytes are added, so it is the offset of the picture's
        // first byte: 37 for the first one.
        info.mFilePosition = unsigned(container.size());
        info.mFileSize = int(bytes.size());
        container.insert(container.end(), bytes.begin(), bytes.end());
        return info;
    };
    SFileReadInfo colourAt = append("c.png");
    SFileReadInfo alphaAt = append("a.tga");
    SFileReadInfo zeroAt = append("zero.tga");
    SFileReadInfo smallAt = append("small.tga");
    ImageFixtures::WriteAll(path("cache.dat"), container);
    const std::string file = path("cache.dat");

    CGL_Texture texture;
    // The types are passed along because the container's name says nothing about the pictures
    // inside it.
    ASSERT_EQ(texture.LoadTransparentTexture(file.c_str(), EFILETYPE_PNG, EFILETYPE_TGA, &colourAt, &alphaAt, nullptr), 1);
    EXPECT_EQ(texture.mBits, 32);
    EXPECT_EQ(texture.mWidth, 8);
    Bytes combined;
    for (size_t i = 0; i < alpha.size(); ++i)
        combined.insert(combined.end(), {colour[i * 3], colour[i * 3 + 1], colour[i * 3 + 2], alpha[i]});
    EXPECT_EQ(readBack(GL_RGBA, 4), combined);
    const unsigned first = texture.mTexId;

    // Halved once when the picture is at least mHalveFrom wide; the old texture goes.
    const STextureParams halve{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, 0, 8};
    // Without alpha info the colour picture is loaded alone and stays at 24 bits. Its width of 8
    // just reaches mHalveFrom, so 8 x 4 becomes 4 x 2.
    ASSERT_EQ(texture.LoadTransparentTexture(file.c_str(), EFILETYPE_PNG, 1, &colourAt, nullptr, &halve), 1);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_EQ(texture.mWidth, 4);
    EXPECT_EQ(texture.mHeight, 2);
    EXPECT_EQ(texture.mBits, 24);
    const Bytes halved = readBack(GL_RGB, 3);
    // Each value is the mean of a 2 x 2 block, rounded down.
    const int expected = (colour[0] + colour[3] + colour[24] + colour[27]) / 4;
    EXPECT_EQ(halved[0], expected);

    // All cases read the same colour picture and vary the alpha or the stated type. The type alone
    // decides, so EFILETYPE_GIF fails although the bytes are a valid PNG.
    struct {
        const char *name;
        int colourType;
        SFileReadInfo *alphaInfo;
        int result;
        std::vector<std::string> shown;
    } const failures[] = {
        {"alpha zero everywhere", EFILETYPE_PNG, &zeroAt, 2, {"***** Textur ladefehler Num=1"}},
        {"sizes differ", EFILETYPE_PNG, &smallAt, 0, {"Alpha-Textur und Grafik verschieden gro?"}},
        {"unknown colour type", EFILETYPE_GIF, &alphaAt, 0, {"CGL_Texture::LoadTransparentTexture Texture not known"}},
    };
    for (const auto &c : failures) {
        SCOPED_TRACE(c.name);
        TraceRecorder::clear();
        CGL_Texture fresh;
        EXPECT_EQ(fresh.LoadTransparentTexture(file.c_str(), c.colourType, EFILETYPE_TGA, &colourAt, c.alphaInfo, nullptr),
                  c.result);
        EXPECT_EQ(fresh.mTexId, 0u);
        EXPECT_EQ(errors(), c.shown);
    }
}

} // namespace
