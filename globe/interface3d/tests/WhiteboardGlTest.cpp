// The colour ring of the whiteboard controls picks the frame's colour under the press.
#include "CG3D_Whiteboard.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "CG3DResourceImage.h"
#include "GlFrameFixture.h"

namespace {

// The colour ring's centre at (80, 80) of the 200 x 200 frame.
const std::vector<std::string> kColourRing = {
    "NAME\tROOT\tRoot",
    "CHILD\tSmartColorBox\t0\t0\tLEFT_TOP",
    "CHILD\tSmColorSelImg\t170\t0\tLEFT_TOP",
    "CHILD\tSmartMoveKnot\t0\t0\tLEFT_TOP",
    "NAME\tKNOT\tSmartMoveKnot",
    "NAME\tIMAGE\tSmartColorBox",
    "IRECT\t0\t0\t0\t160\t160",
    "NAME\tIMAGE\tSmColorSelImg",
    "IRECT\t0\t0\t0\t30\t30",
};

class WhiteboardGlTest : public GlFrameFixture
{
public:
    void SetUp() override
    {
        GlFrameFixture::SetUp();
        GlobalSetWindow(float(kSize), float(kSize));
        ASSERT_TRUE(mInterface.Init(write("colour.r3d", kColourRing).c_str(), &mGlobals));
        mInterface.SendCommand(EG3DcomAdjust, nullptr);
        CG3DResHelper::SetInterface(&mInterface);
        mBoard.mSmartControlMode = ESMARTCONTROLMODE_COLOR;
    }

    void TearDown() override
    {
        CG3DResHelper::SetInterface(nullptr);
        GlFrameFixture::TearDown();
    }

    CG3DReslistInterface mInterface;
    CG3D_Whiteboard mBoard;
};

TEST_F(WhiteboardGlTest, ColourRingPicksTheFrameColourBetween20And120Pixels)
{
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A green pixel band at window row 0 (interface y 200), where a press 120 px below the
    // centre reads.
    glScissor(0, 0, kSize, 1);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const struct {
        int x, y;
        bool picks;
        float r, g, b;
    } cases[] = {
        {100, 80, true, 0.2f, 0.4f, 0.6f}, // 20 px right of the centre
        {99, 80, false, 0, 0, 0},          // 19 px
        {80, 200, true, 0.0f, 1.0f, 0.0f}, // 120 px below: window row 0
        {80, 201, false, 0, 0, 0},         // 121 px
    };
    for (const auto &c : cases) {
        mBoard.mSmartColor[3] = 0.0f;
        mBoard.SetMouse(c.x, c.y);
        EXPECT_EQ(mBoard.SmartBoardControlDown(), c.picks) << c.x << "," << c.y;
        if (!c.picks) {
            EXPECT_EQ(mBoard.mSmartColor[3], 0.0f);
            continue;
        }
        EXPECT_NEAR(mBoard.mSmartColor[0], c.r, 0.01f);
        EXPECT_NEAR(mBoard.mSmartColor[1], c.g, 0.01f);
        EXPECT_NEAR(mBoard.mSmartColor[2], c.b, 0.01f);
        EXPECT_FLOAT_EQ(mBoard.mSmartColor[3], 0.8f);
        const float *tint = node<CG3DResourceImage>("SmColorSelImg")->mColor;
        EXPECT_NEAR(tint[1], c.g, 0.01f) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(tint[3], 0.8f);
    }
}

} // namespace
