// The relief viewer's parameters, status texts, camera and animations, without GL.
#include "CMap3DViewer.h"
#include "Map3dlib.h"
#include "NGlobalLog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using namespace NMap3D;

namespace {

const char *const kSceneParams = "background=1,1,1&textoffset=250&zoom=1.25&rotation=-45.0,0.0,22.5&language=de";

S3dfViewerData &Camera(const CMap3DViewer &viewer)
{
    return *viewer.Data()->mViewer.Data();
}

TEST(ReliefViewerParams, ItemsApplyInOrderAndBadOnesAreSkipped)
{
    struct Case {
        const char *params;
        float zoom;
        float rotX, rotY, rotZ;
        float transX, transY;
        float background0;
    };
    // Zoom items multiply, so 2 and 2 give 4, while the last rotation stands alone. Items with too
    // few numbers leave their value as it was; a fourth background number is ignored. Names are
    // matched by case, so "Zoom=3" is dropped, and a number may have spaces before it and text
    // after it: "  2.5abc" counts as 2.5. An item with a second "=" changes nothing.
    const Case cases[] = {
        { "zoom=2&zoom=2", 4, 0, 0, 0, 0, 0, 0 },
        { "zoom=1.25&rotation=-45.0,0.0,22.5", 1.25f, -45, 0, 22.5f, 0, 0, 0 },
        { "rotation=10,20&background=0.5,0.5&translate=3", 1, 0, 0, 0, 0, 0, 0 },
        { "a=b=c&abc&&zoom==2&unknown=7", 1, 0, 0, 0, 0, 0, 0 },
        { "translate=3,4&background=0.25,0.5,0.75,9", 1, 0, 0, 0, 3, 4, 0.25f },
        { "rotation=5,6,7,8&rotation=1,2,3", 1, 1, 2, 3, 0, 0, 0 },
        { "Zoom=3&zoom=  2.5abc", 2.5f, 0, 0, 0, 0, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.params);
        // A new viewer for each row, since a zoom left from the row before would be multiplied
        // into the next.
        CMap3DViewer viewer;
        viewer.ParseParams(c.params);
        const S3dfViewerData &cam = Camera(viewer);
        EXPECT_FLOAT_EQ(cam.mZoom, c.zoom);
        EXPECT_FLOAT_EQ(cam.mRotX, c.rotX);
        EXPECT_FLOAT_EQ(cam.mRotY, c.rotY);
        EXPECT_FLOAT_EQ(cam.mRotZ, c.rotZ);
        EXPECT_FLOAT_EQ(cam.mTranspX, c.transX);
        EXPECT_FLOAT_EQ(cam.mTranspY, c.transY);
        EXPECT_FLOAT_EQ(viewer.Data()->mBackground[0], c.background0);
    }
}

TEST(ReliefViewerParams, TheSceneStringPlacesTheCamera320UnitsAway)
{
    CMap3DViewer viewer;
    viewer.ParseParams("zoom=1.25&rotation=-45.0,0.0,22.5");
    Matrix4 m;
    // Rotation turns the model about its own origin and cannot move it, so element 14, the z
    // translation of the column-major matrix, comes from the zoom alone. With false the
    // exaggeration is left out.
    viewer.Data()->mViewer.SetMatrix(m, false);
    // The eye looks down -z: the model's origin lands 400 / 1.25 in front of it.
    EXPECT_NEAR(m[14], -320.0f, 1e-4);
}

TEST(ReliefViewerParams, LanguagePhase2FontAndOffset)
{
    CMap3DViewer viewer;
    // The path holds "&", "=" and "%" in encoded form. They may be decoded only after the string
    // is split into items, or the path would be cut at its own "&".
    viewer.ParseParams("language=en&phase2=/data/a%26b%3Dc%25.g3dmap&fontscale=1.5&textoffset=250&phase=0.25");
    SMap3DViewerData &d = *viewer.Data();
    EXPECT_EQ(d.mLanguage, "en");
    EXPECT_EQ(d.mPhase2File, "/data/a&b=c%.g3dmap");
    EXPECT_FLOAT_EQ(d.mFontScale, 1.5f);
    EXPECT_EQ(d.mTextOffset, 250);
    EXPECT_FLOAT_EQ(CMap3DViewer::StartPhase(), 0.25f);
    // Any other "%" stays, and a lone "%" at the end too.
    viewer.ParseParams("phase2=/x/50%20off%");
    EXPECT_EQ(d.mPhase2File, "/x/50%20off%");
    // An empty string only forgets the second file.
    viewer.ParseParams("");
    EXPECT_TRUE(d.mPhase2File.empty());
    EXPECT_EQ(d.mLanguage, "en");
    viewer.ParseParams("language=");
    EXPECT_TRUE(d.mLanguage.empty());
    EXPECT_EQ(viewer.getTr(kTrModelReset), "");
    // Puts the static start phase back to 0, which the next test expects to find.
    viewer.ParseParams("phase=0");
}

TEST(ReliefViewerParams, SingleParametersAndPhaseBeforeTheFirstFrame)
{
    CMap3DViewer viewer;
    viewer.SetParam("phase=0.5");
    // No shader exists before the first frame, so the call has to cope with the null pointer.
    EXPECT_EQ(viewer.Data()->mShader3D, nullptr);
    // A single phase parameter does not touch the start phase; ParseParams does.
    EXPECT_FLOAT_EQ(CMap3DViewer::StartPhase(), 0.0f);
    viewer.SetParam("textline1=eins");
    viewer.SetParam("textline2=zwei");
    viewer.SetParam("textoffset=250");
    viewer.SetParam("textline0=null=x");
    EXPECT_EQ(viewer.Data()->mTextLine1, "eins");
    EXPECT_EQ(viewer.Data()->mTextLine2, "zwei");
    EXPECT_EQ(viewer.Data()->mTextOffset, 250);
    EXPECT_TRUE(viewer.Data()->mTextLine0.empty());
    viewer.SetParam("textline0=Hallo");
    EXPECT_EQ(viewer.Data()->mTextLine0, "Hallo");
    EXPECT_EQ(viewer.Data()->mStatusCountdown, 100u);
}

TEST(ReliefViewerTexts, LanguageChoosesTheTable)
{
    struct Case {
        const char *language;
        const char *reset;
    };
    // The match is exact: "DE" is not "de" and gets the English table, as "fr" does. An empty
    // language gives empty texts.
    const Case cases[] = { { "de", "Modell zurückgesetzt" },
                           { "en", "Model resetted" },
                           { "DE", "Model resetted" },
                           { "fr", "Model resetted" },
                           { "", "" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        CMap3DViewer viewer;
        viewer.Data()->mLanguage = c.language;
        EXPECT_EQ(viewer.getTr(kTrModelReset), c.reset);
        EXPECT_EQ(viewer.getTr(TrCode(9)), "");
        EXPECT_EQ(viewer.getTr(TrCode(12)), "");
    }
    CMap3DViewer viewer;
    viewer.Data()->mLanguage = "de";
    EXPECT_EQ(viewer.getTr(kTrSeaLevelOn), "Meeresspiegel: ein");
    EXPECT_EQ(viewer.getTr(kTrRotateOff), "Drehen deaktiviert");
}

TEST(ReliefViewerTexts, ExaggerationSeaLevelLightAndRotation)
{
    CMap3DViewer de;
    de.Data()->mLanguage = "de";
    // The text shows the factor times 100 without needless decimals: 1.5 becomes 150% and 1.125
    // becomes 112.5%.
    de.SetScale(1, 1, 1.5f);
    EXPECT_EQ(de.Data()->mTextLine0, "Überhöhung:150%");
    EXPECT_EQ(de.Data()->mStatusCountdown, 100u);
    de.SetWaterLevel(25);
    EXPECT_EQ(de.Data()->mTextLine0, "Meeresspiegel: 25m");
    EXPECT_TRUE(de.GetStatusWater());
    de.SwitchAutoRotate();
    EXPECT_EQ(de.Data()->mTextLine0, "Drehen aktiviert");
    EXPECT_TRUE(de.GetStatusAutoRotate());
    de.SwitchAutoRotate();
    EXPECT_EQ(de.Data()->mTextLine0, "Drehen deaktiviert");

    CMap3DViewer en;
    en.Data()->mLanguage = "en";
    en.SetScale(1, 1, 1.5f);
    EXPECT_EQ(en.Data()->mTextLine0, "Elevation scale:150%");
    en.SetScale(1, 1, 1.125f);
    EXPECT_EQ(en.Data()->mTextLine0, "Elevation scale:112.5%");
    // Hidden at the start of a viewer that loaded nothing yet.
    en.Data()->mViewer.SetFlag(C3dfViewer::kFlagWater, false);
    en.Data()->mTextLine2 = "kept until the water goes";
    // The return value is the new state. Switching on names the present level, 0m here.
    EXPECT_TRUE(en.SwitchWater());
    EXPECT_EQ(en.Data()->mTextLine0, "Sea level: 0m");
    EXPECT_TRUE(en.GetStatusWater());
    EXPECT_FALSE(en.SwitchWater());
    EXPECT_EQ(en.Data()->mTextLine0, "Sea level: off");
    EXPECT_FALSE(en.GetStatusWater());
    EXPECT_TRUE(en.Data()->mTextLine2.empty());
}

TEST(ReliefViewerTexts, LightAndRenderModeBeforeTheFirstFrameAreKept)
{
    CMap3DViewer viewer;
    viewer.Data()->mLanguage = "de";
    // The light starts on, so the first switch turns it off.
    EXPECT_TRUE(viewer.GetStatusLight());
    EXPECT_FALSE(viewer.SwitchLight());
    EXPECT_EQ(viewer.Data()->mTextLine0, "Beleuchtung: aus");
    EXPECT_FALSE(viewer.GetStatusLight());
    EXPECT_TRUE(viewer.SwitchLight());
    EXPECT_EQ(viewer.Data()->mTextLine0, "Beleuchtung: ein");
    viewer.SwitchRenderMode();
    EXPECT_EQ(viewer.Data()->mRenderMode, 0x1B01u); // GL_LINE
    viewer.SwitchRenderMode();
    EXPECT_EQ(viewer.Data()->mRenderMode, 0x1B02u); // GL_FILL
}

TEST(ReliefViewerAnimation, ExaggerationEasesOnePercentAFrame)
{
    C3dfViewer camera;
    camera.SetScale(1, 1, 1.5f);
    // One call is one frame: the drawn scale is multiplied by 1.01 on its way to the target, from
    // 1 to 1.01 to 1.0201.
    camera.GotoTargetScale();
    EXPECT_FLOAT_EQ(camera.Data()->mScale.z, 1.01f);
    camera.GotoTargetScale();
    EXPECT_FLOAT_EQ(camera.Data()->mScale.z, 1.0201f);
    int frames = 2;
    // The exact comparison works because the last step lands on the target itself. After 40 steps
    // the scale is about 1.489 and step 41 would give 1.504, so it is held at 1.5. The limit of
    // 100 keeps a scale that never arrives from hanging the test.
    while (camera.Data()->mScale.z != 1.5f && frames < 100) {
        camera.GotoTargetScale();
        ++frames;
    }
    EXPECT_EQ(frames, 41);
    EXPECT_EQ(camera.Data()->mScale.x, 1.0f);
    camera.SetScale(1, 1, 1);
    frames = 0;
    while (camera.Data()->mScale.z != 1.0f && frames < 100) {
        camera.GotoTargetScale();
        ++frames;
    }
    EXPECT_EQ(frames, 41);
}

TEST(ReliefViewerCamera, DragsTurnsAndModes)
{
    C3dfViewer camera;
    S3dfViewerData &d = *camera.Data();
    camera.Rotate(100, 0, 0);
    EXPECT_FLOAT_EQ(d.mRotX, 100);
    camera.InitRotate(85, 0, 0);
    // A drag turns a quarter degree per unit: x falls by 40, which gives -10 about y, and y falls
    // by 20, which takes 85 up to 90.
    camera.RotateModel(100, 100, 60, 80);
    EXPECT_FLOAT_EQ(d.mRotX, 90);
    EXPECT_FLOAT_EQ(d.mRotY, -10);
    // A start x of -1 stands for no earlier point, so neither call has a distance to apply.
    camera.RotateModel(-1, 0, 50, 50);
    camera.MoveModel(-1, 0, 50, 50);
    EXPECT_FLOAT_EQ(d.mRotX, 90);
    EXPECT_FLOAT_EQ(d.mRotY, -10);
    EXPECT_FLOAT_EQ(d.mTranspX, 0);
    camera.MoveModel(0, 0, 75, 150);
    EXPECT_FLOAT_EQ(d.mTranspX, 1);
    EXPECT_FLOAT_EQ(d.mTranspY, 2);

    C3dfViewer zoomed;
    zoomed.InitZoom(2);
    // The shift is divided by the zoom, so a close view moves less: 10 * -0.15 / 2 = -0.75.
    zoomed.Translate(10, 0);
    EXPECT_FLOAT_EQ(zoomed.Data()->mTranspX, -0.75f);
    EXPECT_FLOAT_EQ(zoomed.Data()->mTranspY, 0);
}

TEST(ReliefViewerCamera, ControlModesSelectWhatADragDoes)
{
    C3dfViewer camera;
    S3dfViewerData &d = *camera.Data();
    EXPECT_EQ(camera.GetRotateMode(), 3);
    camera.SetControlMode(5);
    // Modes outside the range are ignored: after 5 and -1 the camera still has control mode 1,
    // whose drags move the model, and rotate mode 3.
    camera.SetControlMode(-1);
    EXPECT_EQ(d.mControlMode, 1);
    EXPECT_EQ(d.mRotateMode, 3);
    camera.SingleTouchMove(0, 0, 75, 0);
    EXPECT_FLOAT_EQ(d.mTranspX, 1);
    camera.SetControlMode(2);
    camera.SingleTouchMove(0, 0, 4, 0);
    EXPECT_FLOAT_EQ(d.mRotY, 1);
    camera.SetControlMode(0);
    camera.SingleTouchMove(0, 0, 400, 400);
    EXPECT_FLOAT_EQ(d.mRotY, 1);
    EXPECT_FLOAT_EQ(d.mRotX, 0);
    EXPECT_FLOAT_EQ(d.mTranspX, 1);
}

TEST(ReliefViewerCamera, FrameFlagsAndTheModelViewMatrix)
{
    C3dfViewer camera;
    S3dfViewerData &d = *camera.Data();
    camera.SetFrameRect(800, 600);
    EXPECT_EQ(d.mFrameWidth, 800);
    EXPECT_EQ(d.mFrameHeight, 600);
    // The longer side is taken as the width, so a frame turned on its side gives the same 800 by
    // 600.
    camera.SetFrameRect(600, 800);
    EXPECT_EQ(d.mFrameWidth, 800);
    EXPECT_EQ(d.mFrameHeight, 600);

    EXPECT_TRUE(camera.GetFlag(1));
    EXPECT_FALSE(camera.SwitchFlag(1));
    EXPECT_TRUE(camera.SwitchFlag(1));
    camera.SetFlag(1, false);
    EXPECT_FALSE(camera.GetFlag(1));

    d.mZoom = 2;
    d.mRotX = -30;
    d.mTiltX = -15;
    d.mRotY = 10;
    d.mTiltY = 5;
    d.mRotZ = 22.5f;
    d.mTranspX = 3;
    d.mTranspY = -4;
    d.mScale.Set(1, 1, 1.5f);
    // The steps are written in the order a vertex goes through them. The tilt is added to the
    // rotation about its axis: -30 - 15 = -45 about x and 10 + 5 = 15 about y. The shift comes
    // after the turns and so runs along the axes of the view, and zoom 2 sets the distance to 400
    // / 2 = 200.
    Matrix4 expected;
    expected.translate(0, 0, 0).scale(1, 1, 1.5f);
    expected.rotateZ(22.5f).rotateY(15).rotateX(-45).translate(3, -4, 0).translate(0, 0, -200);
    Matrix4 m;
    camera.SetMatrix(m, true);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-5) << i;
    // A vertex is scaled before it is turned: a unit height stays 1.5 long.
    const float z[3] = { m[8], m[9], m[10] };
    // Elements 8 to 10 are the image of the model's z axis. Turning keeps its length, so a
    // difference from 1 comes from the scale.
    EXPECT_NEAR(std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]), 1.5, 1e-5);
    Matrix4 unscaled;
    camera.SetMatrix(unscaled, false);
    EXPECT_NEAR(std::sqrt(unscaled[8] * unscaled[8] + unscaled[9] * unscaled[9] + unscaled[10] * unscaled[10]), 1.0,
                1e-5);
}

TEST(ReliefViewerCamera, ZoomStaysWithinItsBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A factor of zero, below zero, infinity or NaN is dropped whole; infinity is not clamped to
    // the upper bound.
    for (float bad : { 0.0f, -1.0f, nan, inf }) {
        C3dfViewer camera;
        camera.MultiTouchZoom(bad);
        EXPECT_FLOAT_EQ(camera.Data()->mZoom, 1.0f) << bad;
    }
    C3dfViewer camera;
    // Repeated steps stop at the bounds: 1.5 to the eighth is about 25.6, held at 20, and seven
    // halvings of 20 give about 0.16, held at 0.25.
    for (int i = 0; i < 100; ++i)
        camera.MultiTouchZoom(1.5f);
    EXPECT_FLOAT_EQ(camera.Data()->mZoom, 20.0f);
    for (int i = 0; i < 100; ++i)
        camera.MultiTouchZoom(0.5f);
    EXPECT_FLOAT_EQ(camera.Data()->mZoom, 0.25f);
}

TEST(ReliefViewerCamera, ResetKeepsFlagsModesAndFrame)
{
    C3dfViewer camera;
    S3dfViewerData &d = *camera.Data();
    camera.Rotate(1, 2, 3);
    camera.Tilt(4, 5);
    camera.SetTranslateDirect(6, 7);
    camera.InitZoom(3);
    camera.SetScale(1, 1, 2);
    camera.GotoTargetScale();
    camera.Accelerator(1, 2, 3);
    EXPECT_FLOAT_EQ(d.mAccel[0], 30);
    camera.SetControlMode(2);
    camera.SetFlag(1, false);
    camera.SetFrameRect(10, 20);
    camera.ResetModel();
    EXPECT_FLOAT_EQ(d.mRotX + d.mRotY + d.mRotZ + d.mTiltX + d.mTiltY + d.mTranspX + d.mTranspY, 0);
    EXPECT_FLOAT_EQ(d.mAccel[0] + d.mAccel[1] + d.mAccel[2], 0);
    EXPECT_FLOAT_EQ(d.mZoom, 1);
    EXPECT_FLOAT_EQ(d.mScale.z, 1);
    // A target left at 2 would make later GotoTargetScale calls ease the model back to its old
    // height.
    EXPECT_FLOAT_EQ(d.mTargetScale.z, 1);
    EXPECT_EQ(d.mRotateMode, 2);
    EXPECT_FALSE(camera.GetFlag(1));
    EXPECT_EQ(d.mFrameWidth, 20);
}

// The log is a setting of the whole process. Each test writes to a folder of its own, since the
// test framework makes a new fixture object per test.
class ReliefFacade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath("debug_maplib3d.txt").toStdString();
        NGlobalLog::SetLogFile(path);
        NGlobalLog::SetEnabled(true);
    }
    void TearDown() override
    {
        // Switched off before the folder goes away with the fixture, so later tests do not log
        // into it.
        NGlobalLog::SetEnabled(false);
        NGlobalLog::SetLogFile(std::string());
    }
    std::string Log() const
    {
        // A log that cannot be opened gives an empty text, and a search in it then fails the test.
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    QTemporaryDir dir;
    std::string path;
};

TEST_F(ReliefFacade, NothingHappensBeforeTheFirstLoad)
{
    Map3dlib lib;
    // The viewer is made by the first load. Until then Draw fails and logs why, the setters do
    // nothing and the queries give false or 0.
    EXPECT_FALSE(lib.Draw(800, 600));
    EXPECT_NE(Log().find("Map3dlib::Draw mMap3DViewer=NULL"), std::string::npos);
    lib.SwitchLight();
    lib.SwitchAutoRotate();
    lib.SwitchWater();
    lib.SetScale(2);
    lib.Scale3D(2);
    lib.Reset();
    lib.SetParam("textline0=x");
    EXPECT_FALSE(lib.GetStatusAutoRotate());
    EXPECT_FALSE(lib.GetStatusLight());
    EXPECT_FALSE(lib.GetStatusWater());
    EXPECT_EQ(lib.GetRotateMode(), 0);
    EXPECT_EQ(lib.Viewer(), nullptr);
}

TEST_F(ReliefFacade, AnUnreadableFileFailsButLogsTheEndAndKeepsTheParameters)
{
    Map3dlib lib;
    // The parameters are applied even though reading fails, so the viewer stays behind with zoom
    // 1.25 and language de.
    EXPECT_FALSE(lib.ReadMapfile(dir.filePath("missing.g3dmap").toStdString(), kSceneParams));
    const std::string log = Log();
    EXPECT_NE(log.find("Map3dlib::ReadMapfile START:"), std::string::npos);
    // "OK" marks the end of the call, not its success: it is logged here although the result is
    // false.
    EXPECT_NE(log.find("Map3dlib::ReadMapfile OK"), std::string::npos);
    EXPECT_NE(log.find("ParseParams params=background=1,1,1"), std::string::npos);
    EXPECT_NE(log.find("  cmd=zoom param=1.25"), std::string::npos);
    ASSERT_NE(lib.Viewer(), nullptr);
    EXPECT_TRUE(lib.Viewer()->Data()->mLoadFailed);
    EXPECT_FALSE(lib.Viewer()->Data()->mModelLoaded);
    EXPECT_FLOAT_EQ(Camera(*lib.Viewer()).mZoom, 1.25f);
    EXPECT_EQ(lib.Viewer()->Data()->mLanguage, "de");
    EXPECT_FALSE(lib.GetStatusWater());
    EXPECT_EQ(lib.GetRotateMode(), 3);
}

} // namespace

namespace {

TEST(ReliefViewerParams, TheStartStringCarriesAnyPathWhole)
{
    const float white[3] = { 1, 1, 1 };
    // Numbers are written as short as they go, 1 or 0.5. An empty second file leaves out the whole
    // phase2 item.
    EXPECT_EQ(Map3dlib::StandardParams(white, "de", "/m/b.g3dmap", 1),
              "background=1,1,1&textoffset=250&zoom=1.25&rotation=-45.0,0.0,22.5&language=de"
              "&phase2=/m/b.g3dmap&fontscale=1");
    const float grey[3] = { 0.5f, 0.25f, 0 };
    EXPECT_EQ(Map3dlib::StandardParams(grey, "en", "", 2),
              "background=0.5,0.25,0&textoffset=250&zoom=1.25&rotation=-45.0,0.0,22.5&language=en&fontscale=2");
    // The path contains the text "%26", which must not come back as "&". Encoding "%" as "%25"
    // turns it into "%2526", and one pass of decoding gives "%26" again.
    const std::string odd = "/data/50% a&b=c/%26.g3dmap";
    EXPECT_EQ(Map3dlib::EncodeValue(odd), "/data/50%25 a%26b%3Dc/%2526.g3dmap");
    CMap3DViewer viewer;
    viewer.ParseParams(Map3dlib::StandardParams(white, "de", odd, 1));
    EXPECT_EQ(viewer.Data()->mPhase2File, odd);
    EXPECT_FLOAT_EQ(viewer.Data()->mFontScale, 1);
    EXPECT_FLOAT_EQ(viewer.Data()->mViewer.Data()->mZoom, 1.25f);
}

} // namespace
