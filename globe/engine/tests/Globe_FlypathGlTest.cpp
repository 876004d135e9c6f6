// The flight along a fly path, its speeds, the local and server fly-path lists and the
// helicopter mode. The engine makes a texture when it is built, so every case has a GL context.
#include "CG3D_Engine.h"
#include "CG3D_LocalScene.h"
#include "CGL_ToolDraw.h"
#include "G3D_FlyStatics.h"
#include "GlTestContext.h"
#include "RavaveViewFlags.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
class FlypathGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mOldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(mDir.path()));
        ASSERT_TRUE(QDir(mDir.path()).mkpath("user/scenes"));
        ASSERT_TRUE(QDir(mDir.path()).mkpath("user/temp"));
        mEngine = std::make_unique<CG3D_Engine>();
        mEngine->mPaths.mScenes = Path("user/scenes");
        mEngine->mPaths.mTemp = Path("user/temp");
        mEngine->mMinAbstand = 0;
        mEngine->AttachUserContent(&mDrawTool, &mFlyTool, nullptr);
        gFlyDirections.clear();
        gHelicopterSpeed = 0;
        gHelicopterBrakeHold = 0;
    }
    void TearDown() override
    {
        QDir::setCurrent(mOldDir);
        mEngine.reset();
        GlTestContext::TearDown();
    }
    std::string Path(const char *name) const { return mDir.filePath(QLatin1String(name)).toStdString(); }
    static void Write(const std::string &path, const QByteArray &bytes)
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Read(const std::string &path)
    {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static bool Exists(const std::string &path) { return QFile::exists(QString::fromStdString(path)); }
    // The fly-path tool with one polygon through the vertices.
    void DrawPath(const std::vector<CVector3<double>> &vertices)
    {
        mEngine->InitFlyTool();
        const float red[4] = {1, 0, 0, 1};
        mFlyTool.DeleteAll();
        mFlyTool.NewPolygon(mFlyTool.NewProperty(red, 2));
        for (const auto &v : vertices)
            mFlyTool.AddVertex(v.x, v.y, v.z, false);
    }
    void SeedInstallation()
    {
        ASSERT_TRUE(QDir(mDir.path()).mkpath("daten/scenes"));
        Write(Path("daten/scenes/flypaths.txt"), "SCENE\t1\tRhein\tflypath_000001.xml\n");
        Write(Path("daten/scenes/flypath_000001.xml"),
              "<!-- [Rhein] -->\n<hrz-flypath>\n<document>\n<flypath>\n<tilt>45</tilt>\n<altitude>300</altitude>\n"
              "  <vert>7.59 47.56 0</vert>\n  <vert>6.96 50.94 0</vert>\n</flypath>\n</document>\n</hrz-flypath>\n");
    }

    QTemporaryDir mDir;
    QString mOldDir;
    CGL_ToolDraw mDrawTool;
    CGL_ToolDraw mFlyTool;
    std::unique_ptr<CG3D_Engine> mEngine;
};
} // namespace

TEST_F(FlypathGl, FlyToolIsMadeReadyOnceAndActive)
{
    EXPECT_EQ(mEngine->mAktDrawTool, &mDrawTool);
    mEngine->InitFlyTool();
    EXPECT_EQ(mEngine->mAktDrawTool, &mFlyTool);
    EXPECT_EQ(mFlyTool.mToolMode, 9);
    EXPECT_EQ(mFlyTool.mNewPolygonFlags, 8);
    EXPECT_TRUE(mEngine->mShowFlypath);
    EXPECT_EQ(mEngine->SetAktDrawTool(0), &mDrawTool);
    mFlyTool.mToolMode = TOOLMODE_TEXT;
    mEngine->InitFlyTool();
    EXPECT_EQ(mFlyTool.mToolMode, TOOLMODE_TEXT);
    EXPECT_EQ(mEngine->mAktDrawTool, &mFlyTool);

    // Without a handed-in tool the engine makes its own.
    CG3D_Engine bare;
    bare.InitFlyTool();
    ASSERT_NE(bare.mFlyTool, nullptr);
    EXPECT_EQ(bare.mAktDrawTool, bare.mFlyTool);
    EXPECT_EQ(bare.mFlyTool->mToolMode, 9);
}

TEST_F(FlypathGl, StepsAndSpeed)
{
    EXPECT_FLOAT_EQ(CG3D_Engine::FlypathSpeedFactor(-1), 0.76f);
    EXPECT_FLOAT_EQ(CG3D_Engine::FlypathSpeedFactor(10), 0.76f);
    EXPECT_FLOAT_EQ(CG3D_Engine::FlypathSpeedFactor(0), 15.18f);
    EXPECT_FLOAT_EQ(CG3D_Engine::FlypathSpeedFactor(9), 0.92f);

    DrawPath({{0, 0, 0}, {10, 0, 0}});
    mEngine->mAbstandErde = 12800;
    mEngine->SetFlypathSpeed(2);
    EXPECT_EQ(mEngine->mPathsStep, 0);
    ASSERT_TRUE(mEngine->InitFlyPath());
    EXPECT_EQ(mEngine->mPathsSteps, 263);
    EXPECT_TRUE(mFlyTool.mFlightRunning);

    mEngine->mPathsStep = 100;
    mEngine->ChangeFlypathSpeed(5);
    EXPECT_EQ(mEngine->mPathsStep, 29);
    EXPECT_EQ(mEngine->mPathsSteps, 78);
    EXPECT_FLOAT_EQ(mEngine->mFlypathSpeedFactor, 2.0f);

    // Without a flight under way a change rewinds and keeps the count.
    mEngine->mPathsStep = 0;
    mEngine->ChangeFlypathSpeed(2);
    EXPECT_EQ(mEngine->mPathsStep, 0);
    EXPECT_EQ(mEngine->mPathsSteps, 78);
    EXPECT_FLOAT_EQ(mEngine->mFlypathSpeedFactor, 6.75f);

    mEngine->mPathsStep = 40;
    mEngine->SetFlypathSpeed(7);
    EXPECT_EQ(mEngine->mPathsStep, 40);
    EXPECT_EQ(mEngine->mPathsSteps, 78);
    EXPECT_FLOAT_EQ(mEngine->mFlypathSpeedFactor, 1.32f);

    mEngine->StopFlypath();
    EXPECT_FALSE(mFlyTool.mFlightRunning);

    // A fly path of absurd length, as a damaged file gives it, flies in at most 2^30 steps.
    for (const double far : {1e12, 1e300, HUGE_VAL}) {
        DrawPath({{0, 0, 0}, {far, 0, 0}});
        mEngine->SetFlypathSpeed(0);
        ASSERT_TRUE(mEngine->InitFlyPath()) << far;
        EXPECT_GE(mEngine->mPathsSteps, 0) << far;
        EXPECT_LE(mEngine->mPathsSteps, 1 << 30) << far;
        mEngine->mPathsStep = 1 << 29;
        mEngine->ChangeFlypathSpeed(9);
        EXPECT_LE(mEngine->mPathsStep, 1 << 30) << far;
        mEngine->StopFlypath();
    }
}

TEST_F(FlypathGl, AnimationPlacesTheGlobe)
{
    DrawPath({{5, 40, 0.01}, {15, 50, 0.02}, {30, 45, 0.0}});
    mEngine->mAbstandErde = 1000;
    mEngine->SetFlypathSpeed(0);
    ASSERT_TRUE(mEngine->InitFlyPath());
    ASSERT_GT(mEngine->mPathsSteps, 300);
    mEngine->mReloadCount = 0;
    mEngine->mSegmentsValid = true;
    ASSERT_TRUE(mEngine->FlyPath());
    // The first step sees the zero vector: heading 90.
    EXPECT_DOUBLE_EQ(mEngine->mRotation, 90.0);
    EXPECT_DOUBLE_EQ(mEngine->mRotLati, -40.0);
    EXPECT_DOUBLE_EQ(mEngine->mRotLong, -95.0);
    EXPECT_DOUBLE_EQ(mEngine->mPivotOffset, 0.01);
    EXPECT_NEAR(mEngine->mFrontLong, 5.0, 1e-9);
    EXPECT_NEAR(mEngine->mFrontLati, 40.0, 1e-9);
    EXPECT_FALSE(mEngine->mSegmentsValid);
    EXPECT_EQ(mEngine->mReloadCount, 100);
    mEngine->mReloadCount = 7;

    for (int i = 1; i < 257; ++i)
        ASSERT_TRUE(mEngine->FlyPath());
    EXPECT_EQ(mEngine->mReloadCount, 7);
    EXPECT_EQ(gFlyDirections.size(), 256u);
    // The oldest vector (the zero one of step 0) is gone; the heading averages the rest.
    double x = 0, y = 0;
    for (const auto &d : gFlyDirections) {
        x += d.x;
        y += d.y;
        EXPECT_FALSE(d.x == 0 && d.y == 0);
    }
    EXPECT_NEAR(mEngine->mRotation, std::atan2(y / 256, x / 256) * 180 / M_PI + 90, 1e-9);
    // Travelling north-east, the vector points back to the south-west: heading near 90 + (-135).
    EXPECT_LT(mEngine->mRotation, 0.0);

    double ax, ay, az;
    ASSERT_TRUE(StaticSpline->GetPoint(256.0 / mEngine->mPathsSteps, &ax, &ay, &az));
    EXPECT_DOUBLE_EQ(mEngine->mRotLati, -ay);
    EXPECT_DOUBLE_EQ(mEngine->mRotLong, -90 - ax);
    EXPECT_DOUBLE_EQ(mEngine->mPivotOffset, az);

    // To the end: false once all steps are taken; the pivot keeps its last value.
    while (mEngine->FlyPath()) {
    }
    EXPECT_EQ(mEngine->mPathsStep, mEngine->mPathsSteps);
    const double pivot = mEngine->mPivotOffset;
    mEngine->mSegmentsValid = true;
    EXPECT_FALSE(mEngine->FlyPath());
    EXPECT_EQ(mEngine->mPivotOffset, pivot);
    EXPECT_FALSE(mEngine->mSegmentsValid);
    EXPECT_FLOAT_EQ(mEngine->FlyPercent(), 1.0f);
}

TEST_F(FlypathGl, EndlessModeClosesTheCurveAndCountsRounds)
{
    DrawPath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    mEngine->mAbstandErde = 12800;
    mEngine->SetFlypathSpeed(2);
    mEngine->SetFlypathEndless(true);
    ASSERT_TRUE(mEngine->InitFlyPath());
    EXPECT_EQ(StaticSpline->PointCount(), 4);
    const int steps = mEngine->mPathsSteps;
    ASSERT_GT(steps, 100);
    const int target = steps + steps * 37 / 100;
    for (int i = 0; i < target; ++i)
        ASSERT_TRUE(mEngine->FlyPath());
    EXPECT_EQ(mEngine->mPathsRounds, 1);
    EXPECT_EQ(mEngine->mPathsStep, steps * 37 / 100);
    const float x = (float(steps * 37 / 100) / float(steps) + 1) * 100.0f;
    EXPECT_FLOAT_EQ(mEngine->FlyPercent(), std::floor(x) / 100.0f);
    EXPECT_NEAR(mEngine->FlyPercent(), 1.37f, 0.011f);
}

TEST_F(FlypathGl, PathsThatCannotBeFlown)
{
    mEngine->InitFlyTool();
    EXPECT_FALSE(mEngine->InitFlyPath()); // no polygon
    DrawPath({});
    EXPECT_FALSE(mEngine->InitFlyPath()); // no vertex
    DrawPath({{3, 4, 0}});
    ASSERT_TRUE(mEngine->InitFlyPath());
    EXPECT_EQ(mEngine->mPathsSteps, 0);
    EXPECT_FALSE(mEngine->FlyPath());
    EXPECT_FLOAT_EQ(mEngine->FlyPercent(), 0.0f);
    DrawPath({{3, 4, 0}, {3, 4, 0}});
    mEngine->SetFlypathEndless(true);
    ASSERT_TRUE(mEngine->InitFlyPath());
    EXPECT_EQ(mEngine->mPathsSteps, 0);
    EXPECT_FALSE(mEngine->FlyPath());
}

TEST_F(FlypathGl, LocalListIsSeededSavedLoadedAndDeleted)
{
    SeedInstallation();
    mEngine->mFlypathSaveMode = 0;
    mEngine->InitFlyTool();
    const std::string scenes = mEngine->mPaths.mScenes;
    EXPECT_EQ(Read(scenes + "/flypaths.txt"), QByteArray("SCENE\t1\tRhein\tflypath_000001.xml\n"));
    EXPECT_TRUE(Exists(scenes + "/flypath_000001.xml"));
    std::vector<SSzeneFile> rows;
    mEngine->FillFlypathList(&rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mName, "Rhein");

    // Loading flies to the path's start with its distance and tilt.
    mEngine->mRotation = 33;
    ASSERT_TRUE(mEngine->LoadFlyPath(std::string("Rhein")));
    EXPECT_DOUBLE_EQ(mEngine->mRotLati, -47.56);
    EXPECT_DOUBLE_EQ(mEngine->mRotLong, -90 - 7.59);
    EXPECT_DOUBLE_EQ(mEngine->mAbstandErde, 300);
    EXPECT_DOUBLE_EQ(mEngine->mTilt, 45);
    EXPECT_DOUBLE_EQ(mEngine->mRotation, 0);
    ASSERT_EQ(mFlyTool.mPolygonList.size(), 1u);
    EXPECT_EQ(mFlyTool.mPolygonList[0]->mVertices.size(), 2u);
    EXPECT_EQ(mFlyTool.mPolygonList[0]->mFlags, 8);
    EXPECT_FALSE(mEngine->LoadFlyPath(std::string("Mosel")));

    // A new name takes the number after the last entry, with the view's tilt and distance.
    DrawPath({{10, 50, 0}, {11, 51, 0}});
    mEngine->mTilt = 30;
    mEngine->mAbstandErde = 800;
    EG3DError error = EG3DERROR_NOT_WRITTEN;
    ASSERT_TRUE(mEngine->SaveFlypathLokal("Main", &error));
    EXPECT_EQ(error, EG3DERROR_NONE);
    const QByteArray saved = Read(scenes + "/flypath_000002.xml");
    EXPECT_TRUE(saved.contains("<tilt>30</tilt>\n<altitude>800</altitude>")) << saved.constData();
    EXPECT_TRUE(Read(scenes + "/flypaths.txt").endsWith("SCENE\t2\tMain\tflypath_000002.xml\n"));
    std::string file;
    ASSERT_TRUE(mEngine->GetFlypathFilename("Main", &file));
    EXPECT_EQ(file, "flypath_000002.xml");

    // An existing name changes nothing.
    const QByteArray list = Read(scenes + "/flypaths.txt");
    EXPECT_FALSE(mEngine->SaveFlypathLokal("Main", &error));
    EXPECT_EQ(error, EG3DERROR_NAME_EXISTS);
    EXPECT_EQ(Read(scenes + "/flypaths.txt"), list);

    ASSERT_TRUE(mEngine->FlypathLoeschenLokal("Main"));
    EXPECT_FALSE(Exists(scenes + "/flypath_000002.xml"));
    EXPECT_EQ(Read(scenes + "/flypaths.txt"), QByteArray("SCENE\t1\tRhein\tflypath_000001.xml\n"));
    EXPECT_FALSE(mEngine->FlypathLoeschenLokal("Main"));

    // In server save mode the local list is not loaded from.
    mEngine->mFlypathSaveMode = 1;
    EXPECT_FALSE(mEngine->LoadFlyPath(std::string("Rhein")));
}

TEST_F(FlypathGl, LocalListThatExistsIsNotSeeded)
{
    SeedInstallation();
    Write(mEngine->mPaths.mScenes + "/flypaths.txt", "SCENE\t4\tEigene\tflypath_000004.xml\n");
    mEngine->mFlypathSaveMode = 0;
    mEngine->InitFlyTool();
    std::vector<SSzeneFile> rows;
    mEngine->FillFlypathList(&rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mName, "Eigene");
    EXPECT_FALSE(Exists(mEngine->mPaths.mScenes + "/flypath_000001.xml"));
    DrawPath({{1, 1, 0}});
    EG3DError error;
    ASSERT_TRUE(mEngine->SaveFlypathLokal("Neu", &error));
    EXPECT_TRUE(Exists(mEngine->mPaths.mScenes + "/flypath_000005.xml"));
}

TEST_F(FlypathGl, SavingAnEmptyPathLeavesNoEntry)
{
    mEngine->mFlypathSaveMode = 0;
    mEngine->InitFlyTool();
    EG3DError error = EG3DERROR_NONE;
    EXPECT_FALSE(mEngine->SaveFlypathLokal("leer", &error));
    EXPECT_EQ(error, EG3DERROR_NOT_WRITTEN);
    std::vector<SSzeneFile> rows;
    mEngine->FillFlypathList(&rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(Exists(mEngine->mPaths.mScenes + "/flypath_000001.xml"));
}

TEST_F(FlypathGl, ServerList)
{
    const std::string listPath = Path("user/temp/flighlist_temp.txt");
    Write(listPath, "SCENE\t5\tfuenf\t000005.xml\nSCENE\t6\tsechs\t000006.xml\nSCENE\t9\tboese\t../000009.xml\n");
    mEngine->InitFlyTool();
    mEngine->InitFlypathsServer(listPath);
    DrawPath({{10, 50, 0}, {11, 51, 0}});

    std::string file, path;
    EG3DError error = EG3DERROR_NOT_WRITTEN;
    ASSERT_TRUE(mEngine->SaveFlypathServer("neu", &error, &file, &path, false));
    EXPECT_EQ(error, EG3DERROR_NONE);
    EXPECT_EQ(file, "000007.xml");
    EXPECT_EQ(path, mEngine->mPaths.mTemp + "/000007.xml");
    EXPECT_TRUE(Read(path).contains("<name>neu</name>"));

    EXPECT_FALSE(mEngine->SaveFlypathServer("sechs", &error, &file, &path, false));
    EXPECT_EQ(error, EG3DERROR_NAME_EXISTS);
    ASSERT_TRUE(mEngine->SaveFlypathServer("sechs", &error, &file, &path, true));
    EXPECT_EQ(file, "000008.xml");

    EXPECT_EQ(mEngine->WriteFlightList(), listPath);
    EXPECT_EQ(Read(listPath), QByteArray("SCENE\t5\tfuenf\t000005.xml\nSCENE\t7\tneu\t000007.xml\n"
                                         "SCENE\t8\tsechs\t000008.xml\n"));
    std::vector<SSzeneFile> rows;
    mEngine->FillFlypathList(&rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].mName, "sechs");
    EXPECT_EQ(rows[2].mOwner, "lokal");
    EXPECT_EQ(rows[2].mNumber, 0u);
    ASSERT_TRUE(mEngine->GetFlypathFilename("fuenf", &file));
    EXPECT_EQ(file, "000005.xml");

    ASSERT_TRUE(mEngine->FlypathLoeschenServer("neu"));
    EXPECT_TRUE(Exists(mEngine->mPaths.mTemp + "/000007.xml")); // the main widget deletes server files
    EXPECT_FALSE(Read(listPath).contains("neu"));
    EXPECT_FALSE(mEngine->FlypathLoeschenServer("boese"));
}

TEST_F(FlypathGl, PathReceivedFromTheServer)
{
    mEngine->InitFlyTool();
    const QByteArray text = "<!-- [x] -->\n<hrz-flypath><document><tilt>20</tilt><altitude>500</altitude>"
                            "<vert>-3.5 41 0</vert><vert>2 44 0</vert></document></hrz-flypath>\n";
    ASSERT_TRUE(mEngine->LoadFlyPath(text.constData(), unsigned(text.size())));
    EXPECT_EQ(Read(mEngine->mPaths.mTemp + "/flypath_temp.xml"), text);
    EXPECT_DOUBLE_EQ(mEngine->mRotLati, -41);
    EXPECT_DOUBLE_EQ(mEngine->mRotLong, -90 + 3.5);
    EXPECT_DOUBLE_EQ(mEngine->mAbstandErde, 500);
    EXPECT_DOUBLE_EQ(mEngine->mTilt, 20);

    const QByteArray junk = "<html><body>Not found</body></html>";
    EXPECT_FALSE(mEngine->LoadFlyPath(junk.constData(), unsigned(junk.size())));
    EXPECT_DOUBLE_EQ(mEngine->mRotLati, -41);
    EXPECT_EQ(mFlyTool.mPolygonList[0]->mVertices.size(), 2u);

    QByteArray big = text;
    big.append(QByteArray(CGL_ToolDraw::kMaxXmlBytes, ' '));
    EXPECT_FALSE(mEngine->LoadFlyPath(big.constData(), unsigned(big.size())));

    // A failed write must not let an earlier download be read again.
    mEngine->mPaths.mTemp = Path("user/gone");
    EXPECT_FALSE(mEngine->LoadFlyPath(text.constData(), unsigned(text.size())));
}

TEST_F(FlypathGl, HelicopterDivisorsAndButtons)
{
    const double expected[16] = {2000,    4000,    8000,    16000,   32000,   64000,   128000,   192000,
                                 256000,  512000,  1024000, 2048000, 4096000, 8196000, 16384000, 32768000};
    for (int level = 0; level < 16; ++level)
        EXPECT_EQ(CG3D_Engine::HelicopterDivisor(level), expected[level]) << level;

    mEngine->mLevel = 0;
    mEngine->mReloadCount = 0;
    CCamera reference = mEngine->mCamera;
    for (int i = 0; i < 4; ++i) {
        mEngine->HelicopterMove(true, false);
        reference.RotateX(gHelicopterSpeed);
    }
    EXPECT_NEAR(gHelicopterSpeed, -0.02f, 1e-7);
    EXPECT_EQ(mEngine->mReloadCount, 100);
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(mEngine->mCamera.mMatrix[k], reference.mMatrix[k], 1e-12);

    // No button: cruising.
    mEngine->HelicopterMove(false, false);
    EXPECT_NEAR(gHelicopterSpeed, -0.02f, 1e-7);
    // Right: brake by 0.01 per tick to 0, then 30 ticks of standstill, then back.
    mEngine->HelicopterMove(false, true);
    EXPECT_NEAR(gHelicopterSpeed, -0.01f, 1e-7);
    mEngine->HelicopterMove(false, true);
    EXPECT_EQ(gHelicopterSpeed, 0.0f);
    EXPECT_EQ(gHelicopterBrakeHold, 30);
    for (int i = 0; i < 30; ++i)
        mEngine->HelicopterMove(false, true);
    EXPECT_EQ(gHelicopterSpeed, 0.0f);
    EXPECT_EQ(gHelicopterBrakeHold, 0);
    mEngine->HelicopterMove(false, true);
    EXPECT_NEAR(gHelicopterSpeed, 0.005f, 1e-7);
    mEngine->HelicopterMove(false, true);
    EXPECT_NEAR(gHelicopterSpeed, 0.01f, 1e-7);
}

TEST_F(FlypathGl, HelicopterSteering)
{
    mEngine->mTilt = 20;
    mEngine->mSegmentsValid = true;
    const CCamera before = mEngine->mCamera;
    mEngine->HelicopterMouse(0, 0);
    EXPECT_EQ(mEngine->mTilt, 20);
    EXPECT_TRUE(mEngine->mSegmentsValid);

    mEngine->HelicopterMouse(15, 30);
    EXPECT_NEAR(mEngine->mTilt, 17.0, 1e-5);
    CCamera reference = before;
    reference.RotateZ(-2.0);
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(mEngine->mCamera.mMatrix[k], reference.mMatrix[k], 1e-12);
    EXPECT_FALSE(mEngine->mSegmentsValid);

    mEngine->HelicopterMouse(-7, 0);
    EXPECT_NEAR(mEngine->mTilt, 17.0, 1e-5);
}

TEST_F(FlypathGl, TempFilesOnlyUnderPlainNames)
{
    const QByteArray bytes = "abc";
    const std::string path = mEngine->SaveTempFile("flypath_temp.xml", bytes.constData(), 3);
    EXPECT_EQ(path, mEngine->mPaths.mTemp + "/flypath_temp.xml");
    EXPECT_EQ(Read(path), bytes);
    const QFile::Permissions permissions = QFile::permissions(QString::fromStdString(path));
    EXPECT_TRUE(permissions & QFile::ReadOwner);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner | QFile::WriteOther));

    for (const char *name : {"../x", "a/b", "..", ".", "", "Arbeit blatt.pdf", "a\\b"}) {
        EXPECT_EQ(mEngine->SaveTempFile(name, bytes.constData(), 3), "") << name;
    }
    EXPECT_EQ(mEngine->SaveTempFile(nullptr, bytes.constData(), 3), "");
    EXPECT_FALSE(Exists(Path("user/x")));
    EXPECT_EQ(QDir(QString::fromStdString(mEngine->mPaths.mTemp)).entryList(QDir::Files).size(), 1);

    mEngine->mPaths.mTemp = Path("user/missing");
    EXPECT_EQ(mEngine->SaveTempFile("ok.txt", bytes.constData(), 3), "");
}
