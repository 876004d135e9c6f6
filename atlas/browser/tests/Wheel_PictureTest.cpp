// What a cover-flow frame makes of its picture files before the upload, and the frame's
// loading rules and turning over, which need no OpenGL.
#include "WheelFixtures.h"
#include "WheelPicture.h"
#include "ZEPH_CFrame.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace WheelFixtures;

class WheelPictureTest : public ::testing::Test
{
protected:
    std::string Path(const char *name) const { return mDir.filePath(QString::fromLatin1(name)).toStdString(); }

    static const unsigned char *Pixel(const ZEPH_CDataRect &image, int x, int y)
    {
        // Rows follow each other without fill bytes, and the pixel size comes from the image, so
        // this serves 24 and 32 bits. Byte 3 is alpha and may only be read from a 32-bit image.
        return image.mData + (size_t(y) * image.mWidth + x) * (image.mBits / 8);
    }

    QTemporaryDir mDir;
};

// A picture whose top 16 rows are red and whose other rows are grey (whole blocks, so
// that JPEG keeps the edge sharp).
SRgb RedTopRow(int x, int y)
{
    return y < 16 ? SRgb{255, 0, 0} : Grey(x, y);
}

TEST_F(WheelPictureTest, PngPartnerOfTheSameSizeGivesTheAlpha)
{
    ASSERT_TRUE(WriteJpeg(Path("a.jpg"), 64, 32, Grey));
    // Alpha ramp across, and the top row fully transparent to see the flip.
    ASSERT_TRUE(WriteGreyPng(Path("a.png"), 64, 32, [](int x, int y) { return y == 0 ? 0 : x * 4; }));
    WheelPicture picture;
    ASSERT_TRUE(picture.ReadJpegFrame(Path("a.jpg")));
    const ZEPH_CDataRect &image = picture.Image();
    // Checked first, since a 24-bit image has no alpha byte for the tests below to read.
    ASSERT_EQ(image.mBits, 32u);
    ASSERT_EQ(image.mWidth, 512);
    ASSERT_EQ(image.mHeight, 512);
    const int left = (512 - 64) / 2;
    // The picture takes columns 224 to 287. Its rows are stored upside down, so row 0 shows the
    // file's last row, where the ramp is intact; at x = 63 it reaches 252 and still fits a byte.
    for (int x : {0, 1, 30, 63}) {
        EXPECT_EQ(Pixel(image, left + x, 0)[3], x * 4) << x;
        EXPECT_EQ(Pixel(image, left + x, 31)[3], 0) << "the file's top row lands in row 31";
    }
}

TEST_F(WheelPictureTest, ColourPngPartnerLeavesThePictureOpaque)
{
    ASSERT_TRUE(WriteJpeg(Path("b.jpg"), 64, 32, Grey));
    // Same size as the JPEG, so only its being a colour picture can rule it out as alpha.
    ASSERT_TRUE(WriteRgbPng(Path("b.png"), 64, 32, {9, 9, 9}));
    WheelPicture picture;
    ASSERT_TRUE(picture.ReadJpegFrame(Path("b.jpg")));
    const ZEPH_CDataRect &image = picture.Image();
    // A partner that cannot be used still counts as one: black is not made transparent here, as it
    // is when there is no partner file.
    EXPECT_EQ(image.mBits, 24u);
    EXPECT_EQ(image.mWidth, 512);
    // The padding is black, with nothing to make it transparent.
    const unsigned char *corner = Pixel(image, 0, 511);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
}

TEST_F(WheelPictureTest, PngPartnerOfAnotherSizeLeavesThePictureOpaque)
{
    ASSERT_TRUE(WriteJpeg(Path("c.jpg"), 64, 32, Grey));
    ASSERT_TRUE(WriteGreyPng(Path("c.png"), 32, 32, [](int, int) { return 10; }));
    WheelPicture picture;
    ASSERT_TRUE(picture.ReadJpegFrame(Path("c.jpg")));
    // 24 bits again, so the alpha of 10 was not taken and black was not keyed out instead.
    EXPECT_EQ(picture.Image().mBits, 24u);
}

TEST_F(WheelPictureTest, WithoutPartnerBlackBecomesTransparent)
{
    // A black border of 16 pixels around a grey middle.
    ASSERT_TRUE(WriteJpeg(Path("d.jpg"), 96, 64, [](int x, int y) {
        // Grey fills columns 16 to 79 and rows 16 to 47. The edges lie on multiples of 16, so JPEG
        // blocks do not mix border and middle.
        const bool border = x < 16 || y < 16 || x >= 80 || y >= 48;
        return border ? SRgb{0, 0, 0} : SRgb{160, 160, 160};
    }));
    WheelPicture picture;
    ASSERT_TRUE(picture.ReadJpegFrame(Path("d.jpg")));
    const ZEPH_CDataRect &image = picture.Image();
    ASSERT_EQ(image.mBits, 32u);
    const int left = (512 - 96) / 2;
    // This point and the next lie inside the picture, in its black border, so their alpha comes
    // from the colour and not from the padding.
    EXPECT_EQ(Pixel(image, left + 2, 2)[3], 0);
    EXPECT_EQ(Pixel(image, left + 93, 61)[3], 0);
    EXPECT_EQ(Pixel(image, left + 48, 32)[3], 255);
    // Row 400 is far above the 64 rows of the picture: the black padding becomes transparent as
    // well.
    EXPECT_EQ(Pixel(image, 0, 400)[3], 0);
}

TEST_F(WheelPictureTest, ThumbnailsStandAtTheBottomCentredAcross)
{
    ASSERT_TRUE(WriteJpeg(Path("e.jpg"), 300, 200, RedTopRow));
    ASSERT_TRUE(WriteIalpha(Path("e.ialpha"), 300, 200, RedTopRow));
    WheelPicture jpeg;
    ASSERT_TRUE(jpeg.ReadJpegFrame(Path("e.jpg")));
    WheelPicture rgba;
    ASSERT_TRUE(rgba.ReadAlphaFrame(Path("e.ialpha")));
    // Both readers must place the picture alike, or a list that mixes the two kinds would show
    // frames out of line.
    for (const WheelPicture *picture : {&jpeg, &rgba}) {
        const ZEPH_CDataRect &image = picture->Image();
        ASSERT_EQ(image.mWidth, 512);
        ASSERT_EQ(image.mHeight, 512);
        ASSERT_EQ(image.mBits, 32u);
        // Inside: columns 106 to 405 of rows 0 to 199, opaque; the file's first row at 199.
        for (int x : {106, 250, 405}) {
            EXPECT_EQ(Pixel(image, x, 0)[3], 255) << x;
            EXPECT_EQ(Pixel(image, x, 199)[3], 255) << x;
            EXPECT_GT(Pixel(image, x, 199)[0], 200) << x;
            // Little green tells red from a light grey. The limits are loose because JPEG does not
            // keep colours exactly.
            EXPECT_LT(Pixel(image, x, 199)[1], 60) << x;
            // Row 179 is the file's row 20, below the 16 red ones, so it must be grey again. A
            // picture that was not flipped would fail at row 199 already.
            EXPECT_LT(Pixel(image, x, 199 - 20)[0], 200) << x;
        }
        // Outside: all zero.
        for (auto xy : {std::pair<int, int>{105, 0}, {406, 100}, {250, 200}, {0, 511}, {511, 511}}) {
            const unsigned char *p = Pixel(image, xy.first, xy.second);
            EXPECT_EQ(p[0] + p[1] + p[2] + p[3], 0) << xy.first << "," << xy.second;
        }
    }
}

TEST_F(WheelPictureTest, UnreadablePicturesLeaveNothing)
{
    ASSERT_TRUE(WriteJpeg(Path("whole.jpg"), 300, 200, Grey));
    ASSERT_TRUE(Truncate(Path("whole.jpg"), Path("half.jpg")));
    ASSERT_TRUE(WriteIalpha(Path("whole.ialpha"), 300, 200, Grey));
    ASSERT_TRUE(Truncate(Path("whole.ialpha"), Path("half.ialpha")));
    const struct {
        const char *name;
        bool ialpha;
    } cases[] = {{"half.jpg", false}, {"missing.jpg", false}, {"half.ialpha", true}, {"missing.ialpha", true}};
    for (const auto &c : cases) {
        WheelPicture picture;
        const bool read = c.ialpha ? picture.ReadAlphaFrame(Path(c.name)) : picture.ReadJpegFrame(Path(c.name));
        // A reader may answer true for a damaged file only if no full 512-pixel picture comes with
        // it. If it answers false, the picture must be empty.
        EXPECT_FALSE(read && !picture.IsEmpty() && picture.Image().mWidth == 512) << c.name;
        if (!read) {
            EXPECT_TRUE(picture.IsEmpty()) << c.name;
        }
    }
}

TEST_F(WheelPictureTest, SinglePicturesAreFlippedPaddedAndKeyedOnBlack)
{
    ASSERT_TRUE(WriteJpeg(Path("f.jpg"), 300, 200, RedTopRow));
    ASSERT_TRUE(WriteIalpha(Path("f.ialpha"), 300, 200, RedTopRow));
    WheelPicture jpeg;
    ASSERT_TRUE(jpeg.ReadJpeg(Path("f.jpg")));
    EXPECT_EQ(jpeg.Image().mBits, 32u);
    // The file's red top row lands in row 199. In row 0, column 0 has alpha 0 because the narrower
    // picture is padded on the left.
    EXPECT_GT(Pixel(jpeg.Image(), 200, 199)[0], 200);
    EXPECT_EQ(Pixel(jpeg.Image(), 0, 0)[3], 0);
    // The RGBA picture keeps its rows as stored.
    WheelPicture rgba;
    ASSERT_TRUE(rgba.ReadAlphaGraf(Path("f.ialpha")));
    EXPECT_EQ(rgba.Image().mWidth, 512);
    // Red is found in row 0 here, where the flipped pictures have the file's last row. Whoever
    // draws this picture must allow for the difference.
    EXPECT_GT(Pixel(rgba.Image(), 200, 0)[0], 200);
    EXPECT_FALSE(WheelPicture().ReadPng(Path("missing.png")));
}

TEST(WheelFrame, OtherEndingsLoadNothingButTakeIndexAndPath)
{
    // Endings are compared with regard to case: .JPG is not taken for .jpg.
    for (const char *path : {"thumb.JPG", "thumb.png", "thumb.tif"}) {
        ZEPH_CFrame frame;
        frame.mTexture.mTexId = 77; // as if a picture were loaded
        frame.mTexture.mWidth = 512;
        frame.Load(path, 3);
        EXPECT_EQ(frame.mTexture.mTexId, 77u) << path;
        EXPECT_EQ(frame.mTexture.mWidth, 512) << path;
        // The index is taken although nothing was loaded, so another Load() with index 3 would be
        // skipped.
        EXPECT_EQ(frame.mFileIndex, 3) << path;
        EXPECT_EQ(frame.mPath, path);
        // The made-up id must be gone before the frame is destroyed at the end of the loop body,
        // as no such texture exists.
        frame.mTexture.mTexId = 0;
    }
}

TEST(WheelFrame, SameIndexIsNotLoadedAgainEvenForAnotherPath)
{
    ZEPH_CFrame frame;
    frame.Load("first.png", 4);
    // Only the index decides. If an entry's path changes while its index stays, the frame keeps
    // what it has.
    frame.Load("second.jpg", 4); // a .jpg would be read if the index were new
    EXPECT_EQ(frame.mPath, "first.png");
    EXPECT_EQ(frame.mTexture.mTexId, 0u);
}

TEST(WheelFrame, FlipTurnsOverInSixtyStepsAndBackTheSameWay)
{
    ZEPH_CFrame frame;
    frame.Flip();
    // The back is shown from the start of the turn and the front until its end, so both are shown
    // in between.
    EXPECT_TRUE(frame.mBackShown);
    for (int i = 1; i <= 60; ++i)
        EXPECT_FLOAT_EQ(frame.TestRotate(), 3.0f * float(i)) << i;
    // After 60 steps of 3 degrees the frame is at 180 but still counts as turning. One more call
    // answers 180 again, ends the turn and hides the front.
    EXPECT_TRUE(frame.mTurningOver);
    EXPECT_TRUE(frame.mFrontShown);
    EXPECT_FLOAT_EQ(frame.TestRotate(), 180.0f);
    EXPECT_FALSE(frame.mTurningOver);
    EXPECT_FALSE(frame.mFrontShown);
    // The angle is reported only during a turn; at rest the answer is 0 even with the back
    // showing, so mBackShown and mFrontShown must be asked which side is up.
    EXPECT_EQ(frame.TestRotate(), 0.0f) << "at rest";

    frame.Flip();
    EXPECT_TRUE(frame.mFrontShown);
    for (int i = 1; i <= 60; ++i)
        EXPECT_FLOAT_EQ(frame.TestRotate(), 180.0f - 3.0f * float(i)) << i;
    EXPECT_TRUE(frame.mTurningBack);
    EXPECT_TRUE(frame.mBackShown);
    // As on the way over, the call after the sixtieth step is the one that ends the turn and hides
    // the side no longer seen.
    frame.TestRotate();
    EXPECT_FALSE(frame.mTurningBack);
    EXPECT_FALSE(frame.mBackShown);
    EXPECT_TRUE(frame.mFrontShown);
}

TEST(WheelFrame, FlipIsIgnoredWhileTurningAndTurnBackReverses)
{
    ZEPH_CFrame frame;
    frame.Flip();
    // Ten steps bring the frame to 30 degrees, in the middle of its turn.
    for (int i = 0; i < 10; ++i)
        frame.TestRotate();
    frame.Flip();
    EXPECT_TRUE(frame.mTurningOver);
    EXPECT_FALSE(frame.mTurningBack);
    frame.TurnBack();
    // The way back starts from the angle reached, 30 - 3 = 27, without a jump to 180.
    EXPECT_FLOAT_EQ(frame.TestRotate(), 27.0f);
    // Nine steps lead from 27 to 0 and one more ends the turn. The calls left over must not move a
    // frame at rest.
    for (int i = 0; i < 20; ++i)
        frame.TestRotate();
    EXPECT_FALSE(frame.IsTurning());
    EXPECT_FALSE(frame.mBackShown);
    EXPECT_EQ(frame.mFlipAngle, 0.0f);
}

} // namespace
