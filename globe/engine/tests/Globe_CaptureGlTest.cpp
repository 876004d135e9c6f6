// Capturing the globe view without the control panel, stamping the print logo into the
// capture, the projection helpers and replaying recorded cameras into the view.
#include "CG3D_Engine.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {
class CaptureGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        // The GL context has to exist before the engine is made, and TearDown releases them in the
        // opposite order.
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mEngine = std::make_unique<CG3D_Engine>();
    }
    void TearDown() override
    {
        // The scale factor outlives the fixture, so it is put back for the tests that follow a
        // logo test with ratio 1.
        SetGlobalRetinaScaleFactor(2.0f);
        mEngine.reset();
        GlTestContext::TearDown();
    }
    std::string Logo(QImage::Format format, QColor colour) const
    {
        QImage logo(100, 40, format);
        logo.fill(colour);
        // The format number in the name keeps the RGB and RGBA logos in separate files.
        const std::string path = (mDir.path() + "/logo" + QString::number(int(format)) + ".png").toStdString();
        EXPECT_TRUE(logo.save(QString::fromStdString(path)));
        return path;
    }
    // A blank 24-bit picture of 400 x 300 with a guard zone behind it.
    struct Picture {
        // 360000 bytes of picture and 64 of guard. The vector is initialised before the
        // constructor body runs, so rect can point into it; a copied Picture would still point
        // into the buffer of the first one.
        std::vector<unsigned char> bytes = std::vector<unsigned char>(400 * 300 * 3 + 64, 0);
        CDataRect rect;
        Picture()
        {
            rect.mData = bytes.data();
            rect.mWidth = 400;
            rect.mHeight = 300;
            rect.mBits = 24;
        }
        const unsigned char *At(int x, int y) const { return bytes.data() + (y * 400 + x) * 3; }
        int Stamped() const
        {
            int n = 0;
            // A pixel counts as stamped when any channel is non-zero, so this only works with a
            // logo colour that is not black.
            for (int i = 0; i < 400 * 300; ++i)
                n += bytes[i * 3] || bytes[i * 3 + 1] || bytes[i * 3 + 2];
            return n;
        }
    };
    QTemporaryDir mDir;
    std::unique_ptr<CG3D_Engine> mEngine;
};

TEST_F(CaptureGl, ScreenWithoutPanelBottomRowFirst)
{
    QOpenGLFramebufferObject fbo(1013, 700);
    ASSERT_TRUE(fbo.bind());
    glViewport(0, 0, 1013, 700);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor box limits glClear to a single pixel, which marks one known spot in red and one
    // in green on the blue ground.
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 5, 1, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(10, 650, 1, 1); // in the panel rows
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    GlobalSetWindow(1013, 700);

    CDataRect image;
    mEngine->GetScreen(0, 60, &image);
    ASSERT_NE(image.mData, nullptr);
    // Of the 1013 x 700 window, 5 columns and 72 rows are left out. The green pixel in row 650
    // lies above the 628 captured rows.
    EXPECT_EQ(image.mWidth, 1008);
    EXPECT_EQ(image.mHeight, 628);
    EXPECT_EQ(image.mBits, 24u);
    // Rows follow each other without padding and start at the bottom as in GL, so pixel (5, 5) is
    // at byte (5 * 1008 + 5) * 3 = 15135. Its bytes are in the order red, green, blue.
    const unsigned char *marked = image.mData + (5 * 1008 + 5) * 3;
    EXPECT_EQ(marked[0], 255);
    EXPECT_EQ(marked[1], 0);
    EXPECT_EQ(marked[2], 0);
    int green = 0;
    for (int i = 0; i < 1008 * 628; ++i)
        green += image.mData[i * 3 + 1] == 255;
    EXPECT_EQ(green, 0);
    // The caller owns the captured pixels and has to free them as an array.
    delete[] image.mData;
    fbo.release();
}

struct LogoCase {
    float ratio;
    QImage::Format format;
    int size, margin;
};

TEST_F(CaptureGl, LogoAtTheLowerRightInPictureOrder)
{
    const LogoCase cases[] = {
        {2.0f, QImage::Format_RGB888, 2, 16},
        {1.0f, QImage::Format_RGB888, 1, 8},
        {1.0f, QImage::Format_RGBA8888, 1, 8},
    };
    for (const LogoCase &c : cases) {
        SetGlobalRetinaScaleFactor(c.ratio);
        const std::string logo = Logo(c.format, QColor(200, 10, 30));
        Picture picture;
        mEngine->InsertLogo(&picture.rect, logo.c_str());
        // Ratio 2 doubles the logo to 200 x 80 and puts its first pixel at x = 400 - 200 - 16 =
        // 184, y = 300 - 80 - 16 = 204. Ratio 1 gives 100 x 40 at 292, 252.
        const int w = 100 * c.size, h = 40 * c.size;
        const int x = 400 - w - c.margin, y = 300 - h - c.margin;
        EXPECT_EQ(picture.Stamped(), w * h) << c.ratio;
        for (auto [px, py] : {std::pair<int, int>{x, y}, {x + w - 1, y + h - 1}}) {
            const unsigned char *p = picture.At(px, py);
            // The picture holds blue first, so the colour (200, 10, 30) appears as 30, 10, 200.
            EXPECT_EQ(p[0], 30) << c.ratio;
            EXPECT_EQ(p[1], 10) << c.ratio;
            EXPECT_EQ(p[2], 200) << c.ratio;
        }
        EXPECT_EQ(picture.At(x - 1, y)[2], 0);
        for (size_t i = 400 * 300 * 3; i < picture.bytes.size(); ++i)
            ASSERT_EQ(picture.bytes[i], 0) << "written past the picture";
    }
}

TEST_F(CaptureGl, MissingLogoChangesNothing)
{
    Picture picture;
    mEngine->InsertLogo(&picture.rect, (mDir.path() + "/none.png").toUtf8().constData());
    const std::string broken = (mDir.path() + "/broken.png").toStdString();
    FILE *f = std::fopen(broken.c_str(), "wb");
    std::fputs("not a png", f);
    // Closing flushes the text to disk, so that InsertLogo meets a file that exists but cannot be
    // decoded.
    std::fclose(f);
    mEngine->InsertLogo(&picture.rect, broken.c_str());
    EXPECT_EQ(picture.Stamped(), 0);
}

TEST_F(CaptureGl, ProjectionHelpers)
{
    mEngine->mProfileScale = 1.0f;
    EXPECT_DOUBLE_EQ(mEngine->GetProjectAltitude(0), 1.0 / 254900.0);
    // Every fifth element is on the diagonal of a 4 x 4 matrix, so both become the identity and
    // only the viewport step is left to check.
    for (int i = 0; i < 16; ++i) {
        mEngine->mModelview[i] = i % 5 == 0 ? 1 : 0;
        mEngine->mProjection[i] = i % 5 == 0 ? 1 : 0;
    }
    const int viewport[4] = {0, 0, 100, 100};
    std::memcpy(mEngine->mViewport, viewport, sizeof viewport);
    CG3D_Engine::SG3D_TransformBlock block;
    ASSERT_TRUE(mEngine->TransformLongLati2D(&block));
    // The expected values are those of a point at (-25, 0, 0): x becomes 100 * (-25 + 1) / 2 =
    // -1200. A point outside the viewport is still a success.
    EXPECT_DOUBLE_EQ(block.mWinX, 100 * (-25.0 + 1) / 2);
    EXPECT_DOUBLE_EQ(block.mWinY, 50);
    EXPECT_DOUBLE_EQ(block.mWinZ, 0.5);

    // With a projection of zeros the clip coordinate w is 0 and cannot be divided by. The call
    // must fail and leave the results as they were.
    std::memset(mEngine->mProjection, 0, sizeof mEngine->mProjection);
    CG3D_Engine::SG3D_TransformBlock untouched;
    untouched.mWinX = 7;
    untouched.mWinY = 8;
    untouched.mWinZ = 9;
    EXPECT_FALSE(mEngine->TransformLongLati2D(&untouched));
    EXPECT_EQ(untouched.mWinX, 7);
    EXPECT_EQ(untouched.mWinY, 8);
    EXPECT_EQ(untouched.mWinZ, 9);
}

TEST_F(CaptureGl, ReplayIntoTheView)
{
    mEngine->mMinAbstand = 0;
    mEngine->StartRecord();
    // A recording without records cannot be replayed.
    EXPECT_FALSE(mEngine->StartReplay());
    int index = -1;
    EXPECT_FALSE(mEngine->GetRecord(&index));
    mEngine->mRotLati = -48;
    mEngine->mRotLong = -99;
    mEngine->mRotation = 30;
    mEngine->mTilt = 20;
    mEngine->mAbstandErde = 500;
    EXPECT_EQ(mEngine->AddRecord(), 1);
    // The second record differs in latitude and distance, so the view stands at -10 and 900 when
    // the replay starts and must return to -48 and 500 with the first record.
    mEngine->mRotLati = -10;
    mEngine->mAbstandErde = 900;
    EXPECT_EQ(mEngine->AddRecord(), 2);
    const std::string path = (mDir.path() + "/r.g3dreplay").toStdString();
    mEngine->ReplaySave(path.c_str());

    mEngine->StartRecord();
    ASSERT_TRUE(mEngine->ReplayLoad(path.c_str()));
    ASSERT_TRUE(mEngine->StartReplay());
    ASSERT_TRUE(mEngine->GetRecord(&index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(mEngine->mRotLati, -48);
    EXPECT_EQ(mEngine->mRotLong, -99);
    EXPECT_EQ(mEngine->mRotation, 30);
    EXPECT_EQ(mEngine->mTilt, 20);
    EXPECT_EQ(mEngine->mAbstandErde, 500);
    ASSERT_TRUE(mEngine->GetRecord(&index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(mEngine->mAbstandErde, 900);
    // Asking past the last record fails; only a rewind makes record 0 available again.
    EXPECT_FALSE(mEngine->GetRecord(&index));
    mEngine->ReplayRewind();
    ASSERT_TRUE(mEngine->GetRecord(&index));
    EXPECT_EQ(index, 0);
}
} // namespace
