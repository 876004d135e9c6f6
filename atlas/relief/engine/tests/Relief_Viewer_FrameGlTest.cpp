// The relief engine's facade drawing real frames: loading, the per-frame animations, the
// status line and the release of its GL objects.
#include "ReliefGlFixture.h"

#include "CGL_Shader_2D.h"
#include "CGL_Shader_3D.h"
#include "CGL_Shader_Water.h"
#include "CMap3DViewer.h"
#include "Map3dlib.h"
#include "ReliefFileBuilder.h"
#include "ReliefFontTableau.h"

#include <QImage>

#include <cmath>
#include <vector>

using namespace NMap3D;
using namespace ReliefFiles;

namespace {

// Keys and values in the form of a URL query. The background comes out as 51, 102, 153 in bytes,
// the three rotation values go to mRotX, mRotY and mRotZ, and the language makes the status texts
// German, which the comparisons below depend on.
const char *const kScene = "background=0.2,0.4,0.6&textoffset=250&zoom=1.25&rotation=-45.0,0.0,22.5&language=de";

// A hill in the middle of a 32 x 24 profile, up to 2000 m.
std::vector<int16_t> Hill()
{
    std::vector<int16_t> samples;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x - 15.5, y - 11.5) / 12.0;
            samples.push_back(int16_t(d < 1 ? 2000 * (1 - d * d) : 0));
        }
    return samples;
}

// Gives the tests relief files on disk and direct access to the viewer's state. Animations advance
// with each Draw and not with the clock, so the tests can count frames exactly.
class ReliefViewerGl : public ReliefGlFixture
{
protected:
    // The picture is half as high as wide and the profile is a PNG, which type 3 announces.
    // Writing the same name again replaces the file.
    std::string WriteRelief(const char *name, int pictureWidth = 64)
    {
        Builder b;
        b.picture = Jpeg(files, pictureWidth, pictureWidth / 2);
        b.profile = Png16(files, 32, 24, Hill());
        b.profType = 3;
        const std::string path = files.filePath(name).toStdString();
        WriteAll(path, b.Build());
        return path;
    }
    std::string Missing() const { return files.filePath("missing.g3dmap").toStdString(); }
    // Camera and State return references to live data inside the viewer, so they show the values
    // after the latest frame and mustn't be used after the facade is gone. A test that compares
    // before and after has to copy the number first.
    static const S3dfViewerData &Camera(const Map3dlib &lib) { return *lib.Viewer()->Data()->mViewer.Data(); }
    static SMap3DViewerData &State(const Map3dlib &lib) { return *lib.Viewer()->Data(); }
    void Frames(const Map3dlib &lib, int n)
    {
        for (int i = 0; i < n; ++i)
            lib.Draw(frameWidth, frameHeight);
    }
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153; the tolerance of 2 absorbs rounding in the
    // frame buffer.
    bool IsBackground(const std::vector<unsigned char> &p) const
    {
        return std::abs(p[0] - 51) <= 2 && std::abs(p[1] - 102) <= 2 && std::abs(p[2] - 153) <= 2;
    }
    QTemporaryDir files;
};

TEST_F(ReliefViewerGl, LoadingTable)
{
    const std::string good = WriteRelief("good.g3dmap");
    Map3dlib lib;
    EXPECT_FALSE(lib.ReadMapfile(Missing(), kScene));
    // The closing OK line is logged even though the load returned false, so success can be told
    // from the result alone.
    EXPECT_NE(Log().find("Map3dlib::ReadMapfile OK"), std::string::npos);
    // The failure does not stick to the facade.
    ASSERT_TRUE(lib.ReadMapfile(good, kScene));
    EXPECT_TRUE(State(lib).mModelLoaded);
    EXPECT_FALSE(lib.GetStatusWater());
    EXPECT_TRUE(lib.GetStatusLight());
    EXPECT_FLOAT_EQ(State(lib).mTargetWaterLevel, 0);
    EXPECT_EQ(Camera(lib).mHeightMap.mSizeX, 32);
    // The reset applies the old string once more before the new one multiplies the zoom.
    ASSERT_TRUE(lib.ReadMapfile(good, kScene));
    // The zoom is multiplied, not assigned: 1.25 from the old string times 1.25 from the new one
    // gives 1.5625. The rotation is assigned, so applying it twice still gives -45, 0 and 22.5.
    EXPECT_FLOAT_EQ(Camera(lib).mZoom, 1.5625f);
    EXPECT_FLOAT_EQ(Camera(lib).mRotX, -45);
    EXPECT_FLOAT_EQ(Camera(lib).mRotY, 0);
    EXPECT_FLOAT_EQ(Camera(lib).mRotZ, 22.5f);
    EXPECT_EQ(State(lib).mTextLine0, "Modell zurückgesetzt");
    lib.Reset();
    // A reset applies the string once, which brings the zoom back to 1.25.
    EXPECT_FLOAT_EQ(Camera(lib).mZoom, 1.25f);

    // A second file that cannot be read leaves the model with its own picture only.
    ASSERT_TRUE(lib.ReadMapfile(good, std::string(kScene) + "&phase2=" + Missing()));
    EXPECT_EQ(Camera(lib).mHeightMap.mPhase2Texture, nullptr);
    EXPECT_NE(Camera(lib).mHeightMap.mMapTexture, nullptr);
    // A readable one lends its picture.
    const std::string second = WriteRelief("second.g3dmap", 32);
    ASSERT_TRUE(lib.ReadMapfile(good, std::string(kScene) + "&phase2=" + second));
    ASSERT_NE(Camera(lib).mHeightMap.mPhase2Texture, nullptr);
    // The second file was written with a picture 32 wide against 64 in the first, so the width
    // tells whose picture this is.
    EXPECT_EQ(Camera(lib).mHeightMap.mPhase2Texture->mPicture.mWidth, 32);

    // Refused by the reader (damaged identification) and by the mesh (a 1-row profile).
    Builder damaged;
    damaged.ident = "MSEX";
    damaged.picture = Jpeg(files, 16, 8);
    damaged.profile = RawProfile(4, 3, 16, std::vector<int16_t>(12, 5));
    WriteAll(files.filePath("damaged.g3dmap").toStdString(), damaged.Build());
    EXPECT_FALSE(lib.ReadMapfile(files.filePath("damaged.g3dmap").toStdString(), kScene));
    Builder flat;
    flat.picture = Jpeg(files, 16, 8);
    flat.profile = RawProfile(4, 1, 16, std::vector<int16_t>(4, 5));
    WriteAll(files.filePath("flat.g3dmap").toStdString(), flat.Build());
    EXPECT_FALSE(lib.ReadMapfile(files.filePath("flat.g3dmap").toStdString(), kScene));
    // After two refused files the same facade must load a good one again.
    EXPECT_TRUE(lib.ReadMapfile(good, kScene));
}

TEST_F(ReliefViewerGl, SeaLevelMovesTenMetresAFrame)
{
    Map3dlib lib;
    ASSERT_TRUE(lib.ReadMapfile(WriteRelief("good.g3dmap"), kScene));
    // One frame is drawn first so that the water shader exists when its pointer is taken.
    Frames(lib, 1);
    CGL_Shader_Water *water = State(lib).mShaderWater;
    ASSERT_NE(water, nullptr);
    lib.SetWaterLevel(25);
    EXPECT_EQ(State(lib).mTextLine0, "Meeresspiegel: 25m");
    // Setting a level also shows the water, which is hidden after a load.
    EXPECT_TRUE(lib.GetStatusWater());
    std::vector<float> levels;
    for (int i = 0; i < 4; ++i) {
        Frames(lib, 1);
        levels.push_back(water->mWaterLevel);
    }
    // The last step is cut to the 5 m that remain, so the level stops exactly at 25 and stays
    // there. That makes the exact comparison of floats possible.
    EXPECT_EQ(levels, (std::vector<float>{ 10, 20, 25, 25 }));
    lib.SetWaterLevel(-100);
    int frames = 0;
    // The limit of 50 frames ends the loop if the level never meets its target exactly.
    while (water->mWaterLevel != -100 && frames < 50) {
        Frames(lib, 1);
        ++frames;
    }
    // From 25 down to -100 is 125 m: twelve full steps reach -95 and the thirteenth covers the
    // last 5 m.
    EXPECT_EQ(frames, 13);
    lib.SetWaterLevel(0);
    Frames(lib, 10);
    lib.SetWaterLevel(-100);
    frames = 0;
    while (water->mWaterLevel != -100 && frames < 50) {
        Frames(lib, 1);
        ++frames;
    }
    // From 0 the way is 100 m, ten full steps without a remainder.
    EXPECT_EQ(frames, 10);

    // A load hides the water and sets its target back to 0; a reset keeps the target.
    lib.Reset();
    EXPECT_FALSE(lib.GetStatusWater());
    EXPECT_FLOAT_EQ(State(lib).mTargetWaterLevel, -100);
    ASSERT_TRUE(lib.ReadMapfile(WriteRelief("good.g3dmap"), kScene));
    EXPECT_FALSE(lib.GetStatusWater());
    EXPECT_FLOAT_EQ(State(lib).mTargetWaterLevel, 0);
}

TEST_F(ReliefViewerGl, WavesRotationAndExaggerationAdvancePerFrame)
{
    Map3dlib lib;
    ASSERT_TRUE(lib.ReadMapfile(WriteRelief("good.g3dmap"), kScene));
    Frames(lib, 1);
    CGL_Shader_Water *water = State(lib).mShaderWater;
    float before = water->mWavePhase;
    Frames(lib, 1);
    // The wave phase moves even while the water is hidden, by 0.003 a frame; with the water shown
    // the step doubles to 0.006.
    EXPECT_NEAR(water->mWavePhase - before, 0.003f, 1e-6);
    lib.SwitchWater();
    before = water->mWavePhase;
    Frames(lib, 1);
    EXPECT_NEAR(water->mWavePhase - before, 0.006f, 1e-6);

    lib.SwitchAutoRotate();
    EXPECT_TRUE(lib.GetStatusAutoRotate());
    const float z = Camera(lib).mRotZ;
    Frames(lib, 10);
    // Ten frames turn the model by 1 degree, 0.1 a frame. The tolerance allows for rounding errors
    // that add up over the frames.
    EXPECT_NEAR(Camera(lib).mRotZ - z, 1.0f, 1e-4);

    lib.SetScale(1.5f);
    Frames(lib, 40);
    // The exaggeration grows towards its target in small steps: after 40 frames it is still short
    // of 1.5, and the next frame sets it to the target.
    EXPECT_LT(Camera(lib).mScale.z, 1.5f);
    Frames(lib, 1);
    EXPECT_FLOAT_EQ(Camera(lib).mScale.z, 1.5f);

    // A reset stops the rotation and puts the phase of the 3D shader back to 0.
    lib.Reset();
    EXPECT_FALSE(lib.GetStatusAutoRotate());
    EXPECT_FLOAT_EQ(State(lib).mShader3D->mPhase, 0);
}

TEST_F(ReliefViewerGl, StatusLineLastsAHundredFramesAndSitsAtHalfHeight)
{
    Map3dlib lib;
    ASSERT_TRUE(lib.ReadMapfile(WriteRelief("good.g3dmap"), kScene));
    lib.SetScale(1.5f);
    // The text is still there after 99 frames and the hundredth clears it.
    Frames(lib, 99);
    EXPECT_EQ(State(lib).mTextLine0, "Überhöhung:150%");
    Frames(lib, 1);
    EXPECT_TRUE(State(lib).mTextLine0.empty());

    lib.SwitchAutoRotate();
    Frames(lib, 60);
    // The second switch comes 60 frames into the first text. It must start the count anew, or its
    // own text would vanish 40 frames later instead of after 100.
    lib.SwitchAutoRotate();
    Frames(lib, 99);
    EXPECT_EQ(State(lib).mTextLine0, "Drehen deaktiviert");
    Frames(lib, 1);
    EXPECT_TRUE(State(lib).mTextLine0.empty());

    lib.SetParam("textline0=Hallo");
    lib.SetParam("textoffset=250");
    Frames(lib, 1);
    // The offset given as 250 doesn't survive the frame: drawing sets it to half the frame height.
    // The countdown of 99 shows that setting the text started it at 100 and that one frame has
    // been taken off.
    EXPECT_EQ(State(lib).mTextOffset, frameHeight / 2);
    EXPECT_EQ(State(lib).mStatusCountdown, 99u);
}

TEST_F(ReliefViewerGl, LightSwitchedBeforeTheFirstFrameReachesTheProgram)
{
    Map3dlib lib;
    ASSERT_TRUE(lib.ReadMapfile(WriteRelief("good.g3dmap"), kScene));
    // The 3D shader isn't in use yet, so the viewer has to remember the switch and pass it on when
    // the first frame is drawn.
    lib.SwitchLight();
    EXPECT_FALSE(lib.GetStatusLight());
    EXPECT_EQ(State(lib).mTextLine0, "Beleuchtung: aus");
    lib.SwitchRenderMode();
    Frames(lib, 1);
    ASSERT_NE(State(lib).mShader3D, nullptr);
    EXPECT_FALSE(State(lib).mShader3D->mLight);
    EXPECT_EQ(State(lib).mShader3D->mRenderMode, GLenum(GL_LINE));
    // Starts at 1 because a failing GL query leaves the variable as it was, and such a failure
    // then shows up as a wrong value.
    GLint useLight = 1;
    glGetUniformiv(State(lib).mShader3D->mProgram, State(lib).mShader3D->mUniformUseLight, &useLight);
    EXPECT_EQ(useLight, 0);
    EXPECT_TRUE(lib.Viewer()->SwitchLight());
    // Once the shader exists a switch reaches it at once, without another frame.
    EXPECT_TRUE(State(lib).mShader3D->mLight);
    // A phase given before the first frame is dropped; one given after reaches the program.
    lib.SetParam("phase=0.5");
    EXPECT_FLOAT_EQ(State(lib).mShader3D->mPhase, 0.5f);
}

TEST_F(ReliefViewerGl, FrameShowsTerrainOnTheBackgroundAndTheStatusLine)
{
    // A larger frame than the other tests use; the pixel positions and the row length of 800 below
    // depend on this size.
    MakeFrame(800, 600);
    Map3dlib lib;
    ASSERT_TRUE(Map3dlib::InitOpenGL());
    ASSERT_TRUE(lib.ReadMapfile(WriteRelief("good.g3dmap", 256), kScene));
    Frames(lib, 1);
    for (const auto &corner : { Pixel(0, 0), Pixel(799, 0), Pixel(0, 599), Pixel(799, 599) })
        EXPECT_TRUE(IsBackground(corner)) << int(corner[0]) << "," << int(corner[1]) << "," << int(corner[2]);
    // The corners must show bare background and the centre must not, so the terrain lies inside
    // the frame and doesn't fill it.
    EXPECT_FALSE(IsBackground(Pixel(400, 300)));

    // The reset puts up a status text for the next frame to draw.
    lib.Reset();
    Frames(lib, 1);
    // The status text starts at x = 20 on the line at half height; nothing left of it.
    const std::vector<unsigned char> frame = Frame();
    auto bright = [&](int x, int y) {
        // Four bytes per pixel and 800 pixels per row. The brightest background component is 153,
        // so a limit of 200 in all three can't mistake background for text.
        const unsigned char *p = &frame[(std::size_t(y) * 800 + std::size_t(x)) * 4];
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    };
    // Searches column by column from the left, in 20 rows from half height upwards. The break
    // leaves just the inner loop; the outer one ends because first is no longer negative. If
    // nothing bright is found it stays -1 and fails the check against 20.
    int first = -1;
    for (int x = 0; x < 200 && first < 0; ++x)
        for (int y = 300; y < 320; ++y)
            if (bright(x, y)) {
                first = x;
                break;
            }
    EXPECT_GE(first, 20);
    EXPECT_LE(first, 30);
    // QImage uses the pixels of the frame without copying them, so the vector must outlive it. GL
    // delivers the bottom row first and QImage expects the top row, hence the mirrored copy for
    // the saved picture.
    QImage shot(frame.data(), 800, 600, QImage::Format_RGBA8888);
    shot.mirrored().save(QStringLiteral(VELMORA_BINARY_DIR "/relief-viewer-frame.png"));
}

TEST_F(ReliefViewerGl, DestroyingTheFacadeReleasesItsGlObjects)
{
    // The names are kept outside the inner block, because they are checked after the facade in it
    // has been destroyed.
    std::vector<GLuint> buffers, textures, programs;
    {
        Map3dlib lib;
        const std::string second = WriteRelief("second.g3dmap", 32);
        ASSERT_TRUE(lib.ReadMapfile(WriteRelief("good.g3dmap"), std::string(kScene) + "&phase2=" + second));
        lib.SwitchWater();
        Frames(lib, 2);
        const CGL_HeightMap &map = Camera(lib).mHeightMap;
        const CGL_VertexBufferObject *vbos[] = { &map.mVbo, &map.mQuadVbo[0], &map.mBottomVbo, &map.mWaterSurfaceVbo };
        for (const CGL_VertexBufferObject *vbo : vbos)
            for (GLuint name : vbo->mBufferNames)
                if (name)
                    buffers.push_back(name);
        buffers.push_back(State(lib).mShader2D->mQuadBuffer.mBuffer);
        textures = { map.mMapTexture->mTextureName, map.mPhase2Texture->mTextureName };
        programs = { State(lib).mShader2D->mProgram, State(lib).mShader3D->mProgram,
                     State(lib).mShaderWater->mProgram };
        // Everything must be a live object first, otherwise the checks after the block would also
        // pass for names that never were one.
        for (GLuint b : buffers)
            ASSERT_TRUE(glIsBuffer(b)) << b;
        for (GLuint t : textures)
            ASSERT_TRUE(glIsTexture(t)) << t;
        for (GLuint p : programs)
            ASSERT_TRUE(glIsProgram(p)) << p;
    }
    // Makes sure that skipping zeros hasn't left so few names that the loops below check next to
    // nothing.
    EXPECT_GE(buffers.size(), 4u);
    for (GLuint b : buffers)
        EXPECT_FALSE(glIsBuffer(b)) << b;
    for (GLuint t : textures)
        EXPECT_FALSE(glIsTexture(t)) << t;
    // GL merely marks a program for deletion while it is in use, and glIsProgram stays true until
    // then. The check therefore also needs the program to be no longer current.
    for (GLuint p : programs)
        EXPECT_FALSE(glIsProgram(p)) << p;
    // The process-wide font stays for the next viewer.
    ASSERT_NE(CMap3DViewer::Font(), nullptr);
    EXPECT_TRUE(glIsTexture(CMap3DViewer::Font()->mTextureName));
}

} // namespace
