// The cover-flow wheel painted into a frame buffer: gradient, scale, arrows and their hit
// test, the front frame's screen position, dimmed pictures, redraws, the ring turning
// through its list, and missing resources.
#include "GlTestContext.h"
#include "WheelFixtures.h"
#include "ZEPH_CImageWheel.h"

#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using namespace WheelFixtures;

// The channels are int because an unsigned char would be printed as a character in the failure
// messages.
struct SPixel {
    int r, g, b;
};

// Holds a GL context, an off-screen target and one wheel. A test sets the size with Resize(),
// builds the wheel with MakeWheel(), paints with Draw() and then reads pixels or the wheel's own
// fields.
class WheelDraw : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        // A failed ASSERT in the base SetUp() only leaves that function, so without this check the
        // GL calls in Resize() would run with no context.
        if (HasFatalFailure())
            return;
        mFolder = mDir.path().toStdString();
        Resize(800, 500);
    }

    void TearDown() override
    {
        // Wheel and target go before the base class takes the context down, because releasing GL
        // objects needs it. Left to the member destructors, they would be freed too late.
        mWheel.reset();
        mTarget.reset();
        GlTestContext::TearDown();
    }

    // Replaces the target and sets the viewport. The wheel is not told about it, so a new size
    // reaches it only through the GL state at its next Draw(). A width of 0 leaves no target bound
    // by this call, only an empty viewport.
    void Resize(int w, int h)
    {
        mTarget.reset();
        if (w > 0) {
            mTarget = std::make_unique<QOpenGLFramebufferObject>(w, h, QOpenGLFramebufferObject::CombinedDepthStencil);
            ASSERT_TRUE(mTarget->bind());
        }
        glViewport(0, 0, w, h);
    }

    std::string Path(const std::string &name) const { return mFolder + "/" + name; }

    // A wheel on the test folder; `files` entries of flat-coloured 300 x 200 thumbnails
    // with ids "m<i>".
    ZEPH_CImageWheel &MakeWheel(int files, bool tableau = true, unsigned char stripAlpha = 255)
    {
        if (tableau) {
            EXPECT_TRUE(WriteTableau(Path("tableau.png"), stripAlpha));
        }
        EXPECT_TRUE(WriteJpeg(Path("platzhalter_thumbnail.jpg"), 64, 64, [](int, int) { return SRgb{90, 90, 90}; }));
        mWheel = std::make_unique<ZEPH_CImageWheel>();
        mWheel->mResourcePath = mFolder;
        mWheel->mFontPath = mFolder;
        // With labels off no text can cover the pixels that the tests read, and no font is needed
        // in the folder.
        mWheel->mShowLabels = false;
        for (int i = 0; i < files; ++i) {
            const std::string path = Path("T_m" + std::to_string(i) + ".ialpha");
            // A picture already in the folder is used as it is; the folder belongs to one test, so
            // nothing carries over from another.
            if (!QFile::exists(QString::fromStdString(path))) {
                EXPECT_TRUE(WriteIalpha(path, 300, 200, [](int, int) { return SRgb{255, 0, 0}; }));
            }
            mWheel->AddFile(path.c_str(), ("m" + std::to_string(i)).c_str());
        }
        // Black at both ends makes the background add nothing to blended pixels, so the brightness
        // of a mirror comes from the picture alone. Tests of the gradient set their own colours
        // afterwards.
        const unsigned char black[3] = {0, 0, 0};
        mWheel->SetBackgroundColor(black, black);
        return *mWheel;
    }

    // Reads from the bound frame buffer. GL counts rows from the bottom, so y = 0 is the lowest
    // row of the view.
    static SPixel Pixel(int x, int y)
    {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    static void ExpectNear(SPixel p, SPixel q, int tolerance, const char *what)
    {
        EXPECT_LE(std::abs(p.r - q.r), tolerance) << what << ": red " << p.r << " vs " << q.r;
        EXPECT_LE(std::abs(p.g - q.g), tolerance) << what << ": green " << p.g << " vs " << q.g;
        EXPECT_LE(std::abs(p.b - q.b), tolerance) << what << ": blue " << p.b << " vs " << q.b;
    }

    // Paints until the wheel needs no more paints; answers how many it took.
    int PaintToRest(int limit = 3000)
    {
        // Paints before it asks, so a wheel already at rest still answers 1. An answer of -1 means
        // it wanted more after `limit` paints, which keeps a ring that never settles from hanging
        // the test.
        for (int paints = 1; paints <= limit; ++paints) {
            mWheel->Draw();
            if (!mWheel->NeedsRedraw())
                return paints;
        }
        return -1;
    }

    QTemporaryDir mDir;
    std::string mFolder;
    std::unique_ptr<QOpenGLFramebufferObject> mTarget;
    std::unique_ptr<ZEPH_CImageWheel> mWheel;
};

TEST_F(WheelDraw, GradientRunsFromTheBottomToTheTopColour)
{
    const struct {
        int w, h;
    } sizes[] = {{800, 500}, {1305, 829}};
    for (const auto &size : sizes) {
        Resize(size.w, size.h);
        ZEPH_CImageWheel &wheel = MakeWheel(0);
        const unsigned char top[3] = {200, 40, 10};
        const unsigned char bottom[3] = {10, 60, 220};
        // The top colour is the first argument and the bottom colour the second.
        wheel.SetBackgroundColor(top, bottom);
        wheel.Draw();
        // Both outer columns are read, so a gradient that stops short of the right edge fails too.
        for (int x : {0, size.w - 1}) {
            ExpectNear(Pixel(x, size.h - 1), {200, 40, 10}, 3, "top");
            ExpectNear(Pixel(x, 0), {10, 60, 220}, 3, "bottom");
        }
    }
}

TEST_F(WheelDraw, TallViewsShrinkTheRingAndWideOnesKeepTheScale)
{
    ZEPH_CImageWheel &wheel = MakeWheel(3);
    EXPECT_FLOAT_EQ(wheel.mScale, 1.15f);
    wheel.Draw();
    // Half the width over the height, divided by 1.2: 400 / 500 = 0.8, and 0.8 / 1.2 is about
    // 0.667, down from the initial 1.15.
    EXPECT_NEAR(wheel.mScale, 400.0f / 500.0f / 1.2f, 1e-5);
    // The same formula would give 600 / 500 / 1.2 = 1.0 here, but a view this wide leaves the
    // scale alone. The value therefore depends on the sizes painted before.
    Resize(1200, 500);
    wheel.Draw();
    EXPECT_NEAR(wheel.mScale, 400.0f / 500.0f / 1.2f, 1e-5);
    // No width: the ring keeps its size rather than vanishing.
    Resize(0, 500);
    wheel.Draw();
    EXPECT_NEAR(wheel.mScale, 400.0f / 500.0f / 1.2f, 1e-5);
}

TEST_F(WheelDraw, ArrowsTakePressesInsideTheirRectangles)
{
    Resize(1200, 500);
    ZEPH_CImageWheel &wheel = MakeWheel(40);
    wheel.Draw();
    // The rectangles below hold for this scale only. The wheel is new and has painted in no
    // narrower view, so its initial scale still stands.
    ASSERT_FLOAT_EQ(wheel.mScale, 1.15f);
    // c = 1.15: e = 11.775, f = 40.24; the left arrow spans x 11.775 to 40.525 and
    // y 212.74 to 317.39, the right one x 1158.325 to 1188.225.
    const struct {
        int x, y;
        int arrow;
    } cases[] = {{12, 213, +1},  {40, 317, +1},  {11, 250, 0},     {41, 250, 0},     {20, 212, 0},
                 {20, 318, 0},   {1159, 213, -1}, {1188, 317, -1}, {1158, 250, 0},   {1189, 250, 0},
                 {600, 250, 0}};
    // The points lie just inside and just outside the edges: x = 12 hits the left arrow that
    // begins at 11.775 and x = 11 misses it. The direction is +1 for the left arrow, -1 for the
    // right one and 0 for a miss.
    for (const auto &c : cases) {
        wheel.LeftMouseButtonDown(c.x, c.y);
        EXPECT_EQ(wheel.mMotion.mArrowDirection, c.arrow) << c.x << "," << c.y;
        EXPECT_EQ(wheel.mMotion.mPreviousHeld, c.arrow > 0) << c.x << "," << c.y;
        EXPECT_EQ(wheel.mMotion.mNextHeld, c.arrow < 0) << c.x << "," << c.y;
        wheel.LeftMouseButtonUp();
        // Cleared by hand so that a direction left over from one press cannot pass for the result
        // of the next, which may expect 0.
        wheel.mMotion.mArrowDirection = 0;
    }
}

TEST_F(WheelDraw, PressedArrowShowsItsPressedPicture)
{
    Resize(1200, 500);
    ZEPH_CImageWheel &wheel = MakeWheel(40);
    wheel.Draw();
    // Arrow middles, a little inside the narrower rectangles.
    const int y = 265;
    // Both columns lie within the spans worked out in the test above, 11.775 to 40.525 and
    // 1158.325 to 1188.225. Row 265 serves mouse and pixel alike: counted from the other edge it
    // is 235, still between 212.74 and 317.39.
    const int left = 24;
    const int right = 1173;
    ExpectNear(Pixel(left, y), {255, 0, 0}, 2, "left arrow");
    ExpectNear(Pixel(right, y), {0, 255, 0}, 2, "right arrow");

    wheel.LeftMouseButtonDown(left, y);
    wheel.Draw();
    ExpectNear(Pixel(left, y), {255, 255, 0}, 2, "left arrow pressed");
    ExpectNear(Pixel(right, y), {0, 255, 0}, 2, "right arrow while the left is pressed");
    wheel.LeftMouseButtonUp();

    // The left arrow was let go without a paint in between, so the next Draw() has to restore its
    // normal picture and show the pressed one on the right.
    wheel.LeftMouseButtonDown(right, y);
    wheel.Draw();
    ExpectNear(Pixel(left, y), {255, 0, 0}, 2, "left arrow while the right is pressed");
    ExpectNear(Pixel(right, y), {0, 255, 255}, 2, "right arrow pressed");
}

TEST_F(WheelDraw, FrontFrameReportsItsScreenPositionAndListIndex)
{
    ZEPH_CImageWheel &wheel = MakeWheel(40);
    wheel.Draw();
    // A speed is set first so that the checks below show the jump stopping a moving ring.
    wheel.mMotion.mSpeed = 3.0f;
    // Takes a position in the list, not the string id given to AddFile(); GetFrontFrameId()
    // answers in the same terms.
    wheel.JumpToId(25);
    EXPECT_EQ(wheel.mMotion.mAngle, 0.0f);
    EXPECT_EQ(wheel.mMotion.mSpeed, 0.0f);
    EXPECT_TRUE(wheel.NeedsRedraw());
    wheel.Draw();
    EXPECT_EQ(wheel.GetFrontFrameId(), 25);
    // The labelled slots in ascending order are 0, 1, 2, 16, 17: the front comes first.
    const ZEPH_SPos &front = wheel.mScreenPos[0];
    EXPECT_EQ(front.mFileIndex, 25);
    EXPECT_LT(front.mLeftX, front.mCenterX);
    EXPECT_LT(front.mCenterX, front.mRightX);
    EXPECT_NEAR(front.mCenterX, 400, 2);
    EXPECT_GT(front.mCenterY, 0);
    // mCenterY counts from the bottom like a GL row, so a value under 250 puts the front frame's
    // centre in the lower half of the view.
    EXPECT_LT(front.mCenterY, 250);
    EXPECT_EQ(front.mLeftY, front.mRightY);
    // Position 1 belongs to slot 1, the entry after the front one. Position 4 belongs to slot 17,
    // which stands just before slot 0 on the ring and so carries entry 24.
    EXPECT_EQ(wheel.mScreenPos[1].mFileIndex, 26);
    EXPECT_EQ(wheel.mScreenPos[4].mFileIndex, 24);
    // The neighbour on the right stands to the right of the front frame.
    EXPECT_GT(wheel.mScreenPos[1].mCenterX, front.mRightX - 1);
}

TEST_F(WheelDraw, MissingMapsAreDimmedButTheirMirrorIsNot)
{
    // The strip is fully transparent here, so it cannot tint the pixels compared below.
    ZEPH_CImageWheel &wheel = MakeWheel(40, true, 0);
    QString asked;
    bool missing = false;
    // The check refers to local variables while the wheel lives on until TearDown(), so the wheel
    // must not paint after the test body has ended.
    wheel.SetMissingCheck([&](const QString &id) {
        if (id == QLatin1String("m0"))
            asked = id;
        return missing && id == QLatin1String("m0");
    });
    wheel.Draw();
    const ZEPH_SPos &front = wheel.mScreenPos[0];
    ASSERT_EQ(front.mFileIndex, 0);
    const int width = front.mRightX - front.mLeftX;
    // The picture fills the lower 200 / 512 of the frame; its mirror hangs below.
    const int x = front.mCenterX;
    // The picture is read a fifth of the frame's width above mCenterY and its mirror a tenth below
    // it. Both scale with the frame instead of being fixed pixel distances.
    const int pictureY = front.mCenterY + width / 5;
    const int mirrorY = front.mCenterY - width / 10;
    const SPixel picture = Pixel(x, pictureY);
    const SPixel mirror = Pixel(x, mirrorY);
    EXPECT_GT(picture.r, 240);
    EXPECT_GT(mirror.r, 20);
    EXPECT_LT(mirror.r, 140);
    EXPECT_EQ(asked, QLatin1String("m0"));

    missing = true;
    // Changing `missing` tells the wheel nothing by itself, so it is marked busy before the paint
    // that has to show the new answer.
    wheel.SetBusy();
    wheel.Draw();
    const SPixel dimmed = Pixel(x, pictureY);
    // Dimming halves the picture, so a red of 255 drops to about 127, while the mirror has to keep
    // its earlier colour.
    EXPECT_NEAR(dimmed.r, picture.r / 2, 3);
    ExpectNear(Pixel(x, mirrorY), mirror, 2, "mirror");
}

TEST_F(WheelDraw, NeedsNoRedrawTwoPaintsAfterTheRingCameToRest)
{
    ZEPH_CImageWheel &wheel = MakeWheel(40);
    wheel.Draw();
    wheel.LeftMouseButtonDown(300, 400);
    // Repeats the position of the press, so the drag itself is the next step, 50 pixels to the
    // left.
    wheel.MouseMotionLeft(300, 400);
    wheel.MouseMotionLeft(250, 400);
    wheel.LeftMouseButtonUp();
    int lastChange = 0;
    float angle = wheel.mMotion.mAngle;
    int paints = 0;
    while (wheel.NeedsRedraw() && paints < 3000) {
        wheel.Draw();
        ++paints;
        if (wheel.mMotion.mAngle != angle) {
            angle = wheel.mMotion.mAngle;
            lastChange = paints;
        }
    }
    // If the angle last changed in paint 100, the loop has to end after paint 102.
    EXPECT_EQ(paints, lastChange + 2);
    // Frames stand 20 degrees apart, so a ring at rest has one exactly in front. A negative
    // multiple of 20 passes too, since fmod() then gives -0.0, which equals 0.0.
    EXPECT_EQ(std::fmod(angle, 20.0f), 0.0f);
    // Dragged to the left: higher entries came to the front.
    EXPECT_GT(wheel.GetFrontFrameId(), 0);
}

TEST_F(WheelDraw, TurningFrameKeepsTheWheelPainting)
{
    ZEPH_CImageWheel &wheel = MakeWheel(40);
    // Starting from rest, only the turning frame can keep the counter up.
    PaintToRest();
    wheel.mFrames[size_t(wheel.mFrontSlot)].Flip();
    for (int i = 0; i < 60; ++i) {
        wheel.Draw();
        // Each paint during the turn has to leave the counter at 2; if it ran down, the wheel
        // would stop painting with the frame half turned.
        ASSERT_EQ(wheel.mRedrawCounter, 2) << i;
    }
    // The next paint ends the turn; one more and the wheel rests.
    wheel.Draw();
    EXPECT_FALSE(wheel.mFrames[size_t(wheel.mFrontSlot)].mFrontShown);
    EXPECT_EQ(PaintToRest(), 1);
}

TEST_F(WheelDraw, LongListsComeRoundAgain)
{
    ZEPH_CImageWheel &wheel = MakeWheel(40);
    wheel.Draw();
    // Entry 39 is the last of the 40, so the next one has to be entry 0.
    wheel.JumpToId(39);
    wheel.Draw();
    ASSERT_EQ(wheel.GetFrontFrameId(), 39);
    // A short press on the right arrow turns one entry on.
    wheel.LeftMouseButtonDown(int(wheel.mRightArrow.left) + 1, int(wheel.mRightArrow.top) + 1);
    // Released before any paint, the press still has to carry the ring one whole entry on, which
    // PaintToRest() then plays to its end.
    wheel.LeftMouseButtonUp();
    PaintToRest();
    EXPECT_EQ(wheel.GetFrontFrameId(), 0);
}

TEST_F(WheelDraw, ShortListsBounceBackFromThePlaceholder)
{
    ZEPH_CImageWheel &wheel = MakeWheel(5);
    wheel.Draw();
    // Drag hard to the left, towards the end of the list and beyond.
    wheel.LeftMouseButtonDown(700, 250);
    wheel.MouseMotionLeft(700, 250);
    wheel.MouseMotionLeft(400, 250);
    wheel.LeftMouseButtonUp();
    // Gathered over all paints, because the flag need not still be set once the ring has come to
    // rest.
    bool bounced = false;
    for (int i = 0; i < 3000 && wheel.NeedsRedraw(); ++i) {
        wheel.Draw();
        bounced = bounced || wheel.mMotion.mBounce;
    }
    EXPECT_TRUE(bounced);
    EXPECT_FALSE(wheel.NeedsRedraw());
    // Wherever the bounce ends, one of the five real entries has to be in front, not a
    // placeholder.
    EXPECT_GE(wheel.GetFrontFrameId(), 0);
    EXPECT_LE(wheel.GetFrontFrameId(), 4);
}

TEST_F(WheelDraw, WorksWithoutTableauAndFont)
{
    // No atlas is written, and although labels are switched on the folder holds no font. Gradient
    // and pictures must appear all the same.
    ZEPH_CImageWheel &wheel = MakeWheel(40, false);
    wheel.mShowLabels = true;
    const unsigned char top[3] = {0, 200, 0};
    const unsigned char bottom[3] = {0, 0, 0};
    wheel.SetBackgroundColor(top, bottom);
    wheel.Draw();
    EXPECT_FALSE(wheel.mFontLoaded);
    ExpectNear(Pixel(0, 499), {0, 200, 0}, 3, "top");
    EXPECT_GT(Pixel(wheel.mScreenPos[0].mCenterX, wheel.mScreenPos[0].mCenterY + 40).r, 240);
    // The Draw() above was the first paint of a ring that does not move, so one more has to bring
    // it to rest.
    EXPECT_EQ(PaintToRest(), 1);
}

TEST_F(WheelDraw, FramesLoadTheirPicturesAndUnreadableOnesShowNothing)
{
    ZEPH_CImageWheel &wheel = MakeWheel(0);
    // Called directly because this test works on a frame without ever painting the wheel.
    wheel.Init();
    ZEPH_CFrame &frame = wheel.mFrames[0];
    ASSERT_TRUE(WriteJpeg(Path("a.jpg"), 300, 200, Grey));
    ASSERT_TRUE(Truncate(Path("a.jpg"), Path("half.jpg")));
    frame.Load(Path("a.jpg"), 1);
    // The 300 x 200 picture ends up in a 512 x 512 texture with 32 bits, although the JPEG has
    // only 24.
    EXPECT_EQ(frame.mTexture.mWidth, 512);
    EXPECT_EQ(frame.mTexture.mHeight, 512);
    EXPECT_EQ(frame.mTexture.mBits, 32);

    const struct {
        const char *name;
        int index;
    } cases[] = {{"half.jpg", 2}, {"missing.jpg", 3}, {"missing.ialpha", 4}};
    for (const auto &c : cases) {
        // A good picture is loaded first, so a size of 1 x 1 proves that the failed load replaced
        // the old texture instead of leaving it on show. Index and path must still be those of the
        // failed file.
        frame.Load(Path("a.jpg"), 1);
        frame.Load(Path(c.name), c.index);
        EXPECT_EQ(frame.mTexture.mWidth, 1) << c.name;
        EXPECT_EQ(frame.mTexture.mHeight, 1) << c.name;
        EXPECT_EQ(frame.mFileIndex, c.index) << c.name;
        EXPECT_EQ(frame.mPath, Path(c.name));
        frame.mFileIndex = 1;
    }
}

} // namespace
