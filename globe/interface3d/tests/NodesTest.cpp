// The node kinds without a display: text-field editing and cursor positions, image texture
// coordinates and rotation, fading limits and string texts.
#include "CG3DResourceDisk.h"
#include "CG3DResourceFont.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTableau.h"
#include "CG3DResourceTextfield.h"
#include "CVector3.h"
#include "Interface3dFixture.h"

namespace {

// A font whose every glyph is 10 pixels wide and 16 high.
void makeFixedFont(CG3DResourceFont &font)
{
    // Every byte value gets a rectangle, so a string measures 10 pixels per character and a cursor
    // at index n belongs at x = 10 * n.
    for (int c = 0; c < 256; ++c)
        font.mRects[c].Set(0, 0, 10, 16);
}

class TextfieldTest : public Interface3dFixture
{
protected:
    void SetUp() override
    {
        Interface3dFixture::SetUp();
        makeFixedFont(mFont);
        mField.AddResRef(&mFont);
        // With these parameters the field holds ten characters: the "maximum length" case starts
        // with nine, takes 'j' and drops 'k'.
        mField.SetTextParams(0, 0, 10, 50);
    }

    void type(const std::vector<int> &codes)
    {
        // Characters, KEY_ constants and codes above 127 share one int list; the cast passes 0xE4
        // on as 228, never as a negative char.
        for (int c : codes)
            mField.SendChar(static_cast<unsigned char>(c));
    }

    // Declared before mField, so it is destroyed after the field that was given its address.
    CG3DResourceFont mFont;
    CG3DResourceTextfield mField;
};

TEST_F(TextfieldTest, Typing)
{
    using T = CG3DResourceTextfield;
    // Traced for the first row: 'a' and 'b' bring the cursor to 2, KEY_LEFT to 1, and 'x' goes in
    // at 1, which gives "axb" with the cursor at 2.
    const struct {
        const char *name;
        std::string start;
        int cursor;
        std::vector<int> codes;
        std::string text;
        int cursorAfter;
    } cases[] = {
        {"insert before the cursor", "", 0, {'a', 'b', T::KEY_LEFT, 'x'}, "axb", 2},
        {"backspace at the start", "abc", 0, {T::KEY_BACKSPACE}, "abc", 0},
        {"backspace at the end", "abc", 3, {T::KEY_BACKSPACE}, "ab", 2},
        {"delete at the end", "abc", 3, {T::KEY_DELETE}, "abc", 3},
        {"delete in the middle", "abc", 1, {T::KEY_DELETE}, "ac", 1},
        {"home and end", "abc", 1, {T::KEY_HOME, 'x', T::KEY_END, 'y'}, "xabcy", 5},
        {"maximum length", "abcdefghi", 9, {'j', 'k'}, "abcdefghij", 10},
        {"outside the set", "", 0, {0xE4, '#', 0xDF, T::KEY_RETURN}, "", 0},
    };
    for (const auto &c : cases) {
        mField.SetText(c.start);
        // Index and pixel position are separate fields and have to agree, so both are set: index 3
        // goes with x 30.
        mField.mCursorIndex = c.cursor;
        mField.mCursorX = c.cursor * 10;
        type(c.codes);
        EXPECT_EQ(mField.GetText(), c.text) << c.name;
        EXPECT_EQ(mField.mCursorIndex, c.cursorAfter) << c.name;
        EXPECT_EQ(mField.mCursorX, c.cursorAfter * 10) << c.name;
    }
}

TEST_F(TextfieldTest, ClickPositions)
{
    // A click snaps to the left edge of the glyph it falls in, not to the nearest edge: 23 and 27
    // both give index 2 at x 20. Past the end it stops at the text's length.
    const struct {
        std::string text;
        int x;
        int index;
        int clickX;
    } cases[] = {{"abc", 23, 2, 20}, {"abc", 27, 2, 20}, {"abc", 50, 3, 30}, {"abc", 0, 0, 0}, {"", 15, 0, 0}};
    for (const auto &c : cases) {
        mField.SetText(c.text);
        mField.mTextX = 7; // the text offset is not subtracted
        const CVector2<int> relative(c.x, 5);
        mField.GetCursorPos(&relative);
        EXPECT_EQ(mField.mClickIndex, c.index) << c.text << " " << c.x;
        EXPECT_EQ(mField.mClickX, c.clickX) << c.text << " " << c.x;
    }
    mField.SetText("abc");
    const CVector2<int> third(23, 0);
    mField.GetCursorPos(&third);
    // A click is only stored in mClickIndex and mClickX; activating the field moves the cursor
    // there.
    mField.Activate(true);
    EXPECT_EQ(mField.mCursorIndex, 2);
    EXPECT_EQ(mField.mCursorX, 20);
}

TEST(ImageTest, TextureCoordinatesAndSizes)
{
    CG3DResourceTableau tableau;
    tableau.mWidth = 256;
    tableau.mHeight = 128;
    CG3DResourceImage image;
    image.mRects[0].Set(64, 32, 128, 96);
    image.mRects[2].Set(0, 0, 16, 8);
    // Attached last, because the coordinates are read right after it and come from the tableau's
    // size and the rectangles: 64/256 = 0.25, 128/256 = 0.5, 32/128 = 0.25, 96/128 = 0.75.
    image.AddResRef(&tableau);
    const CRectT<float> &uv = image.mTexKoors[0];
    EXPECT_FLOAT_EQ(uv.left, 0.25f);
    EXPECT_FLOAT_EQ(uv.right, 0.5f);
    EXPECT_FLOAT_EQ(uv.top, 0.25f);
    EXPECT_FLOAT_EQ(uv.bottom, 0.75f);
    EXPECT_EQ(image.UnscaledWidth(), 64);
    EXPECT_EQ(image.Width(2), 16);
    EXPECT_EQ(image.Height(1), 0);

    SG3DDrawParams at;
    // The position is cut to (10, 20) before the comparison; rounding 10.6 up would make the
    // relative x 127. The scale doubles the width of 64 to 128, while the height stays 64.
    at.x = 10.6f;
    at.y = 20.2f;
    at.scaleX = 2.0f;
    CVector2<int> inside(10 + 128, 20 + 64);
    CVector2<int> relative;
    EXPECT_TRUE(image.InsideImage(0, &at, &inside, &relative)); // edges included
    EXPECT_EQ(relative, CVector2<int>(128, 64));
    CVector2<int> outside(10 + 129, 20);
    EXPECT_FALSE(image.InsideImage(0, &at, &outside));
}

TEST(ImageTest, RotationXY)
{
    CVector3<float> p(2.0f, 1.0f, 5.0f);
    const CVector3<float> centre(1.0f, 1.0f, 0.0f);
    // Sine 1 and cosine 0 turn the offset (1, 0) from the centre into (0, 1), so (2, 1) lands on
    // (1, 2) and z is left alone.
    p.RotationXY(&centre, 1.0f, 0.0f); // 90 degrees
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.z, 5.0f);

    CG3DResourceImage image;
    image.SetRotation(90.0f);
    ASSERT_TRUE(image.mRotation);
    EXPECT_NEAR(image.mRotation->sine, 1.0f, 1e-6f);
}

TEST(FaderTest, OnlyTheDiskKeepsToItsLimits)
{
    // The disk keeps a pointer to this array, so the limited value shows up here.
    float shared[4] = {1, 0, 0, 1};
    CG3DResourceDisk disk;
    disk.mFillColor[0] = shared;
    disk.mTranspMax = 0.5f;
    disk.SetTransparenz(1.0f);
    EXPECT_FLOAT_EQ(shared[3], 0.5f);

    CG3DResourceImage image;
    image.mTranspMax = 0.5f;
    image.SetTransparenz(1.0f);
    EXPECT_FLOAT_EQ(image.mColor[3], 1.0f);
}

TEST_F(TextfieldTest, StringTextsAndColours)
{
    CG3DResourceString text;
    text.mTexts[0] = "Karte";
    text.mTexts[1] = "Map";
    mGlobals.mLanguage = 1;
    EXPECT_EQ(text.GetText(), "Map");
    // An index without a text falls back to mTexts[0], so the width below is that of "Karte": 5 *
    // 10 = 50.
    mGlobals.mLanguage = 2; // no Spanish text
    EXPECT_EQ(text.GetText(), "Karte");
    EXPECT_EQ(text.UnscaledWidth(), 0); // no font: no size
    text.AddResRef(&mFont);
    EXPECT_EQ(text.UnscaledWidth(), 50);
    EXPECT_EQ(text.UnscaledHeight(), 16);

    float red[4] = {1, 0, 0, 0.5f};
    float *defaultColour = text.mDefaultColor;
    text.mColor = red;
    text.SetTransparenz(0.25f);
    EXPECT_FLOAT_EQ(red[3], 0.25f);
    // Reset puts the colour pointer back to the node's own default; the values written into red
    // stay.
    text.Reset(0);
    EXPECT_EQ(text.mColor, defaultColour);
}

} // namespace
