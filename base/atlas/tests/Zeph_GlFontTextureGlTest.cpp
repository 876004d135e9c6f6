// The cover-flow wheel's textures and bitmap font.
#include "GlFeedback.h"
#include "GlTestContext.h"
#include "TextureFixtures.h"
#include "ZEPH_CGL_FontTableau.h"
#include "ZEPH_CGL_Texture.h"

#include <GL/gl.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Gives each test its own temporary directory on top of the GL context. QTemporaryDir removes the
// directory with its files when the fixture is destroyed, so tests need no clean-up of their own
// for files.
class ZephGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
    }
    // Returns a string by value. The callers' c_str() pointers therefore last only to the end of
    // the full expression, which is enough for a single load call but not for storing the pointer.
    std::string Path(const char *name) const { return mDir.filePath(name).toStdString(); }

    QTemporaryDir mDir;
};

// Reads a property of mipmap level 0. The texture stays bound afterwards, so whatever the caller
// had bound before is lost.
GLint LevelParameter(unsigned texture, GLenum name)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

GLint TextureParameter(unsigned texture, GLenum name)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Depth selects the format: 32 bits give RGBA, 24 give RGB and 8 give alpha only. CreateTexture
// returns the depth it uploaded, and 0 for a null image.
TEST_F(ZephGl, CreateTextureUploadsByDepthWithANewNameEachCall)
{
    const struct {
        unsigned bits;
        GLenum format;
    } cases[] = {{32, GL_RGBA}, {24, GL_RGB}, {8, GL_ALPHA}};
    ZEPH_CGL_Texture texture;
    std::vector<unsigned> names;
    for (const auto &c : cases) {
        ZEPH_CDataRect image;
        image.mWidth = 5; // rows of 5 pixels are no multiple of 4 bytes at 8 and 24 bits
        image.mHeight = 3;
        image.mBits = c.bits;
        // Rows are packed without padding: 60 bytes in all at 32 bits, 45 at 24 and 15 at 8. An
        // upload that assumed rows aligned to 4 bytes would read past the end of the two smaller
        // buffers.
        std::vector<unsigned char> pixels(size_t(5 * 3 * c.bits / 8), 0x7f);
        image.mData = pixels.data();
        EXPECT_EQ(texture.CreateTexture(&image), int(c.bits));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(texture.mWidth, 5);
        EXPECT_EQ(texture.mHeight, 3);
        EXPECT_EQ(LevelParameter(texture.mTexId, GL_TEXTURE_INTERNAL_FORMAT), GLint(c.format)) << c.bits;
        EXPECT_EQ(LevelParameter(texture.mTexId, GL_TEXTURE_WIDTH), 5);
        EXPECT_EQ(TextureParameter(texture.mTexId, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(TextureParameter(texture.mTexId, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(TextureParameter(texture.mTexId, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        GLint mode = 0;
        // The environment mode belongs to the texture unit and not to the texture, so it is
        // queried without a name.
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_MODULATE);
        names.push_back(texture.mTexId);
        // The buffer belongs to the vector. Clearing the pointer keeps the image from still
        // holding it when the image is destroyed.
        image.mData = nullptr;
    }
    // unique() only drops equal neighbours, hence the sort. It returns end() exactly when no name
    // occurred twice.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(texture.CreateTexture(nullptr), 0);
    // The one texture object was reused for all three uploads, so the collected list is what still
    // reaches the earlier names.
    for (unsigned name : names)
        glDeleteTextures(1, &name);
    texture.DeleteTexture();
}

// Destroying the object must not free the GL texture. Whoever keeps the name has to delete it, as
// the last line does here.
TEST_F(ZephGl, TextureOutlivesItsObjectUntilDeleted)
{
    unsigned name = 0;
    {
        ZEPH_CGL_Texture texture;
        ZEPH_CDataRect image;
        image.mWidth = image.mHeight = 1;
        image.mBits = 24;
        unsigned char pixel[3] = {1, 2, 3};
        image.mData = pixel;
        texture.CreateTexture(&image);
        name = texture.mTexId;
        image.mData = nullptr;
    }
    // glIsTexture is true only for a name that has been bound and not yet deleted, so a destructor
    // that freed the texture would show here.
    EXPECT_TRUE(glIsTexture(name));
    glDeleteTextures(1, &name);
}

TEST_F(ZephGl, LoadTexturePngAndJpg)
{
    // Top half red, bottom half blue (large enough that JPEG's chroma subsampling keeps
    // the halves apart).
    constexpr int kSide = 16;
    TextureFixtures::Bytes rgb;
    // Writes rows from the top with three bytes per pixel: rows 0 to 7 are 255, 0, 0 and rows 8 to
    // 15 are 0, 0, 255.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (unsigned char v : {y < kSide / 2 ? 255 : 0, 0, y < kSide / 2 ? 0 : 255})
                rgb.push_back(v);
    ASSERT_TRUE(TextureFixtures::WritePicture(Path("p.png"), kSide, kSide, 24, rgb));
    ASSERT_TRUE(TextureFixtures::WritePicture(Path("p.jpg"), kSide, kSide, 24, rgb));

    ZEPH_CGL_Texture png;
    ASSERT_TRUE(png.LoadTexturePng(Path("p.png").c_str()));
    EXPECT_EQ(png.mWidth, kSide);
    EXPECT_EQ(png.mHeight, kSide);
    EXPECT_EQ(png.mBits, 24);
    std::vector<unsigned char> read(size_t(kSide * kSide * 3));
    glBindTexture(GL_TEXTURE_2D, png.mTexId);
    // Asks for rows without padding, to match the size of the buffer. At 16 pixels a row has 48
    // bytes, which the default alignment of 4 would not pad either, but another side length could
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, read.data());
    EXPECT_GT(read[0], 200); // the first stored row stays first: red
    EXPECT_LT(read[2], 50);

    ZEPH_CGL_Texture jpg;
    ASSERT_TRUE(jpg.LoadTextureJpg(Path("p.jpg").c_str()));
    glBindTexture(GL_TEXTURE_2D, jpg.mTexId);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, read.data());
    // The PNG loader keeps the row order and the JPG loader reverses it, so the same picture
    // starts with its bottom row here. Limits stand in for exact values because JPEG is lossy.
    EXPECT_GT(read[2], 200); // flipped: blue first
    EXPECT_LT(read[0], 50);

    ZEPH_CGL_Texture missing;
    EXPECT_FALSE(missing.LoadTexturePng(Path("none.png").c_str()));
    EXPECT_EQ(missing.mWidth, 0);
    EXPECT_EQ(missing.mHeight, 0);
    // An existing file in the wrong format has to be refused as well, not only a missing one.
    EXPECT_FALSE(missing.LoadTextureTga(Path("p.png").c_str()));

    png.DeleteTexture();
    jpg.DeleteTexture();
    missing.DeleteTexture();
}

// Writes the glyph table: 256 records of left, top, right and bottom as 32-bit little-endian
// integers, 4096 bytes in all. The record index is the character code, so 'A' (65) starts at byte
// 1040. Codes beyond the end of the vector get a default rectangle.
void WriteBin(const std::string &path, const std::vector<CRectT<int>> &rects)
{
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 256; ++i) {
        const CRectT<int> r = i < int(rects.size()) ? rects[size_t(i)] : CRectT<int>();
        for (int v : {r.left, r.top, r.right, r.bottom}) {
            // Shifting an unsigned value fixes the byte order whatever the host uses: 41 becomes
            // the bytes 41, 0, 0, 0.
            const uint32_t word = uint32_t(v);
            const unsigned char bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
            out.write(reinterpret_cast<const char *>(bytes), 4);
        }
    }
}

// Loads a font whose glyphs are 16 high and 10 ('A'), 20 ('B'), 11 ('C') and 4 (space) wide. The
// widths differ so that the sums in the tests tell the glyphs apart.
class ZephFont : public ZephGl
{
protected:
    void SetUp() override
    {
        ZephGl::SetUp();
        TextureFixtures::Bytes white(size_t(64 * 32 * 4), 255);
        ASSERT_TRUE(TextureFixtures::WritePicture(Path("font.png"), 64, 32, 32, white));
        std::vector<CRectT<int>> rects(256);
        rects['A'].Set(0, 0, 10, 16);
        rects['B'].Set(10, 0, 30, 16);
        rects['C'].Set(30, 0, 41, 16);
        rects[' '].Set(41, 0, 45, 16);
        WriteBin(Path("R_font.bin"), rects);
        ASSERT_TRUE(mFont.LoadPngAlpha(Path("font.png").c_str(), Path("R_font.bin").c_str(), 200));
    }
    void TearDown() override
    {
        // Deleting a texture needs the GL context, so this comes before the base class's TearDown.
        mFont.DeleteTexture();
        ZephGl::TearDown();
    }

    ZEPH_CGL_FontTableau mFont;
};

// Trimming moves the left edge by -2 and the right edge by 2, so 'A' grows from 10 to 14. The
// spacing of -2 takes the overlap back, which leaves an advance of 12: two glyphs from 100 end at
// 124.
TEST_F(ZephFont, TrimmedGlyphsAreWiderAndSpacedByTheLeftMove)
{
    mFont.TrimRects(-2, -2, 2, 2);
    EXPECT_EQ(mFont.mSpacing, -2);
    const auto quads = QuadBounds(CaptureFeedback([&] { EXPECT_EQ(mFont.DrawStringRawUc("AA", 100, 10), 124); }));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 14.0f);
    EXPECT_FLOAT_EQ(quads[1].left - quads[0].left, 12.0f);
    EXPECT_EQ(mFont.FontWidth("AB"), 12 + 22);
    std::vector<int> widths;
    // The widths are running totals and not single advances: 12 after 'A', then 12 + 22 = 34 after
    // 'B'.
    mFont.FontWidths("AB", widths);
    EXPECT_EQ(widths, (std::vector<int>{12, 34}));
}

// The width is 10 + 20 + 11 = 41. Half of it in integers is 20, so drawing starts at 100 - 20 = 80
// and ends at 80 + 41 = 121.
TEST_F(ZephFont, CentredTextStartsHalfItsWidthLeft)
{
    ASSERT_EQ(mFont.FontWidth("ABC"), 41);
    int end = 0;
    const auto quads = QuadBounds(CaptureFeedback([&] { end = mFont.DrawStringRawCenter("ABC", 100, 10); }));
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].left, 80.0f);
    EXPECT_EQ(end, 121);
}

TEST_F(ZephFont, DrawStringRoundsTowardZero)
{
    // Of these positions only -3 moves, to -2; 3 and 0 are drawn where they were asked for. With
    // the shift of 10 the left edges are expected at 8, 13 and 10.
    const struct {
        int x, drawnAt;
    } cases[] = {{-3, -2}, {3, 3}, {0, 0}};
    for (const auto &c : cases) {
        // Shifted right, so that feedback does not clip negative positions.
        const auto quads = QuadBounds(CaptureFeedback([&] {
            glTranslatef(10.0f, 0.0f, 0.0f);
            mFont.DrawString("A", c.x, 10);
        }));
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(quads[0].left, float(c.drawnAt + 10)) << c.x;
    }
    // No state of its own: texturing stays as it was.
    glDisable(GL_TEXTURE_2D);
    mFont.DrawString("A", 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// The picture is loaded before the table. Without a picture no texture is made, but without a
// table the texture already exists with its size and depth, so a caller must delete it even though
// the load failed.
TEST_F(ZephGl, FontLoadFailuresNameTheMissingFile)
{
    TextureFixtures::Bytes white(size_t(8 * 8 * 4), 255);
    ASSERT_TRUE(TextureFixtures::WritePicture(Path("f.png"), 8, 8, 32, white));

    ZEPH_CGL_FontTableau noPicture;
    EXPECT_FALSE(noPicture.LoadPngAlpha(Path("gone.png").c_str(), Path("R_f.bin").c_str(), 100));
    EXPECT_EQ(noPicture.mLastError, "Datei nicht gefunden:" + Path("gone.png"));
    EXPECT_EQ(noPicture.mTexId, 0u);

    ZEPH_CGL_FontTableau noTable;
    EXPECT_FALSE(noTable.LoadPngAlpha(Path("f.png").c_str(), Path("R_gone.bin").c_str(), 100));
    EXPECT_EQ(noTable.mLastError, "Datei nicht gefunden:" + Path("R_gone.bin"));
    EXPECT_NE(noTable.mTexId, 0u);
    EXPECT_EQ(noTable.mWidth, 8);
    EXPECT_EQ(noTable.mBits, 32);
    noTable.DeleteTexture();
}

} // namespace
