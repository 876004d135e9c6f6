// Buttons and scroll lists as they draw.
#include "CG3DResourceBox.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceScrollList.h"
#include "CG3DResourceString.h"
#include "CG3DDcomGraf.h"
#include "GlFrameFixture.h"

namespace {

using InteractionGlTest = GlFrameFixture;
constexpr int kInteractionSize = GlFrameFixture::kSize;

TEST_F(InteractionGlTest, ButtonFaceFollowsItsStateAndCountsItsFrames)
{
    auto tableau = loadedTableau();
    CG3DResourceImage face;
    face.mRects[0].Set(0, 0, 30, 30);     // red
    face.mRects[2].Set(130, 0, 160, 30); // blue
    face.AddResRef(tableau.get());
    CG3DResourceButton button;
    button.AddResRef(&face);
    int frames = 0;
    button.SetTracker(&frames);
    SG3DDrawParams p = at(10, 10);
    button.Draw(&p);
    EXPECT_EQ(pixel(20, kInteractionSize - 20), QColor(255, 0, 0));
    button.ClickAction();
    button.Draw(&p);
    EXPECT_EQ(pixel(20, kInteractionSize - 20), QColor(0, 0, 255));
    EXPECT_EQ(frames, 2);
}

TEST_F(InteractionGlTest, ListDrawsTheRowsThatFitBelowTheFirst)
{
    CG3DResourceScrollList list;
    list.mName = "L";
    list.mRect.Set(0, 0, 200, 100);
    list.mLineHeight = 20;
    list.AddResRef(&mFont); // keeps the line height
    for (int i = 0; i < 10; ++i)
        list.AddText("XX");
    SG3DDrawParams p = at(0, 0);
    list.Adjust(&p);
    EXPECT_EQ(list.mVisibleRows, 5);
    for (int i = 0; i < 3; ++i)
        list.Scroll(0);
    list.DrawNormal(&p);
    EXPECT_EQ(list.mVisibleRows, 4); // the fifth would end exactly at the bottom
    EXPECT_EQ(pixel(5, kInteractionSize - 65), QColor(255, 255, 255)); // fourth row shown
    EXPECT_EQ(pixel(5, kInteractionSize - 85), QColor(0, 0, 0));       // no fifth row
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));               // the text rows leave it off

    // Fine scrolling draws from row 0, moved by the offset, and cut at the box.
    clear();
    list.mFineScrollMode = true;
    list.mFineOffset = -30;
    list.Draw(&p);
    EXPECT_EQ(list.mVisibleRows, 6); // 6 rows are at most 1.2 times the height
    EXPECT_EQ(pixel(5, kInteractionSize - 5), QColor(255, 255, 255)); // row 1 starts at -10
    EXPECT_EQ(pixel(5, kInteractionSize - 105), QColor(0, 0, 0));    // cut at the box
}

TEST_F(InteractionGlTest, PictureRowsHangFromTheRowTopCentred)
{
    auto tableau = loadedTableau();
    STexture texture{tableau->mTexId, 256, 128, 32};
    CG3DDcomGraf picture;
    picture.mTexture = &texture;
    picture.mURight = 0.25f; // 64 x 32 of the red half
    picture.mVBottom = 0.25f;
    CG3DResourceScrollList list;
    list.mName = "Pictures";
    list.mRect.Set(0, 0, 200, 150);
    testing::internal::CaptureStdout();
    list.AddImage(&picture);
    list.AddImage(&picture);
    testing::internal::GetCapturedStdout();
    SG3DDrawParams p = at(0, 0);
    list.DrawNormal(&p);
    // Row width 200: the picture lies from x 68 to 132, rows 0 … 32 and 32 … 64.
    EXPECT_EQ(pixel(100, kInteractionSize - 10), QColor(255, 0, 0));
    EXPECT_EQ(pixel(100, kInteractionSize - 40), QColor(255, 0, 0));
    EXPECT_EQ(pixel(60, kInteractionSize - 10), QColor(0, 0, 0));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

} // namespace
