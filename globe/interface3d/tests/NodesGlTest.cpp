// The node kinds as they draw: pixels read back from a 200 x 200 frame buffer with the
// overlay's 2D projection (window pixels, origin bottom-left), and tableau loading.
#include "CG3DResourceBox.h"
#include "CG3DResourceClipframe.h"
#include "CG3DResourceDisk.h"
#include "CG3DResourceFont.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTableau.h"
#include "CG3DResourceTextfield.h"
#include "CG3DResourceTooltipp.h"
#include "CInsideObject.h"
#include "GlFrameFixture.h"

#include <QFile>

namespace {

using NodesGlTest = GlFrameFixture;
// Nodes are placed with y counted down from the top, while pixel() reads with y counted up from
// the bottom. A point y below the top is therefore found near kSize - y.
constexpr int kSize = GlFrameFixture::kSize;

const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 255, 0);

TEST_F(NodesGlTest, BoxEdgeMasks)
{
    float green[4] = {0, 1, 0, 1};
    CG3DResourceBox box;
    box.mRect.Set(0, 0, 50, 30);
    // Colours are attached as pointers, so the array has to outlive each Draw that uses the box.
    box.mFrameColor[0] = green;
    SG3DDrawParams p = at(20, 20); // OpenGL x 20.5 … 70.5, y 150.5 … 180.5
    box.mMask = 5;                 // "1010": left and right
    box.Draw(&p);
    EXPECT_EQ(pixel(20, 165), kGreen);
    EXPECT_EQ(pixel(70, 165), kGreen);
    // The middle of the lower edge and, next, of the upper one: their bits are not in the mask, so
    // they stay black.
    EXPECT_EQ(pixel(45, 150), kBlack);
    EXPECT_EQ(pixel(45, 180), kBlack);
    // Without this, the left and right edges of the first drawing would still be there and pass
    // for the second.
    clear();
    box.mMask = 15;
    box.Draw(&p);
    EXPECT_EQ(pixel(20, 165), kGreen);
    EXPECT_EQ(pixel(45, 150), kGreen);
    EXPECT_EQ(pixel(45, 180), kGreen);
    EXPECT_EQ(pixel(45, 165), kBlack); // frame only
}

TEST_F(NodesGlTest, DiskIsDrawnOneRadiusLowerThanItIsHitTested)
{
    float green[4] = {0, 1, 0, 1};
    CG3DResourceDisk disk;
    disk.mRadius = 20;
    disk.mSegments = 32;
    disk.mFillColor[0] = green;
    SG3DDrawParams p = at(100, 100);
    disk.Draw(&p);
    EXPECT_EQ(pixel(100, 80), kGreen); // centre drawn at y 120 from the top
    // The drawn disk covers y 60 to 100 in the frame buffer, so 105 is just above it, although
    // that point is only 5 pixels from the centre used for hits.
    EXPECT_EQ(pixel(100, 105), kBlack);
    CVector2<int> placement(100, 100);
    // A hit is reported by throwing CInsideObject; a miss returns false, as below.
    EXPECT_THROW(disk.Inside(&p, &placement), CInsideObject);
    // 25 pixels below the placement, outside the radius of 20, and yet only 5 from the drawn
    // centre at 120.
    CVector2<int> drawnCentreBelow(100, 125);
    EXPECT_FALSE(disk.Inside(&p, &drawnCentreBelow));
}

TEST_F(NodesGlTest, ClipFrameCutsAtItsRectangleInOpenGLCoordinates)
{
    float green[4] = {0, 1, 0, 1};
    CG3DResourceClipframe clip;
    // Unlike a box's rectangle, this one is measured from the bottom-left corner, whatever p says
    // about the top.
    clip.mRect.Set(0, 0, 100, 100); // the lower left quarter on screen
    CG3DResourceBox box;
    box.mRect.Set(0, 0, kSize, kSize);
    box.mFillColor[0] = green;
    clip.mChildren.emplace_back("B");
    // Links the child by hand, as no description is read here that would resolve the name.
    clip.mChildren.back().mNode = &box;
    SG3DDrawParams p = at(0, 0);
    clip.Draw(&p);
    EXPECT_EQ(pixel(50, 50), kGreen);
    EXPECT_EQ(pixel(150, 150), kBlack);
    // A scissor test left on would also cut whatever is drawn after the clip frame.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(NodesGlTest, ImageRectanglesRotationAndColour)
{
    auto tableau = loadedTableau();
    CG3DResourceImage image;
    image.mRects[1].Set(0, 0, 40, 40); // red part; rectangle 0 stays empty
    image.AddResRef(tableau.get());
    SG3DDrawParams p = at(10, 20);
    // Draw without an index uses rectangle 0, which is empty, so nothing appears.
    image.Draw(&p);
    EXPECT_EQ(pixel(30, 160), kBlack);
    // Placed at 10, 20, the 40 x 40 rectangle covers x 10 to 50 and y 140 to 180 in the frame
    // buffer; 30, 160 is its middle.
    image.Draw(1, &p);
    EXPECT_EQ(pixel(30, 160), QColor(255, 0, 0));
    CRectT<float> drawn;
    image.GetDrawRect(&drawn);
    EXPECT_FLOAT_EQ(drawn.top, 20.0f); // top-left origin
    EXPECT_FLOAT_EQ(drawn.bottom, 60.0f);
    EXPECT_FLOAT_EQ(drawn.left, 10.0f);

    // A green image colour tints the red picture black; turned drawing ignores the colour.
    const float greenTint[4] = {0, 1, 0, 1};
    image.SetColor(greenTint);
    clear();
    image.Draw(1, &p);
    // The colour multiplies the picture part by part: red (1, 0, 0) times green (0, 1, 0) is
    // black.
    EXPECT_EQ(pixel(30, 160), kBlack);
    // Setting a rotation is enough to choose turned drawing, even with an angle of 0.
    image.SetRotation(0.0f);
    clear();
    image.Draw(1, &p);
    EXPECT_EQ(pixel(30, 160), QColor(255, 0, 0));
}

TEST_F(NodesGlTest, ImageOfAnUnreadablePictureStaysEmpty)
{
    QFile good(QString::fromStdString(mTableauFile));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray picture = good.readAll();
    // The first case keeps the start of the PNG with its header and loses most of the data; the
    // second has no PNG signature at all.
    const struct {
        const char *name;
        QByteArray bytes;
    } kDamaged[] = {{"cut.png", picture.left(picture.size() / 3)}, {"garbage.png", QByteArray(4000, '\x5a')}};
    for (const auto &damaged : kDamaged)
        for (const bool onUse : {false, true}) {
            SCOPED_TRACE(std::string(damaged.name) + (onUse ? " loaded on use" : " loaded at once"));
            const std::string file = folder() + damaged.name;
            QFile out(QString::fromStdString(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(damaged.bytes);
            // Closing writes out what QFile still buffers, so the tableau reads the complete
            // damaged file.
            out.close();
            CG3DResourceTableau tableau;
            tableau.mFile = file;
            // Load meets the damage right here, LoadOnUse only when Draw first needs the texture.
            // Both have to end in an empty image.
            if (onUse)
                tableau.LoadOnUse();
            else
                tableau.Load();
            CG3DResourceImage image;
            image.mRects[0].Set(0, 0, 40, 40);
            image.AddResRef(&tableau);
            SG3DDrawParams p = at(10, 20);
            clear();
            image.Draw(&p);
            EXPECT_EQ(pixel(30, 160), kBlack) << "a white square where the picture should be";
            CRectT<float> drawn;
            image.GetDrawRect(&drawn); // still placed, so a press on it finds it
            EXPECT_FLOAT_EQ(drawn.left, 10.0f);
            EXPECT_FLOAT_EQ(drawn.bottom, 60.0f);
            // Turned drawing was seen above to treat colour differently, so it is tested for the
            // damaged picture separately.
            image.SetRotation(30.0f);
            clear();
            image.Draw(&p);
            EXPECT_EQ(pixel(30, 160), kBlack) << "turned";
        }
}

TEST_F(NodesGlTest, TableauLoading)
{
    CG3DResourceTableau tableau;
    tableau.mFile = folder() + "missing.png";
    // Load() answers true and sets mLoaded even though the file does not exist, so neither tells
    // whether there is a picture. Load with a path does answer false when that file is absent.
    EXPECT_TRUE(tableau.Load()); // whatever loading said
    EXPECT_TRUE(tableau.mLoaded);
    EXPECT_FALSE(tableau.Load(folder() + "x.png"));

    tableau.mFile = mTableauFile;
    // Loading from another path replaces the picture but not mFile, so the next plain Load()
    // returns to the 256 pixel wide original.
    EXPECT_TRUE(tableau.Load(mSmallFile));
    EXPECT_EQ(tableau.mWidth, 64);
    EXPECT_EQ(tableau.mFile, mTableauFile);
    EXPECT_TRUE(tableau.Load());
    EXPECT_EQ(tableau.mWidth, 256);
    // Copied so that the texture can still be asked for by name after Unload.
    const unsigned name = tableau.mTexId;
    EXPECT_TRUE(glIsTexture(name));
    tableau.Unload();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_FALSE(tableau.mLoaded);
}

using TextNodesGlTest = GlFrameFixture;

TEST_F(TextNodesGlTest, StringColoursDoNotTintTheGlyphs)
{
    float halfRed[4] = {1, 0, 0, 0.5f};
    CG3DResourceString text;
    text.mTexts[0] = "AB";
    text.AddResRef(&mFont);
    text.mColor = halfRed;
    SG3DDrawParams p = at(10, 10);
    text.Draw(&p);
    // 18 pixels below the top, inside the first glyph, which begins at 10, 10. White shows that
    // the half red colour was not applied.
    EXPECT_EQ(pixel(15, 182), QColor(255, 255, 255));
}

TEST_F(TextNodesGlTest, TooltipStaysInsideTheWindow)
{
    float box[4] = {0, 1, 0, 1};
    mGlobals.mTooltippBoxColor[0] = 0;
    mGlobals.mTooltippBoxColor[1] = 1;
    mGlobals.mTooltippBoxColor[2] = 0;
    mGlobals.mTooltippBoxColor[3] = 1;
    (void)box;
    CG3DResourceString text;
    text.mTexts[0] = "ABC"; // 30 x 16
    text.AddResRef(&mFont);
    CG3DResourceTooltipp tooltip;
    tooltip.AddResRef(&text);
    SG3DDrawParams p = at(190, 50);
    tooltip.Draw(&p);
    // The box is the text's 30 x 16 plus 16 in width and 2 in height.
    EXPECT_FLOAT_EQ(tooltip.mRect.Width(), 30 + 16);
    EXPECT_FLOAT_EQ(tooltip.mRect.Height(), 16 + 2);
    // 190 + 46 would end at 236, beyond the window, so x becomes 200 - 46 = 154. Draw writes this
    // into the caller's own parameters.
    EXPECT_FLOAT_EQ(p.x, kSize - 46.0f); // moved left
    // The box ends 8 pixels before the window's edge.
    EXPECT_EQ(pixel(kSize - 10, 140), kGreen);
    // The edge lies at 192: pixel 190 is still inside the box, 193 is past it.
    EXPECT_EQ(pixel(kSize - 7, 140), kBlack);
}

TEST_F(TextNodesGlTest, OverlongTextShrinksOneCharacterPerFrame)
{
    auto tableau = loadedTableau();
    CG3DResourceImage image;
    image.mRects[0].Set(0, 0, 60, 20);
    image.mRects[1].Set(130, 0, 132, 20); // the cursor: blue
    image.AddResRef(tableau.get());
    CG3DResourceTextfield field;
    field.AddResRef(&image);
    field.AddResRef(&mFont);
    // Glyphs are 10 pixels wide, so four characters (40) fit into the 48 and five (50) do not.
    field.SetTextParams(0, 0, 20, 50);
    field.mFocus = true;
    field.SetText("abcdefgh"); // 80 px in a field that takes 48
    SG3DDrawParams p = at(0, 0);
    std::vector<size_t> lengths;
    for (int frame = 0; frame < 6; ++frame) {
        // Each Draw removes at most one character: 8 becomes 7, 6, 5 and then 4, where the text
        // fits and stays.
        field.Draw(&p);
        lengths.push_back(field.GetText().size());
        EXPECT_FALSE(field.mOverflow); // between frames
    }
    EXPECT_EQ(lengths, (std::vector<size_t>{7, 6, 5, 4, 4, 4}));
    field.mCursorIndex = 4;
    field.SendChar('z');
    // Five characters are too wide again, but SendChar accepts them; shortening happens only while
    // drawing.
    EXPECT_EQ(field.GetText(), "abcdz");

    // A second field with the focus leaves the first one's cursor drawn.
    CG3DResourceTextfield second;
    // Set directly, so nothing tells the first field that another one has the focus.
    second.mFocus = true;
    clear();
    field.SetText("ab");
    field.mCursorIndex = 2;
    field.GetCursorPos();
    field.Draw(&p);
    EXPECT_TRUE(field.mFocus);
    // The cursor stands after two glyphs of 10 pixels, at x 20, and is read halfway down the 20
    // pixel high field.
    EXPECT_EQ(pixel(20, kSize - 10), QColor(0, 0, 255)); // the cursor after "ab"
}

} // namespace
