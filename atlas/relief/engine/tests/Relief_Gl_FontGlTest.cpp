/*
 * Draws short strings through CGL_FontTableau with the 2D shader, then checks the returned pen
 * positions and reads the frame back to see which columns were covered. The first fixture pairs a
 * white picture with hand-written glyph boxes, so expected columns are simple sums; its SetUp
 * leaves shader, viewport and font ready, and tests call Clear between strings. The last test
 * loads the built-in font and judges the text by its light and dark pixels.
 */
#include "ReliefGlFixture.h"

#include "BuiltinFont.h"
#include "CGL_Shader_2D.h"
#include "ReliefFontTableau.h"
#include "ShaderSources.h"

#include <QImage>

#include <string>
#include <vector>

using namespace NMap3D;

namespace {

// A white, fully opaque 32 x 32 TGA: every quad of the font draws solid.
std::vector<unsigned char> WhiteTga()
{
    // An uncompressed true-colour TGA header: type 2, width and height in the low bytes at 12 and
    // 14, 32 bits per pixel, and 0x28 for 8 alpha bits with the first row at the top.
    std::vector<unsigned char> t(18, 0);
    t[2] = 2;
    t[12] = 32;
    t[14] = 32;
    t[16] = 32;
    t[17] = 0x28;
    t.resize(18 + 32 * 32 * 4, 255);
    return t;
}

class ReliefFont : public ReliefGlFixture
{
protected:
    void SetUp() override
    {
        ReliefGlFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Space 16 high, "A" 9 and "B" 8 wide; "!" has no glyph.
        rects.assign(1024, 0);
        auto put = [this](int code, int l, int t, int r, int b) {
            rects[std::size_t(code) * 4] = l;
            rects[std::size_t(code) * 4 + 1] = t;
            rects[std::size_t(code) * 4 + 2] = r;
            rects[std::size_t(code) * 4 + 3] = b;
        };
        put(' ', 0, 0, 3, 16);
        put('A', 4, 0, 13, 16);
        put('B', 14, 0, 22, 16);
        put('C', 0, 16, 8, 32);
        put('D', 8, 16, 16, 32);
        ASSERT_TRUE(shader.InitShader(shader_vert_2d, shader_frag_2d));
        ASSERT_TRUE(font.LoadTgaAlphaMem(tga.data(), rects.data(), 2, kHeight, GL_NEAREST));
        Clear();
        shader.Use();
        shader.SetViewport(kWidth, kHeight);
        font.StartDraw();
    }

    // The columns of row y that something was drawn into.
    std::vector<int> Covered(int y) const
    {
        std::vector<int> columns;
        const std::vector<unsigned char> frame = Frame();
        for (int x = 0; x < kWidth; ++x)
            if (frame[(std::size_t(y) * kWidth + std::size_t(x)) * 4] > 0)
                columns.push_back(x);
        return columns;
    }

    std::vector<unsigned char> tga = WhiteTga();
    std::vector<int> rects;
    CGL_Shader_2D shader;
    CGL_FontTableau font;
};

TEST_F(ReliefFont, GlyphQuadsAndAdvances)
{
    const unsigned char a[] = "A";
    // The pen moves by the glyph width plus 2 (9 + 2 = 11), while the quad is 4 wider and 4 higher
    // than the glyph box: 13 columns and 20 rows.
    EXPECT_FLOAT_EQ(font.DrawStringRawUc(&shader, a, 10, 10), 10 + 11);
    std::vector<int> columns = Covered(12);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 10);
    EXPECT_EQ(columns.back(), 10 + 13 - 1);
    EXPECT_EQ(Covered(10 + 20 - 1).size(), 13u);
    EXPECT_TRUE(Covered(10 + 20).empty());

    Clear();
    const unsigned char ab[] = "AB";
    EXPECT_FLOAT_EQ(font.DrawStringRawUc(&shader, ab, 10, 10), 10 + 11 + 10);
    columns = Covered(12);
    // B's quad starts at the pen after A (21) and is 12 wide.
    EXPECT_EQ(columns.back(), 21 + 12 - 1);

    Clear();
    const unsigned char bang[] = "!";
    // A code whose box is all zeros still moves the pen by 2 and draws a quad of 0 + 4 columns.
    EXPECT_FLOAT_EQ(font.DrawStringRawUc(&shader, bang, 10, 10), 12);
    EXPECT_EQ(Covered(11).size(), 4u);

    font.SetFontScale(1.5f);
    EXPECT_FLOAT_EQ(font.FontHeight(), 24);
    font.SetFontScale(1.0f);
    EXPECT_FLOAT_EQ(font.FontWidth(ab), 9 + 2 + 8 + 2);
}

TEST_F(ReliefFont, LinesAndTheTopOfTheFrame)
{
    // "AB\CD": the second line one font height lower, at the same x.
    const unsigned char text[] = "AB\\CD";
    font.DrawStringLimitUc(&shader, text, 5, 40, 60, 0);
    EXPECT_EQ(Covered(42).front(), 5);
    EXPECT_EQ(Covered(42 - 16).front(), 5);
    EXPECT_TRUE(Covered(40 - 16 - 20 + 2).empty());

    // The character that crosses the limit ends its line.
    Clear();
    const unsigned char across[] = "ABC";
    // A leaves the pen at 16; B starts there, ends at column 27, past the limit of 20, and is
    // still drawn. C then opens the next line at x = 5.
    font.DrawStringLimitUc(&shader, across, 5, 40, 20, 0);
    const std::vector<int> first = Covered(42);
    ASSERT_FALSE(first.empty());
    EXPECT_GE(first.back(), 20);
    EXPECT_EQ(Covered(42 - 16).front(), 5);

    // y from the top: a line at y = 0 reaches the top row of the frame.
    Clear();
    const char top[] = "A";
    font.DrawString(&shader, top, 5, 0);
    EXPECT_FALSE(Covered(kHeight - 1).empty());
    // A 20-row quad wholly inside the frame would reach down to row kHeight - 20; that row stays
    // empty because the quad sits higher and its upper rows are clipped.
    EXPECT_TRUE(Covered(kHeight - 16 - 4).empty());
}

class ReliefBuiltinFontGl : public ReliefGlFixture
{
};

TEST_F(ReliefBuiltinFontGl, StatusLineOverGrey)
{
    MakeFrame(200, 40);
    CGL_Shader_2D shader;
    ASSERT_TRUE(shader.InitShader(shader_vert_2d, shader_frag_2d));
    CGL_FontTableau font;
    ASSERT_TRUE(font.LoadTgaAlphaMem(Verdana10_graf, Verdana10_rect, 2, 40, GL_NEAREST));
    font.SetUtfMode(true);
    EXPECT_FLOAT_EQ(font.FontHeight(), 16);
    EXPECT_FALSE(NGLerror::checkGlError("font test"));
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    shader.Use();
    shader.SetViewport(200, 40);
    font.StartDraw();
    // The literal is split because a hex escape takes in all hex digits that follow and would
    // swallow the b and e.
    const float end = font.DrawStringUc(&shader, "\xc3\x9c" "berh\xc3\xb6hung:150%", 10, 12);
    font.EndDraw();
    EXPECT_GT(end, 60);
    EXPECT_LT(end, 190);
    const std::vector<unsigned char> frame = Frame();
    int bright = 0, dark = 0;
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        bright += frame[i] > 220 ? 1 : 0;
        dark += frame[i] < 90 ? 1 : 0;
    }
    EXPECT_GT(bright, 50);
    EXPECT_GT(dark, 50);
    // QImage uses the bytes of frame without copying them, so frame must outlive it; GL delivers
    // the bottom row first, hence the mirroring.
    QImage picture(frame.data(), 200, 40, QImage::Format_RGBA8888);
    EXPECT_TRUE(picture.mirrored().save(QStringLiteral(VELMORA_BINARY_DIR "/relief-font.png")));
}

} // namespace
