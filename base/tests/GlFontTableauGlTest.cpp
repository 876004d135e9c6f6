/*
 * Exercises CGL_FontTableau with glyph tables and pictures that the tests generate themselves in a
 * temporary folder. The helpers write rectangles as one of two binary table forms and paint
 * pictures whose alpha marks the ink. Table tests then compare the pixel rectangles in mRects with
 * the texture rectangles in mTexRects; drawing tests capture quads through CaptureFeedback or read
 * pixels back from a framebuffer. The picture is loaded before its table, because converting
 * between the two kinds of rectangle takes the picture's size.
 */
#include "CGL_FontTableau.h"
#include "GlFeedback.h"
#include "GlTestContext.h"
#include "TextureFixtures.h"
#include "TraceRecorder.h"

#include <GL/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Both sizes are powers of two, so pixel / size is exact in a float and can be compared with
// EXPECT_EQ. They differ, so a mix-up of width and height shows.
constexpr int kW = 256;
constexpr int kH = 128;

void appendLittleEndian(std::vector<unsigned char> &out, uint32_t word)
{
    // Shifting makes the byte order independent of the host: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(word >> (8 * i)));
}

void writeBytes(const std::string &path, const std::vector<unsigned char> &bytes)
{
    // The stream is a temporary, closed at the end of this statement, so the data is on file
    // before a loader opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

// An old table: `count` records of four little-endian int32.
void writeBin(const std::string &path, const std::vector<CRectT<int>> &rects, int count = 256)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < count; ++i) {
        // Records beyond the end of the list are filled with default rectangles, so the file size
        // depends on `count` alone: 16 bytes for each record.
        const CRectT<int> r = i < int(rects.size()) ? rects[size_t(i)] : CRectT<int>();
        for (int v : {r.left, r.top, r.right, r.bottom})
            appendLittleEndian(bytes, uint32_t(v));
    }
    writeBytes(path, bytes);
}

// A new table: 256 records of four little-endian float32.
void writeRects(const std::string &path, const std::vector<CRectT<float>> &rects)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 256; ++i) {
        const CRectT<float> r = i < int(rects.size()) ? rects[size_t(i)] : CRectT<float>();
        for (float v : {r.left, r.top, r.right, r.bottom}) {
            uint32_t word;
            // Copies the bit pattern. A conversion to uint32_t would turn 0.5f into 0, whereas its
            // bits are 0x3F000000, written as 00 00 00 3F.
            std::memcpy(&word, &v, 4);
            appendLittleEndian(bytes, word);
        }
    }
    writeBytes(path, bytes);
}

// A 256 x 128 RGBA tableau picture: white everywhere, alpha 255 inside the given blocks.
struct TableauPicture : CDataRect {
    explicit TableauPicture(const std::vector<CRectT<int>> &opaque)
    {
        mWidth = kW;
        mHeight = kH;
        mBits = 32;
        // The picture owns this buffer until its destructor runs, so the raster is valid only
        // while the TableauPicture lives.
        mData = new unsigned char[kW * kH * 4];
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                unsigned char *p = mData + (y * kW + x) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = 0;
                // Right and bottom are exclusive here: the block (0, 0, 16, 8) inks columns 0..15
                // and rows 0..7.
                for (const CRectT<int> &r : opaque)
                    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                        p[3] = 255;
            }
    }
    ~TableauPicture() { delete[] mData; }
};

// The picture's pixels, top row first.
TextureFixtures::Bytes pixelsOf(const CDataRect &picture)
{
    // The pointer pair copies the range, 256 * 128 * 32 / 8 = 131072 bytes for a tableau, so the
    // result outlives the picture. The cast to size_t makes the whole product run in the wide
    // type.
    return {picture.mData, picture.mData + size_t(picture.mWidth) * picture.mHeight * picture.mBits / 8};
}

class GlFontTableau : public GlTestContext
{
protected:
    void SetUp() override
    {
        // The base class goes first: the tests need its OpenGL context for every texture they
        // load.
        GlTestContext::SetUp();
        // Recorded lines are shared through static functions, so errors of an earlier test would
        // otherwise turn up in this one's list.
        TraceRecorder::clear();
        ASSERT_TRUE(dir.isValid());
    }

    // The tableau's picture as an upload of a raster, with exact filtering.
    void loadPicture(CGL_FontTableau &font, const std::vector<CRectT<int>> &opaque = {})
    {
        const TableauPicture picture(opaque);
        const STextureParams nearest{GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, 0, 0};
        // A failing ASSERT leaves only this helper, not the calling test, and is allowed here
        // because the function returns void.
        ASSERT_TRUE(font.LoadTexture(&picture, &nearest));
    }

    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }

    // A tableau PNG of the given ink blocks.
    std::string writeTableau(const char *name, const std::vector<CRectT<int>> &opaque)
    {
        const TableauPicture picture(opaque);
        // EXPECT rather than ASSERT, since gtest's fatal checks cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(TextureFixtures::WritePicture(path(name), kW, kH, 32, pixelsOf(picture)));
        return path(name);
    }

    QTemporaryDir dir;
};

TEST_F(GlFontTableau, OldTableGivesTextureRectangles)
{
    CGL_FontTableau font;
    loadPicture(font);
    // The index is the character's byte value, so 65 is 'A'; 200 lies beyond ASCII and covers the
    // upper half of the table.
    std::vector<CRectT<int>> rects(256);
    rects[65].Set(10, 20, 30, 52);
    rects[200].Set(100, 0, 121, 17);
    writeBin(path("R_old.bin"), rects);
    ASSERT_TRUE(font.InitTableauRects(path("R_old.bin")));

    EXPECT_EQ(font.mRects[65], CRectT<int>(10, 20, 30, 52));
    // (left / W, bottom / H, right / W, top / H), each a single-precision quotient.
    EXPECT_EQ(font.mTexRects[65], CRectT<float>(10.0f / 256.0f, 52.0f / 128.0f, 30.0f / 256.0f, 20.0f / 128.0f));
    // The vertical edges swap places: pixel bottom 17 becomes the texture rectangle's top, 17 /
    // 128, and pixel top 0 its bottom.
    EXPECT_EQ(font.mTexRects[200], CRectT<float>(100.0f / 256.0f, 17.0f / 128.0f, 121.0f / 256.0f, 0.0f));
}

TEST_F(GlFontTableau, NewTableGivesPixelRectangles)
{
    CGL_FontTableau font;
    loadPicture(font);
    std::vector<CRectT<float>> rects(256);
    // In this form the table already holds texture coordinates, and pixels are derived from them:
    // 0.5 * 256 = 128, 0.25 * 128 = 32, 0.75 * 256 = 192, 0.5 * 128 = 64.
    rects[65].Set(0.5f, 0.25f, 0.75f, 0.5f);
    rects[66].Set(0.1f, 0.1f, 0.2f, 0.2f); // 25.6 and 12.8 are cut towards zero
    writeRects(path("new.rects"), rects);
    ASSERT_TRUE(font.InitTableauRectsNeu(path("new.rects")));
    EXPECT_EQ(font.mRects[65], CRectT<int>(128, 32, 192, 64));
    // Rounding to nearest would give 26 and 13 for the first corner. The second, 51.2 and 25.6, is
    // cut to 51 and 25.
    EXPECT_EQ(font.mRects[66], CRectT<int>(25, 12, 51, 25));
    // Unlike the old form, the four values are kept in their order, without exchanging top and
    // bottom.
    EXPECT_EQ(font.mTexRects[65], CRectT<float>(0.5f, 0.25f, 0.75f, 0.5f));
}

TEST_F(GlFontTableau, ShortTableKeepsTheGlyphsItDoesNotReach)
{
    CGL_FontTableau font;
    loadPicture(font);
    // The first, complete table gives every glyph a known rectangle, so that what the second load
    // leaves alone can be told from a default.
    writeBin(path("full.bin"), std::vector<CRectT<int>>(256, CRectT<int>(1, 2, 3, 4)));
    ASSERT_TRUE(font.InitTableauRects(path("full.bin")));
    writeBin(path("short.bin"), std::vector<CRectT<int>>(256, CRectT<int>(5, 6, 7, 8)), 128);
    // 128 records * 16 bytes = 2048, half of a full table.
    ASSERT_EQ(CFileIO::GetFileSize(path("short.bin").c_str()), 2048);
    ASSERT_TRUE(font.InitTableauRects(path("short.bin")));
    for (int i = 0; i < 256; ++i) {
        const CRectT<int> expected = i < 128 ? CRectT<int>(5, 6, 7, 8) : CRectT<int>(1, 2, 3, 4);
        EXPECT_EQ(font.mRects[i], expected) << i;
        // The texture rectangles must agree with the pixel ones on both sides of the boundary: 5 /
        // 256 up to glyph 127 and 1 / 256 from glyph 128 on.
        EXPECT_EQ(font.mTexRects[i].left, float(expected.left) / 256.0f) << i;
    }
}

TEST_F(GlFontTableau, MissingTableIsShownAndKeepsThePicture)
{
    CGL_FontTableau font;
    loadPicture(font);
    const unsigned name = font.mTexId;
    // Set by hand, so that a failed read which cleared or overwrote the rectangles would be
    // noticed.
    font.Rect(65, 1, 2, 3, 4);
    const std::string missing = path("missing.bin");
    EXPECT_FALSE(font.InitTableauRects(missing));
    EXPECT_FALSE(font.InitTableauRectsNeu(missing));
    // The texts are compared whole and in call order. Both functions name InitTableauRects after
    // the asterisks; only the leading word tells them apart.
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Error),
              (std::vector<std::string>{"InitTableauRects ***** CGL_FontTableau::InitTableauRects failed:" + missing,
                                        "InitTableauRectsNeu ***** CGL_FontTableau::InitTableauRects failed:" + missing}));
    EXPECT_EQ(font.mTexId, name);
    // Still a texture name to OpenGL, so the failed calls have not deleted it either.
    EXPECT_TRUE(glIsTexture(name));
    EXPECT_EQ(font.mRects[65], CRectT<int>(1, 2, 3, 4));
}

TEST_F(GlFontTableau, TrimmingWidensOnlyRealGlyphs)
{
    CGL_FontTableau font;
    loadPicture(font);
    font.Rect('a', 10, 10, 20, 30);
    font.Rect('b', 30, 10, 36, 30);
    font.Rect('c', 50, 10, 50, 30); // empty
    const int before = font.FontWidth("ab");
    // The four numbers are added to left, top, right and bottom: 'a' goes from (10, 10, 20, 30) to
    // (8, 8, 22, 32). The zero-width 'c' has to stay empty, or it would become a visible 4 pixel
    // glyph.
    font.TrimRects(-2, -2, 2, 2);
    EXPECT_EQ(font.mRects['a'], CRectT<int>(8, 8, 22, 32));
    EXPECT_EQ(font.mRects['c'], CRectT<int>(50, 10, 50, 30));
    // Each of the two glyphs grows by 2 on either side, so 10 + 6 = 16 becomes 14 + 10 = 24.
    EXPECT_EQ(font.FontWidth("ab"), before + 8);
    EXPECT_EQ(font.mTexRects['a'], CRectT<float>(8.0f / 256.0f, 32.0f / 128.0f, 22.0f / 256.0f, 8.0f / 128.0f));

    // Works on the trimmed rectangle, not the first one: (8, 8, 22, 32) halves to (4, 4, 11, 16).
    // The texture rectangle follows, still divided by the unscaled picture width of 256.
    font.ScaleRects(0.5f);
    EXPECT_EQ(font.mRects['a'], CRectT<int>(4, 4, 11, 16));
    EXPECT_EQ(font.mTexRects['a'].right, 11.0f / 256.0f);
}

TEST_F(GlFontTableau, MeasuringCountsBytes)
{
    CGL_FontTableau font;
    loadPicture(font);
    font.Rect('a', 0, 0, 7, 10);
    font.Rect('b', 0, 0, 5, 10);
    font.Rect(200, 0, 0, 11, 10);
    // The space is the glyph with the line height, 27 - 3 = 24; the letters here are only 10 high.
    font.Rect(' ', 0, 3, 4, 27);

    EXPECT_EQ(font.FontWidth(""), 0);
    EXPECT_EQ(font.FontWidth("ab"), 12);
    // Where char is signed this byte is -56, so the lookup has to go through an unsigned value to
    // reach entry 200. The escape stands last in the literal because \x swallows all hex digits
    // that follow it.
    EXPECT_EQ(font.FontWidth("\xC8"), 11); // byte 200, not a UTF-8 sequence
    EXPECT_EQ(font.FontHeight(), 24);

    // The 99 already in the list shows that FontWidths appends: an empty text adds nothing and
    // removes nothing.
    std::vector<int> widths{99};
    font.FontWidths("", widths);
    EXPECT_EQ(widths, std::vector<int>{99});
    font.FontWidths("ab\xC8", widths);
    // One running total after each byte: 7, 7 + 5 = 12, 12 + 11 = 23.
    EXPECT_EQ(widths, (std::vector<int>{99, 7, 12, 23}));
}

TEST_F(GlFontTableau, TextureModesPickFiltersAndFlags)
{
    struct {
        int mode;
        int min, mag, flags;
    } const table[] = {
        {ETEXMODE_NEAREST, GL_NEAREST, GL_NEAREST, 0},
        {ETEXMODE_LINEAR, GL_LINEAR, GL_LINEAR, 0},
        {ETEXMODE_MIPMAPS, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 12},
        {7, GL_NEAREST, GL_NEAREST, 0}, // other modes only clear the flags
    };
    for (const auto &c : table) {
        SCOPED_TRACE(c.mode);
        // No row of the table expects the flags to stay 5, so a mode that forgets to set them
        // fails. GL_REPEAT is the counterpart: the wrap mode must come through unchanged.
        STextureParams p{GL_NEAREST, GL_NEAREST, GL_REPEAT, 5, 0};
        CGL_FontTableau::GetTexParams(&p, ETexMode(c.mode));
        EXPECT_EQ(p.mMinFilter, c.min);
        EXPECT_EQ(p.mMagFilter, c.mag);
        EXPECT_EQ(p.mFlags, c.flags);
        EXPECT_EQ(p.mWrap, GL_REPEAT);
    }
}

// Adds a ready font with three measured glyphs to the table fixture. The glyph sizes differ in
// width (6, 10, 12) but share the height 24, so positions in the drawing tests can be added up by
// hand.
class GlFontDrawing : public GlFontTableau
{
protected:
    void SetUp() override
    {
        // Must come before loadPicture, which uploads a texture and so needs the context.
        GlFontTableau::SetUp();
        loadPicture(font);
        // Set directly, because loadPicture passes no window height; the functions counting y from
        // the top subtract from it.
        font.mWindowHeight = 768;
        font.Rect(' ', 0, 10, 6, 34); // line height 24
        font.Rect('a', 10, 0, 20, 24);
        font.Rect('b', 20, 0, 32, 24);
    }

    // Takes the lower left corner and a size, and returns least and greatest coordinates, the form
    // in which QuadBounds reports a quad.
    static CRectT<float> box(float x, float y, float w, float h) { return CRectT<float>(x, y, x + w, y + h); }

    CGL_FontTableau font;
};

TEST_F(GlFontDrawing, OneLineFromTheTopOrFromTheBottom)
{
    int end = 0;
    // y counts down from the window's top to the top of the line: 768 - 0 - 24 = 744 is its lower
    // edge. The return value is the x after the last glyph, 5 + 6 = 11.
    auto quads = QuadBounds(CaptureFeedback([&] { end = font.DrawStringRaw(" ", 5, 0); }));
    EXPECT_EQ(quads, std::vector<CRectT<float>>{box(5, 744, 6, 24)});
    EXPECT_EQ(end, 11);

    // With the Uc form y is the lower edge itself, counted from the bottom, and the window height
    // plays no part.
    quads = QuadBounds(CaptureFeedback([&] { end = font.DrawStringRawUc(" ", 5, 0); }));
    EXPECT_EQ(quads, std::vector<CRectT<float>>{box(5, 0, 6, 24)});

    // 768 - 40 - 24 = 704. 'b' starts where 'a' ends, at 100 + 10, and the text ends at 110 + 12 =
    // 122.
    quads = QuadBounds(CaptureFeedback([&] { end = font.DrawStringRaw("ab", 100, 40); }));
    EXPECT_EQ(quads, (std::vector<CRectT<float>>{box(100, 704, 10, 24), box(110, 704, 12, 24)}));
    EXPECT_EQ(end, 122);
}

TEST_F(GlFontDrawing, LimitedLinesBreakAtBackslashAndAfterTheCrossingGlyph)
{
    int end = 0;
    // A backslash draws nothing and goes one line lower, back to the start x.
    auto quads = QuadBounds(CaptureFeedback([&] { end = font.DrawStringLimitUc("a\\b", 50, 500, 1000); }));
    EXPECT_EQ(quads, (std::vector<CRectT<float>>{box(50, 500, 10, 24), box(50, 476, 12, 24)}));
    EXPECT_EQ(end, 62);

    // 'b' ends at 72 > 65 and is drawn whole; the next glyph starts the next line.
    quads = QuadBounds(CaptureFeedback([&] { end = font.DrawStringLimitUc("abab", 50, 500, 65); }));
    EXPECT_EQ(quads, (std::vector<CRectT<float>>{box(50, 500, 10, 24), box(60, 500, 12, 24), box(50, 476, 10, 24),
                                                box(60, 476, 12, 24)}));

    // The top-down form converts y as DrawStringRaw does.
    quads = QuadBounds(CaptureFeedback([&] { font.DrawStringLimit("a", 0, 0, 1000); }));
    EXPECT_EQ(quads, std::vector<CRectT<float>>{box(0, 744, 10, 24)});
}

TEST_F(GlFontDrawing, DrawStringRestoresTexturingAndBlending)
{
    // Any colour but white will do here; it proves that the white found afterwards was set by
    // DrawString and that the caller's colour is not put back.
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    const int end = font.DrawString("ab", 0, 0);
    EXPECT_EQ(end, 22);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(std::vector<float>(colour, colour + 4), std::vector<float>(4, 1.0f));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // The font's texture stays bound after the call, although texturing is switched off.
    EXPECT_EQ(GLuint(bound), font.mTexId);
}

// Draws glyph 'A' of a tableau into a framebuffer and tells which of its rows show ink:
// for each row of the drawn glyph from its top down, whether the row is lit.
std::vector<bool> renderedRows(const CGL_FontTableau &font, int glyphHeight)
{
    // Off-screen, so the pixels do not depend on a window. The size has to equal the window height
    // the caller gave the font, 64, or the glyph lands on other rows.
    QOpenGLFramebufferObject target(64, 64);
    target.bind();
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    font.DrawString("A", 8, 8); // top edge 8 pixels below the window's top
    std::vector<unsigned char> pixels(64 * 64 * 4);
    // Rows arrive bottom first, four bytes per pixel, so pixel (x, y) starts at (y * 64 + x) * 4.
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    target.release();

    std::vector<bool> lit;
    for (int row = 0; row < glyphHeight; ++row) {
        // For a glyph 16 high, row 0 is window row 55 and row 15 is window row 40.
        const int y = 64 - 8 - 1 - row; // window y of the glyph's row, counted from the bottom
        // Column 10 lies two pixels inside the glyph, which starts at x = 8. Red is enough to
        // test, since white ink is blended onto black.
        lit.push_back(pixels[size_t(y * 64 + 10) * 4] > 128);
    }
    return lit;
}

// A glyph whose upper half is ink and whose lower half is empty must come out upright
// from either table form; the new form's pictures are stored bottom row first.
TEST_F(GlFontTableau, BothTableFormsDrawGlyphsUpright)
{
    // Eight lit rows followed by eight dark ones; a glyph drawn upside down would give the
    // reverse.
    std::vector<bool> upperHalf(16, false);
    for (int i = 0; i < 8; ++i)
        upperHalf[size_t(i)] = true;

    {
        SCOPED_TRACE("old form, picture top row first");
        // Glyph rows 0..15, ink in rows 0..7.
        const std::string picture = writeTableau("up.png", {CRectT<int>(0, 0, 16, 8)});
        std::vector<CRectT<int>> rects(256);
        rects['A'].Set(0, 0, 16, 16);
        // The space supplies the line height, 16, by which DrawString places the line below the
        // window's top.
        rects[' '].Set(16, 0, 24, 16);
        writeBin(path("R_up.bin"), rects);
        CGL_FontTableau font;
        ASSERT_TRUE(font.LoadPngAlpha(picture, path("R_up.bin"), 64, ETEXMODE_NEAREST));
        EXPECT_EQ(renderedRows(font, 16), upperHalf);
    }
    {
        SCOPED_TRACE("new form, picture bottom row first");
        // The same glyph stored upside down: its ink lies in stored rows 120..127.
        const std::string picture = writeTableau("down.png", {CRectT<int>(0, 120, 16, 128)});
        std::vector<CRectT<float>> rects(256);
        // Counted in stored rows: t = 112 / 128 at the glyph's lower edge, 128 / 128 at its
        // upper edge.
        rects['A'].Set(0.0f, 112.0f / 128.0f, 16.0f / 256.0f, 1.0f);
        // The same 16 rows as the glyph: (1 - 112 / 128) * 128, so the line height matches that of
        // the old form.
        rects[' '].Set(16.0f / 256.0f, 112.0f / 128.0f, 24.0f / 256.0f, 1.0f);
        writeRects(path("down.rects"), rects);
        CGL_FontTableau font;
        ASSERT_TRUE(font.LoadPngAlphaNeu(picture, path("down.rects"), 64, ETEXMODE_NEAREST));
        // The glyph takes stored rows 112..127. Row 127 is its top row, so the ink in 120..127 is
        // again the upper half.
        EXPECT_EQ(font.mRects['A'], CRectT<int>(0, 112, 16, 128));
        EXPECT_EQ(renderedRows(font, 16), upperHalf);
    }
}

TEST_F(GlFontTableau, PngLoadsTakeTheModeAndTheWindowHeight)
{
    const std::string picture = writeTableau("font.png", {CRectT<int>(0, 0, 8, 8)});
    std::vector<CRectT<int>> rects(256, CRectT<int>(0, 0, 8, 8));
    writeBin(path("R_font.bin"), rects);
    // Half the picture in each direction, which is 128 x 64 pixels.
    writeRects(path("font.rects"), std::vector<CRectT<float>>(256, CRectT<float>(0, 0, 0.5f, 0.5f)));

    CGL_FontTableau old;
    ASSERT_TRUE(old.LoadPngAlpha(picture, path("R_font.bin"), 600, ETEXMODE_NEAREST));
    EXPECT_EQ(old.mWindowHeight, 600);
    EXPECT_EQ(old.mBits, 32);
    EXPECT_EQ(old.mRects[99], CRectT<int>(0, 0, 8, 8));
    GLint filter = 0;
    // This asks about whatever texture is bound, so it relies on the load leaving its own texture
    // bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);

    CGL_FontTableau neu;
    ASSERT_TRUE(neu.LoadPngAlphaNeu(picture, path("font.rects"), 700, ETEXMODE_MIPMAPS));
    EXPECT_EQ(neu.mWindowHeight, 700);
    EXPECT_EQ(neu.mRects[99], CRectT<int>(0, 0, 128, 64));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
    GLint level1 = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
    // The first reduced level is half as wide, 256 / 2; a level that was never built would report
    // 0.
    EXPECT_EQ(level1, 128);

    // A picture that cannot be loaded ends the load before the table and the height.
    CGL_FontTableau missing;
    // Values no load would produce here, so that any write by the failing call is seen.
    missing.mWindowHeight = 5;
    missing.Rect(99, 1, 2, 3, 4);
    EXPECT_FALSE(missing.LoadPngAlpha(path("none.png"), path("R_font.bin"), 600, ETEXMODE_NEAREST));
    EXPECT_EQ(missing.mWindowHeight, 5);
    EXPECT_EQ(missing.mRects[99], CRectT<int>(1, 2, 3, 4));

    // A table that cannot be read is shown; the picture stays loaded.
    TraceRecorder::clear();
    CGL_FontTableau noTable;
    EXPECT_FALSE(noTable.LoadPngAlpha(picture, path("R_none.bin"), 600, ETEXMODE_NEAREST));
    // A false result does not mean an empty object: the texture exists and still belongs to the
    // tableau.
    EXPECT_NE(noTable.mTexId, 0u);
    EXPECT_TRUE(glIsTexture(noTable.mTexId));
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Error),
              std::vector<std::string>{"InitTableauRects ***** CGL_FontTableau::InitTableauRects failed:"
                                       + path("R_none.bin")});
}

TEST_F(GlFontTableau, OnUseLoadReadsThePictureAtTheFirstBind)
{
    const std::string picture = writeTableau("font.png", {CRectT<int>(0, 0, 8, 8)});
    writeBin(path("R_font.bin"), std::vector<CRectT<int>>(256, CRectT<int>(0, 0, 8, 8)));

    CGL_FontTableau font;
    ASSERT_TRUE(font.LoadPngAlphaOnUse(picture, path("R_font.bin"), 600, ETEXMODE_MIPMAPS));
    // Laid out from the header's size before any texture exists.
    EXPECT_EQ(font.mTexId, 0u);
    EXPECT_EQ(font.mWidth, kW);
    EXPECT_EQ(font.mHeight, kH);
    EXPECT_EQ(font.mWindowHeight, 600);
    EXPECT_EQ(font.mRects[99], CRectT<int>(0, 0, 8, 8));
    // 8 / 256 to the right, and 8 / 128 as top, because the old form exchanges the vertical edges
    // here too.
    EXPECT_FLOAT_EQ(font.mTexRects[99].right, 8.0f / kW);
    EXPECT_FLOAT_EQ(font.mTexRects[99].top, 8.0f / kH);

    // The first bind creates the texture with the mode given at load time; the second one further
    // down must find it and keep its name.
    font.BindTexture();
    ASSERT_NE(font.mTexId, 0u);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), font.mTexId);
    EXPECT_EQ(font.mBits, 32);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
    const unsigned texture = font.mTexId;
    font.BindTexture();
    EXPECT_EQ(font.mTexId, texture);

    // The table of float rectangles: the same rectangles as its immediate load, the picture
    // at the first bind.
    writeRects(path("font.rects"), std::vector<CRectT<float>>(256, CRectT<float>(0, 0, 0.5f, 0.5f)));
    CGL_FontTableau now;
    ASSERT_TRUE(now.LoadPngAlphaNeu(picture, path("font.rects"), 700, ETEXMODE_LINEAR));
    CGL_FontTableau later;
    ASSERT_TRUE(later.LoadPngAlphaNeuOnUse(picture, path("font.rects"), 700, ETEXMODE_LINEAR));
    EXPECT_EQ(later.mTexId, 0u);
    EXPECT_EQ(later.mWindowHeight, 700);
    // Samples are enough, since all 256 records are the same: the space, a letter and the last
    // entry.
    for (int c : {32, 99, 255}) {
        EXPECT_EQ(later.mRects[c], now.mRects[c]) << c;
        EXPECT_EQ(later.mTexRects[c], now.mTexRects[c]) << c;
    }
    later.BindTexture();
    ASSERT_NE(later.mTexId, 0u);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);

    // A file that is no PNG is refused at once, as the immediate load refuses it.
    CGL_FontTableau notPng;
    // The table file exists and can be read but does not begin as a PNG does, so this is a
    // different case from the missing file below.
    EXPECT_FALSE(notPng.LoadPngAlphaOnUse(path("R_font.bin"), path("R_font.bin"), 600, ETEXMODE_NEAREST));
    EXPECT_FALSE(notPng.LoadPngAlphaNeuOnUse(path("R_font.bin"), path("font.rects"), 600, ETEXMODE_NEAREST));
    CGL_FontTableau missing;
    EXPECT_FALSE(missing.LoadPngAlphaOnUse(path("none.png"), path("R_font.bin"), 600, ETEXMODE_NEAREST));
}

TEST_F(GlFontTableau, ColourAndAlphaTgaTableaux)
{
    using TextureFixtures::WritePicture;
    ASSERT_TRUE(WritePicture(path("Sans.tga"), 16, 8, 24, TextureFixtures::Bytes(16 * 8 * 3, 255)));
    ASSERT_TRUE(WritePicture(path("A_Sans.tga"), 16, 8, 8, TextureFixtures::Pattern(16, 8, 1)));
    ASSERT_TRUE(WritePicture(path("A_Empty.tga"), 16, 8, 8, TextureFixtures::Bytes(16 * 8, 0)));
    writeBin(path("R_Sans.bin"), std::vector<CRectT<int>>(256, CRectT<int>(0, 0, 4, 8)));

    CGL_FontTableau font;
    // The short name is expanded inside the folder to Sans.tga for colour, A_Sans.tga for alpha
    // and R_Sans.bin for the table.
    ASSERT_TRUE(font.Load(dir.path().toStdString(), "Sans", 480, ETEXMODE_LINEAR));
    EXPECT_EQ(font.mWindowHeight, 480);
    // 24 bits of colour and 8 bits of alpha are merged into one RGBA picture.
    EXPECT_EQ(font.mBits, 32);
    EXPECT_EQ(font.mRects[65], CRectT<int>(0, 0, 4, 8));
    // The divisors are this picture's 16 x 8: 4 / 16 = 0.25 and 8 / 8 = 1, with the vertical edges
    // exchanged.
    EXPECT_EQ(font.mTexRects[65], CRectT<float>(0.0f, 1.0f, 0.25f, 0.0f));

    // No table name: the rectangles stay as they are.
    CGL_FontTableau untouched;
    untouched.Rect(65, 1, 1, 2, 2);
    // Copied before the load, so the later comparison needs no assumption about what Rect computes
    // while no picture is present.
    const CRectT<float> texRect = untouched.mTexRects[65];
    ASSERT_TRUE(untouched.Load(path("Sans.tga"), path("A_Sans.tga"), "", 480, ETEXMODE_LINEAR));
    EXPECT_EQ(untouched.mRects[65], CRectT<int>(1, 1, 2, 2));
    EXPECT_EQ(untouched.mTexRects[65], texRect);

    // An empty alpha picture is reported but does not fail the load; a missing colour file does.
    CGL_FontTableau empty;
    EXPECT_TRUE(empty.Load(path("Sans.tga"), path("A_Empty.tga"), "", 480, ETEXMODE_LINEAR));
    CGL_FontTableau missing;
    EXPECT_FALSE(missing.Load(dir.path().toStdString(), "Serif", 480, ETEXMODE_LINEAR));
}

// One line of text from a tableau made of DejaVu Sans, drawn, read back and left in the
// build tree as font-demo.png for a look by eye.
TEST_F(GlFontTableau, DemoLineFromAGeneratedTableau)
{
    QImage sheet(kW, kH, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QFont face(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the glyphs the same whatever the screen's resolution.
    face.setPixelSize(13);
    const QFontMetrics metrics(face);
    std::vector<CRectT<int>> rects(256);
    {
        // The inner block ends the painter before the sheet's pixels are read.
        QPainter painter(&sheet);
        painter.setFont(face);
        painter.setPen(Qt::white);
        int x = 0, y = 0;
        // Printable ASCII, 32 to 126. Glyphs are set side by side, and one that would pass the
        // right edge opens a new row, so no rectangle crosses x = 256.
        for (int c = 32; c < 127; ++c) {
            const QString glyph{QChar(c)};
            const int advance = metrics.horizontalAdvance(glyph);
            if (x + advance > kW) {
                x = 0;
                y += metrics.height();
            }
            // drawText wants the baseline, which lies one ascent below the top of the cell.
            painter.drawText(x, y + metrics.ascent(), glyph);
            rects[size_t(c)].Set(x, y, x + advance, y + metrics.height());
            x += advance;
        }
    }
    TextureFixtures::Bytes pixels;
    // Colour is white throughout and the glyph shapes live in alpha alone, so smoothed edges fade
    // by blending and not by darker colour.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<unsigned char>(qAlpha(sheet.pixel(x, y)))});
    ASSERT_TRUE(TextureFixtures::WritePicture(path("dejavu.png"), kW, kH, 32, pixels));
    writeBin(path("R_dejavu.bin"), rects);

    const int width = 320;
    const int height = 32;
    CGL_FontTableau font;
    ASSERT_TRUE(font.LoadPngAlpha(path("dejavu.png"), path("R_dejavu.bin"), height, ETEXMODE_NEAREST));
    const char *line = "Velmora Atlas: Karten der Welt (1:250000)";
    // Four pixels of margin on either side; a line too long would be clipped and spoil the checks
    // below.
    ASSERT_LT(font.FontWidth(line) + 8, width);

    QOpenGLFramebufferObject target(width, height);
    target.bind();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.1f, 0.2f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const int end = font.DrawString(line, 4, 6);
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    target.release();
    EXPECT_EQ(end, 4 + font.FontWidth(line));

    // Window rows come bottom row first.
    QImage demo(width, height, QImage::Format_RGBA8888);
    // Window row 0 goes to image row 31, which makes y in the image count from the top, like the 6
    // passed to DrawString.
    for (int y = 0; y < height; ++y)
        std::memcpy(demo.scanLine(height - 1 - y), rgba.data() + size_t(y) * width * 4, size_t(width) * 4);
    ASSERT_TRUE(demo.save(QStringLiteral(VELMORA_BINARY_DIR "/font-demo.png")));

    // Ink only inside the line's box, and plenty of it.
    int inked = 0;
    // The background's red is about 26 of 255, so only pixels mostly covered by white ink pass
    // 128.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (qRed(demo.pixel(x, y)) > 128) {
                ++inked;
                EXPECT_TRUE(x >= 4 && x < end && y >= 6 && y < 6 + font.FontHeight()) << x << "," << y;
            }
    // Without a least amount an empty picture would pass, as the box check runs only on inked
    // pixels.
    EXPECT_GT(inked, 200);
}

} // namespace
