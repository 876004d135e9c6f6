// The relief scene in a map view with a GL viewport: the parameter string, reading at the
// next paint, the modes, pointer, wheel and pinch input, the phase blend, the language
// change and the path override.
#include <GL/glew.h>

#include "Application.h"
#include "CGL_Shader_2D.h"
#include "CGL_Shader_3D.h"
#include "CGL_Shader_Water.h"
#include "CMap3DViewer.h"
#include "MainGraphicsView.h"
#include "Map3DScene.h"
#include "Map3dlib.h"
#include "ReliefFileBuilder.h"
#include "TestServices.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPinchGesture>
#include <QSignalSpy>
#include <QSwipeGesture>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace ReliefFiles;

namespace {

// Each test gets a shown view, a scene in it and two relief files. show() takes a list, but the
// engine is made and the file read at a paint, so the tests call paint() before they look at the
// engine's state.
class ReliefScene : public testing::Test
{
protected:
    void SetUp() override
    {
        // The user's "Temp" folder of a portable installation lies below the working folder.
        services.setStandalone(true);
        previous = QDir::currentPath();
        // The temporary folder becomes the working folder, so what the portable installation keeps
        // below it stays inside the test.
        QDir::setCurrent(work.path());
        // The picture widths, 64 and 32, tell later which of the two files was read.
        first = writeRelief(QStringLiteral("first.g3dmap"), 64);
        second = writeRelief(QStringLiteral("second.g3dmap"), 32);
        view = std::make_unique<MainGraphicsView>();
        view->resize(400, 300);
        scene = std::make_unique<Map3DScene>();
        scene->setBackgroundColor(Qt::white);
        view->setScene(scene.get());
        // The filter belongs to this one widget, so it goes on after the scene is set; if the
        // viewport were replaced later, paint() would wait in vain.
        view->viewport()->installEventFilter(&paints);
        // The relief window's view follows the pointer without a button too.
        view->viewport()->setMouseTracking(true);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        // The scene goes first, so its engine is given up while the view and its viewport still
        // exist.
        scene.reset();
        view.reset();
        // Scale and sea level are static in Map3DScene and would reach into the next test. The
        // reset of a scratch scene puts them back to 1 and 0.
        Map3DScene scratch;
        scratch.reset();
        services.log().setLogLevel(Log::Off);
        QDir::setCurrent(previous);
    }
    QString writeRelief(const QString &name, int pictureWidth)
    {
        Builder b;
        b.picture = Jpeg(files, pictureWidth, pictureWidth / 2);
        b.profile = RawProfile(4, 3, 16, std::vector<int16_t>{ 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110 });
        const QString path = files.filePath(name);
        WriteAll(path.toStdString(), b.Build());
        return path;
    }
    // One paint of the viewport, as the event loop delivers it.
    void paint()
    {
        // update() merely queues the paint. The count is taken before it, and waiting for a higher
        // one runs the event loop until the paint has come.
        const int before = paints.count;
        view->viewport()->update();
        ASSERT_TRUE(waitFor([&] { return paints.count > before; }));
    }
    struct PaintCounter : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } paints;
    // Null while there is no engine or the engine has no viewer.
    NMap3D::SMap3DViewerData *state() const
    {
        NMap3D::Map3dlib *engine = scene->engine();
        return engine && engine->Viewer() ? engine->Viewer()->Data() : nullptr;
    }
    // Does not test state() for null, so it needs a viewer: call it after openFirst().
    NMap3D::S3dfViewerData *camera() const { return state()->mViewer.Data(); }
    // The second path goes in as it is, so this fits paths without "&", "=" and "%".
    QString expectedParams(const QString &phase2) const
    {
        return QStringLiteral("background=1,1,1&textoffset=250&zoom=1.25&rotation=-45.0,0.0,22.5&language=")
            + Application::language() + (phase2.isEmpty() ? QString() : QStringLiteral("&phase2=") + phase2)
            + QStringLiteral("&fontscale=1");
    }
    // button is the one that changed, none for a move; buttons is what is held after the event.
    // sendEvent delivers at once, so the effect can be checked on return.
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *viewport = view->viewport();
        QMouseEvent e(type, p, viewport->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
    void wheel(int delta)
    {
        QWidget *viewport = view->viewport();
        const QPoint p(200, 150);
        QWheelEvent e(p, viewport->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    }
    // The scene with the first relief read and drawn.
    void openFirst(const QStringList &list = {})
    {
        scene->show(list.isEmpty() ? QStringList{ first } : list);
        paint();
        ASSERT_NE(state(), nullptr);
        ASSERT_TRUE(state()->mModelLoaded);
    }

    TestServices services;
    QTemporaryDir work;
    QTemporaryDir files;
    QString previous;
    QString first, second;
    std::unique_ptr<MainGraphicsView> view;
    std::unique_ptr<Map3DScene> scene;
};

TEST_F(ReliefScene, ParameterString)
{
    EXPECT_EQ(scene->objectName(), QStringLiteral("map3dscene"));
    scene->show({ first, second });
    EXPECT_EQ(scene->parameterString(), expectedParams(second));
    scene->show({ first });
    EXPECT_EQ(scene->parameterString(), expectedParams(QString()));
    const QString third = writeRelief(QStringLiteral("third.g3dmap"), 16);
    // The string takes its second file from the second entry; a third changes nothing.
    scene->show({ first, second, third });
    EXPECT_EQ(scene->parameterString(), expectedParams(second));

    // A path holding "&", "=" or "%" is encoded in its value and reaches the engine whole.
    QDir(files.path()).mkpath(QStringLiteral("a&b=c%d"));
    const QString odd = files.filePath(QStringLiteral("a&b=c%d/odd.g3dmap"));
    QFile::copy(second, odd);
    scene->show({ first, odd });
    EXPECT_TRUE(scene->parameterString().contains(QStringLiteral("a%26b%3Dc%25d/odd.g3dmap")));
    paint();
    ASSERT_NE(state(), nullptr);
    EXPECT_EQ(QString::fromStdString(state()->mPhase2File), odd);
    // The texture shows that the decoded path led to a file that could be read.
    EXPECT_NE(scene->engine()->Viewer()->Data()->mViewer.Data()->mHeightMap.mPhase2Texture, nullptr);
}

TEST_F(ReliefScene, ShowReadsANewListAtTheNextPaintOnly)
{
    openFirst();
    QTimer *timer = scene->refreshTimer();
    ASSERT_NE(timer, nullptr);
    // An interval of 0 fires whenever the event loop is free. A paint that draws the model starts
    // the timer, and show() stops it until the next paint.
    EXPECT_EQ(timer->interval(), 0);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FLOAT_EQ(camera()->mZoom, 1.25f);
    EXPECT_EQ(scene->engine()->GetRotateMode(), 2);

    // The same list, or none, only repaints: the model keeps its zoom.
    scene->map3d()->Scale3D(2);
    // 1.25 * 2 = 2.5 marks this model: reading the file again would lose it.
    for (const QStringList &list : { QStringList{ first }, QStringList() }) {
        scene->show(list);
        EXPECT_FALSE(timer->isActive());
        paint();
        EXPECT_FLOAT_EQ(camera()->mZoom, 2.5f);
        EXPECT_TRUE(timer->isActive());
    }

    // A new list is read at the next paint; the time slider hears of it one paint later.
    QSignalSpy told(scene.get(), &Map3DScene::signalVariantenView);
    scene->setVariantenView(true);
    scene->show({ second, first });
    EXPECT_FALSE(timer->isActive());
    EXPECT_FLOAT_EQ(camera()->mZoom, 2.5f);
    // Told at a later paint than the one that read the model: by then the zoom is the
    // new model's.
    float zoomWhenTold = 0;
    // Keeps the zoom at the moment of the signal; afterwards it could not be told which model was
    // there.
    QObject::connect(scene.get(), &Map3DScene::signalVariantenView, [&] { zoomWhenTold = camera()->mZoom; });
    paint();
    // The 2.5 is gone. 1.5625 is 1.25 * 1.25, the zoom of the parameter string multiplied in
    // twice.
    EXPECT_FLOAT_EQ(camera()->mZoom, 1.5625f);
    paint();
    ASSERT_TRUE(waitFor([&] { return told.count() > 0; }));
    EXPECT_FLOAT_EQ(zoomWhenTold, 1.5625f);
    paint();
    EXPECT_EQ(told.count(), 1);
}

TEST_F(ReliefScene, ModesTable)
{
    openFirst();
    NMap3D::Map3dlib *engine = scene->engine();
    // 7 and 8: steps of 0.1, never below 1, no ceiling.
    scene->mode(7);
    // The scale starts at its lower bound, so the step down has no effect.
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.0f);
    scene->mode(8);
    scene->mode(8);
    scene->mode(8);
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.3f);
    EXPECT_FLOAT_EQ(camera()->mTargetScale.z, 1.3f);
    scene->mode(7);
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.2f);
    for (int i = 0; i < 100; ++i)
        scene->mode(8);
    // 1.2 and a hundred steps of 0.1 make about 11.2; rounding adds up over the steps, so the
    // check is a loose one.
    EXPECT_GT(Map3DScene::scale(), 11.0f);
    scene->mode(6);
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.0f);

    // 10 and 11: steps of 100 without limits, water shown.
    for (int i = 0; i < 3; ++i)
        scene->mode(10);
    EXPECT_FLOAT_EQ(Map3DScene::waterLevel(), -300.0f);
    EXPECT_FLOAT_EQ(state()->mTargetWaterLevel, -300.0f);
    EXPECT_TRUE(engine->GetStatusWater());
    scene->mode(11);
    EXPECT_FLOAT_EQ(Map3DScene::waterLevel(), -200.0f);

    scene->mode(3);
    EXPECT_TRUE(engine->GetStatusAutoRotate());
    scene->mode(5);
    EXPECT_EQ(engine->GetRotateMode(), 3);
    // With this step and the rotation below, scale, rotation, turning, water and control mode are
    // off their defaults, so mode 2 has each of them to put back.
    scene->mode(8);
    camera()->mRotZ = 50;
    // 2: everything back but the sea level.
    scene->mode(2);
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.0f);
    EXPECT_FLOAT_EQ(Map3DScene::waterLevel(), -200.0f);
    EXPECT_FALSE(engine->GetStatusAutoRotate());
    EXPECT_FALSE(engine->GetStatusWater());
    EXPECT_EQ(engine->GetRotateMode(), 2);
    EXPECT_FLOAT_EQ(camera()->mRotZ, 22.5f);
    EXPECT_FLOAT_EQ(camera()->mTargetScale.z, 1.0f);
    scene->mode(11);
    EXPECT_FLOAT_EQ(Map3DScene::waterLevel(), -100.0f);

    // The sea level step above showed the water again after mode 2 had hidden it, so the first
    // toggle hides it and the second shows it.
    scene->mode(9);
    EXPECT_FALSE(engine->GetStatusWater());
    scene->mode(9);
    EXPECT_TRUE(engine->GetStatusWater());
    scene->mode(4);
    EXPECT_EQ(engine->GetRotateMode(), 2);
    const bool light = engine->GetStatusLight();
    scene->mode(12);
    EXPECT_NE(engine->GetStatusLight(), light);
    const float zoom = camera()->mZoom;
    scene->mode(14);
    EXPECT_FLOAT_EQ(camera()->mZoom, zoom * 1.12f);
    // 12 percent in and 12 percent out do not cancel: 1.12 * 0.88 = 0.9856.
    scene->mode(15);
    EXPECT_FLOAT_EQ(camera()->mZoom, zoom * 1.12f * 0.88f);

    // 13 and unknown numbers do nothing.
    const float zoomBefore = camera()->mZoom;
    for (int m : { 13, 0, 1, -1, 16, 99 })
        scene->mode(m);
    EXPECT_FLOAT_EQ(camera()->mZoom, zoomBefore);
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.0f);
    EXPECT_FLOAT_EQ(Map3DScene::waterLevel(), -100.0f);

    // Unlike mode 2, reset() also takes the sea level back to 0, and it leaves the refresh timer
    // stopped.
    scene->reset();
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.0f);
    EXPECT_FLOAT_EQ(Map3DScene::waterLevel(), 0.0f);
    EXPECT_FALSE(scene->refreshTimer()->isActive());
}

TEST_F(ReliefScene, PointerDrags)
{
    openFirst();
    NMap3D::S3dfViewerData *cam = camera();
    // A drag that starts before the pointer ever moved does not move at its first step.
    mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton, Qt::RightButton);
    // There is no earlier position to measure from; this step supplies one for the next.
    mouse(QEvent::MouseMove, QPoint(130, 100), Qt::NoButton, Qt::RightButton);
    EXPECT_FLOAT_EQ(cam->mTranspX, 0);
    // Then a right drag moves the model by the pointer movement.
    mouse(QEvent::MouseMove, QPoint(140, 100), Qt::NoButton, Qt::RightButton);
    // The 10 pixels are weighted by 1.5, divided by the zoom and scaled by 0.15: 10 * 1.5 / 1.25 *
    // 0.15 = 1.8.
    EXPECT_FLOAT_EQ(cam->mTranspX, -10 * 1.5f / 1.25f * -0.15f);
    mouse(QEvent::MouseButtonRelease, QPoint(140, 100), Qt::RightButton, Qt::NoButton);

    // A left drag in rotate mode turns by (dy 0.8, 0, dx 0.8).
    const float rotX = cam->mRotX, rotZ = cam->mRotZ, transX = cam->mTranspX;
    mouse(QEvent::MouseButtonPress, QPoint(140, 100), Qt::LeftButton, Qt::LeftButton);
    // The pointer goes 10 right and 5 down: 10 * 0.8 = 8 about z and 5 * 0.8 = 4 about x. The
    // press is at the last known position, so the first step counts in full.
    mouse(QEvent::MouseMove, QPoint(150, 105), Qt::NoButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(cam->mRotX, rotX + 4.0f);
    EXPECT_FLOAT_EQ(cam->mRotZ, rotZ + 8.0f);
    EXPECT_FLOAT_EQ(cam->mTranspX, transX);
    mouse(QEvent::MouseButtonRelease, QPoint(150, 105), Qt::LeftButton, Qt::NoButton);
    // A release ends the drag.
    mouse(QEvent::MouseMove, QPoint(170, 125), Qt::NoButton, Qt::NoButton);
    EXPECT_FLOAT_EQ(cam->mRotX, rotX + 4.0f);

    // In move mode a left drag moves.
    scene->mode(5);
    // The move without a button has stored (170, 125), so this drag counts from its first step.
    mouse(QEvent::MouseButtonPress, QPoint(170, 125), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(180, 125), Qt::NoButton, Qt::LeftButton);

    EXPECT_FLOAT_EQ(cam->mTranspX, transX + -10 * 1.5f / 1.25f * -0.15f);
    mouse(QEvent::MouseButtonRelease, QPoint(180, 125), Qt::LeftButton, Qt::NoButton);

    // Right, then left pressed: one move both shifts and turns.
    scene->mode(4);
    const float x0 = cam->mTranspX, z0 = cam->mRotZ;
    mouse(QEvent::MouseButtonPress, QPoint(180, 125), Qt::RightButton, Qt::RightButton);
    // Both buttons are held from here on, and the move below acts for each: the right one shifts,
    // the left one turns.
    mouse(QEvent::MouseButtonPress, QPoint(180, 125), Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    mouse(QEvent::MouseMove, QPoint(190, 125), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_NE(cam->mTranspX, x0);
    EXPECT_FLOAT_EQ(cam->mRotZ, z0 + 8.0f);
    mouse(QEvent::MouseButtonRelease, QPoint(190, 125), Qt::LeftButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, QPoint(190, 125), Qt::RightButton, Qt::NoButton);

    // A double click resets the model.
    scene->mode(8);
    mouse(QEvent::MouseButtonDblClick, QPoint(190, 125), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(cam->mRotZ, 22.5f);
    EXPECT_FLOAT_EQ(cam->mTranspX, 0);
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.0f);
}

TEST_F(ReliefScene, WheelAndPinch)
{
    openFirst();
    struct Case {
        int delta;
        float factor;
    };
    // The factor is 1 + delta / 1000, held between 0.5 and 2: 240 gives 1.24, -1000 would give 0
    // and becomes 0.5, 5000 would give 6 and becomes 2.
    const Case cases[] = { { 240, 1.24f }, { 120, 1.12f }, { -120, 0.88f }, { -1000, 0.5f }, { -5000, 0.5f },
                           { 5000, 2.0f } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delta);
        camera()->mZoom = 1.0f;
        wheel(c.delta);
        EXPECT_FLOAT_EQ(camera()->mZoom, c.factor);
    }
    camera()->mZoom = 1.0f;
    QPinchGesture pinch;
    pinch.setScaleFactor(1.5);
    pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
    scene->slotGesture(Qt::PinchGesture, &pinch);
    EXPECT_FLOAT_EQ(camera()->mZoom, 1.5f);
    // The gesture still carries the factor 1.5, but without the scale flag it is not applied
    // again; otherwise the zoom would be 2.25.
    pinch.setChangeFlags(QPinchGesture::RotationAngleChanged);
    scene->slotGesture(Qt::PinchGesture, &pinch);
    EXPECT_FLOAT_EQ(camera()->mZoom, 1.5f);
    // The flag is set again, so it is the gesture type alone that keeps the next two calls from
    // zooming.
    pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
    scene->slotGesture(Qt::SwipeGesture, &pinch);
    scene->slotGesture(Qt::PanGesture, &pinch);
    QSwipeGesture swipe;
    scene->swipeTriggered(&swipe);
    EXPECT_FLOAT_EQ(camera()->mZoom, 1.5f);
}

TEST_F(ReliefScene, PhaseBlend)
{
    openFirst({ first, second });
    struct Case {
        int percent;
        float phase;
    };
    // Percent becomes a fraction held between 0 and 1: 37 gives 0.37, -5 gives 0 and 150 gives 1.
    // The shader has it at once, without a paint.
    for (const Case &c : { Case{ -5, 0 }, Case{ 37, 0.37f }, Case{ 100, 1 }, Case{ 150, 1 } }) {
        scene->changePhase(c.percent);
        EXPECT_FLOAT_EQ(state()->mShader3D->mPhase, c.phase) << c.percent;
    }
    QImage before = qobject_cast<QOpenGLWidget *>(view->viewport())->grabFramebuffer();
    EXPECT_FALSE(before.isNull());
}

TEST_F(ReliefScene, NoGlPaintMakesNoEngine)
{
    Map3DScene plain;
    plain.setSceneRect(0, 0, 100, 80);
    plain.show({ first });
    QImage image(100, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A painter on a plain image brings no GL context. The scene then makes no engine, starts no
    // timer and leaves the middle of the image transparent.
    plain.render(&painter);
    painter.end();
    EXPECT_EQ(plain.engine(), nullptr);
    EXPECT_FALSE(plain.refreshTimer()->isActive());
    EXPECT_EQ(image.pixel(50, 40), QColor(Qt::transparent).rgba());
}

TEST_F(ReliefScene, LanguageChangeRebuildsTheEngineWithItsContext)
{
    openFirst();
    // The names are noted before the change, since afterwards state() and camera() lead to the new
    // engine.
    const GLuint program = state()->mShader3D->mProgram;
    const GLuint texture = camera()->mHeightMap.mMapTexture->mTextureName;
    NMap3D::Map3dlib *old = scene->engine();
    Map3DScene::setLanguageChanged();
    paint();
    EXPECT_NE(scene->engine(), old);
    ASSERT_NE(state(), nullptr);
    EXPECT_TRUE(state()->mModelLoaded);
    EXPECT_EQ(QString::fromStdString(state()->mLanguage), Application::language());
    // The old engine's names are gone (the new one may have been given the same numbers,
    // so look with the new one's names excluded).
    auto *gl = qobject_cast<QOpenGLWidget *>(view->viewport());
    // glIsProgram and glIsTexture need a current context; without one their answer means nothing.
    gl->makeCurrent();
    if (program != state()->mShader3D->mProgram && program != state()->mShader2D->mProgram
        && program != state()->mShaderWater->mProgram) {
        EXPECT_FALSE(glIsProgram(program));
    }
    if (texture != camera()->mHeightMap.mMapTexture->mTextureName) {
        EXPECT_FALSE(glIsTexture(texture));
    }
    gl->doneCurrent();
}

TEST_F(ReliefScene, PathOverrideOnlyFromTheUsersOwnFolderAtDebugLevel)
{
    const QString temp = QDir(work.path()).filePath(QStringLiteral("Benutzer/Temp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    QFile::setPermissions(temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The path is the first line; the second line checks that it is not taken as part of it.
    // Truncating replaces the entry of the case before.
    auto writeOverride = [](const QString &folder, const QString &text) {
        QFile file(QDir(folder).filePath(Map3DScene::overrideFileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8() + "\nsecond line\n");
    };
    // The shared temporary folder is never looked at.
    QTemporaryDir shared;
    qputenv("VELMORA_TEMP_DIR", shared.path().toLocal8Bit());
    writeOverride(shared.path(), second);
    // At the debug level an override can take effect, so the 64 below shows that the shared folder
    // was passed over.
    services.log().setLogLevel(Log::Debug);
    openFirst();
    EXPECT_EQ(camera()->mHeightMap.mMapTexture->mPicture.mWidth, 64);

    struct Case {
        Log::LogLevel level;
        QString named;
        int width;
    };
    // An override counts at the debug level and when it names a readable file: then the width is
    // 32. At the info level, or with a folder, a missing file or an empty line, the first file
    // from the list is read, width 64.
    const Case cases[] = {
        { Log::Debug, second, 32 },
        { Log::Info, second, 64 },
        { Log::Debug, files.path(), 64 },
        { Log::Debug, files.filePath(QStringLiteral("missing.g3dmap")), 64 },
        { Log::Debug, QString(), 64 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        writeOverride(temp, c.named);
        services.log().setLogLevel(c.level);
        // The list { first } is already the current one and would not be read again. Another list
        // in between makes it new; its "/x" is replaced before a paint can read it.
        scene->show({ first, QStringLiteral("/x") });
        scene->show({ first });
        paint();
        EXPECT_EQ(camera()->mHeightMap.mMapTexture->mPicture.mWidth, c.width);
    }
    // At the debug level the engine writes its log there too.
    EXPECT_TRUE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("debug_maplib3d.txt"))));
    // The variable belongs to the process and would reach later tests.
    qunsetenv("VELMORA_TEMP_DIR");
}

} // namespace
