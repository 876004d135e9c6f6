// The tile layer as the main widget drives it: the engine's tile operations and camera
// helpers, and the tile queue against the loopback stand-in of the tile services, with the
// tiles it serves cached, drawn and read back from the cache in a later run.
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_Engine.h"
#include "CG3D_OsmTileQueue.h"
#include "CG3D_OsmTiles.h"
#include "CGL_ToolDraw.h"
#include "CGlobeServer.h"
#include "CGraflibJpeg.h"
#include "COsmProfileCache.h"
#include "COsmTileApi.h"
#include "CQGL_HRZ_Network.h"
#include "EncodedImage.h"
#include "GlTestContext.h"
#include "GlobalStartState.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "SOsmNewPatch.h"
#include "SGlobalVars.h"
#include "SNetworkSettings.h"
#include "TraceRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A level-0 picture of one colour, so the untiled globe is plainly told from the tiles.
void WriteLevel0(const char *path, const QColor &colour)
{
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromLatin1(path), "JPEG", 95));
}

// What the stand-in serves: orange imagery, flat elevation grids, clear overlays.
bool MakeTile(int source, int, int, int, QByteArray *body, QByteArray *type)
{
    if (source == EOSM_SATELLITE || source == EOSM_PHYSICAL) {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(QColor(230, 120, 20));
        *body = EncodedImage(image, "JPEG");
        *type = "image/jpeg";
    } else if (source == EOSM_ELEVATION) {
        *body = QByteArray(512, '\0');
        *type = "application/octet-stream";
    } else {
        QImage image(256, 256, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        *body = EncodedImage(image, "PNG");
        *type = "image/png";
    }
    return true;
}

// Ticks the queue until its list is sent and every request has ended. No tick while eight
// are under way: on a slow machine the stall watch would count that wait as a failure.
bool Drain(CG3D_OsmTileQueue &queue, const CQGL_HRZ_Network &network)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.setSingleShot(true);
    while (queue.OsmTileDequeSize() > 0 || queue.Pending() > 0 || network.PendingTiles() > 0) {
        if (clock.elapsed() > 20000)
            return false;
        if (queue.Pending() < CG3D_OsmTileQueue::kMaxPending)
            queue.GetNextOsmSegment();
        wake.start(5);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool WaitFor(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class TilesGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        GlobalSetWindow(800, 600);
        GlobalSetPanelHeight(0);
        SetGlobalRetinaScaleFactor(1.0f);
        TraceRecorder::setWindowHeight(600);
        CG3D_Engine::SetLastHeightKm(0);
        COsmApi::ResetClassStateForTest();
        COsmProfileCache::ResetGlobalForTest();
        CG3D_OsmTiles::StaticCacheFiles().clear();
        CQGL_HRZ_Network::ClearResponseSet(true);
        mPrevious = QDir::currentPath();
        QDir(mDir.path()).mkpath(QStringLiteral("daten"));
        QDir(mDir.path()).mkpath(QStringLiteral("osmcache"));
        QDir::setCurrent(mDir.path());
        WriteLevel0("daten/Level1phy.jpg", QColor(40, 40, 200));
        WriteLevel0("daten/Level1sat.jpg", QColor(40, 40, 200));

        GlobalNetworkSettings() = SNetworkSettings();
        mServer.SetTileMaker(MakeTile);
        ASSERT_TRUE(mServer.Listen());
        const std::string host = "127.0.0.1:" + std::to_string(mServer.serverPort());
        GlobalNetworkSettings().mGlobeServer = host;
        GlobalNetworkSettings().mSatServer = host;
        GlobalVars.mOsmServer = host;
        GlobalSetInitStage(EINITSTAGE_INITIALISED);
    }
    void TearDown() override
    {
        CG3D_OsmTiles::StaticCacheFiles().clear();
        COsmApi::ResetClassStateForTest();
        QDir::setCurrent(mPrevious);
        GlTestContext::TearDown();
    }

    // An engine after start-up on the physical map, looking at (10 E, 51 N) from `km`.
    std::unique_ptr<CG3D_Engine> StartedEngine(double km)
    {
        auto engine = std::make_unique<CG3D_Engine>();
        engine->InitParameter();
        engine->SetRavaveTextur(ELANDSCAPE_PHYSICAL);
        engine->InitObjects(4);
        engine->mPaths.mOsmCacheDir = mDir.filePath(QStringLiteral("osmcache")).toStdString();
        engine->mPaths.mCacheDir = mDir.filePath(QStringLiteral("cache")).toStdString();
        engine->TestFlags();
        engine->SetFlag(EG3D_FLAG_TILELAYER, true);
        engine->mRotLong = -100.0;
        engine->mRotLati = -51.0;
        engine->mAbstandErde = km;
        engine->GetFrontSegment(nullptr);
        engine->CalcDistTranslate();
        engine->GetLevelParams();
        engine->GetVisibleSegments3();
        engine->SetOsmLevelForView();
        return engine;
    }

    static void DrawFrame(CG3D_Engine &engine)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.StartModelView();
        engine.StandardTransformation3D();
        engine.GetMatrices();
        engine.DrawOsmTiles();
        glFinish();
    }

    // A tile queue over `server` with no tile known or cached before: its engine looks at the
    // view of StartedEngine from 1,100 km and has drawn a frame, which opened its tile cache.
    struct QueueOverServer
    {
        QueueOverServer(TilesGl &test, const CGlobeServer &server)
        {
            CG3D_OsmTiles::StaticCacheFiles().clear();
            COsmApi::ResetClassStateForTest();
            const std::string host = "127.0.0.1:" + std::to_string(server.serverPort());
            GlobalVars.mOsmServer = host;
            engine = test.StartedEngine(1100);
            engine->mPaths.mOsmCacheDir = cache.path().toStdString();
            DrawFrame(*engine);
            network.ConnectToServer(host, "");
            queue = std::make_unique<CG3D_OsmTileQueue>(*engine, network);
        }
        QTemporaryDir cache;
        std::unique_ptr<CG3D_Engine> engine;
        CQGL_HRZ_Network network;
        std::unique_ptr<CG3D_OsmTileQueue> queue;
    };

    std::string CacheData() const { return mDir.filePath(QStringLiteral("osmcache/osmcache.dat")).toStdString(); }

    QTemporaryDir mDir;
    QString mPrevious;
    CGlobeServer mServer;
};

TEST_F(TilesGl, WithoutATileManagerTheOperationsDoNothing)
{
    CG3D_Engine engine;
    EXPECT_EQ(engine.GetOsmServer(), EOSM_SATELLITE);
    EXPECT_EQ(engine.GetOsmLevel(), 0);
    engine.SetOsmLevel(9);
    engine.SwitchOsmPolygonMode();
    engine.InvalidateOsmTiles();
    EXPECT_FALSE(engine.ShowOsmCopyright());
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    engine.SetOsmTransparenz(40);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    std::deque<SOsmTile> request;
    engine.GetNeededOsmTiles(EOSM_PHYSICAL, 8, 10, 51, request, false);
    EXPECT_TRUE(request.empty());
    CSegment seg(3, 4, 5, 8);
    double lon = 0, lat = 0;
    short height = 7;
    EXPECT_FALSE(engine.GetCursorSegmentOsm(10, 10, &seg, &lon, &lat, &height));
    EXPECT_EQ(seg.mX, -1);
    EXPECT_EQ(seg.mY, -1);
    EXPECT_EQ(seg.mLevel, 0);
    EXPECT_EQ(lon, -1.0);
    EXPECT_EQ(lat, -1.0);
}

TEST_F(TilesGl, ASourceChangeEmptiesTheCachedQueueAndReachesTheManagerAtTheFlagTest)
{
    auto engine = StartedEngine(1100);
    CG3D_OsmTiles::StaticCacheFiles().push_back({SOsmTile(1, 6, 33, 21, 0), 0, 10});
    engine->ClrFlag(EG3D_FLAG_REDRAW);
    engine->SetOsmServer(EOSM_SATELLITE);
    EXPECT_TRUE(CG3D_OsmTiles::StaticCacheFiles().empty());
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_REDRAW));
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_TILESOURCE));
    EXPECT_EQ(engine->GetOsmServer(), EOSM_PHYSICAL) << "not before the flag test";
    engine->TestFlags();
    EXPECT_EQ(engine->GetOsmServer(), EOSM_SATELLITE);
    EXPECT_FALSE(engine->GetFlag(EG3D_FLAG_TILESOURCE));

    engine->SetOsmLoadMode(0);
    EXPECT_EQ(engine->OsmTiles()->mLoadMode, 0);
    engine->SetOsmTransparenz(30);
    EXPECT_EQ(engine->OsmTiles()->mTransparency, 30);
    engine->SwitchOsmPolygonMode();
    EXPECT_TRUE(engine->OsmTiles()->mWireFrame);
    engine->SwitchOsmPolygonMode();
    EXPECT_FALSE(engine->OsmTiles()->mWireFrame);
    engine->SetOsmLevel(11);
    EXPECT_EQ(engine->GetOsmLevel(), 11);
    engine->OsmTiles()->mLayerBits = EOSM_LAYER_ELEVATION;
    EXPECT_FALSE(engine->ShowOsmCopyright());
    engine->OsmTiles()->mLayerBits = EOSM_LAYER_BORDERS;
    EXPECT_TRUE(engine->ShowOsmCopyright());
}

TEST_F(TilesGl, CameraCopiesPointerPositionsAndTheReliefScale)
{
    CG3D_Engine engine;
    engine.mCamera.mEye = CVector3<double>(1, 2, 3);
    engine.RestoreCamera();
    CCamera reset;
    reset.Reset();
    EXPECT_EQ(engine.mCamera.mEye.x, 0.0);
    EXPECT_EQ(engine.mCamera.mEye.y, 0.0);
    EXPECT_EQ(engine.mCamera.mEye.z, 0.0);
    EXPECT_EQ(engine.mCamera.mVispoint.z, 0.0);
    EXPECT_EQ(engine.mCamera.mUp.y, reset.mUp.y);

    engine.mCamera.Reset();
    const CVector3<double> eye = engine.mCamera.mEye;
    engine.SaveCamera();
    engine.AddCameraPos(1, 0, 0);
    engine.AddCameraVis(0, 0.5, 0);
    EXPECT_EQ(engine.mCamera.mEye.x, eye.x + 1);
    EXPECT_EQ(engine.mCamera.mVispoint.y, 0.5);
    engine.AddCameraPos(-1, 0, 0);
    EXPECT_EQ(engine.mCamera.mEye.x, eye.x);
    engine.RestoreCamera();
    EXPECT_EQ(engine.mCamera.mVispoint.y, 0.0);

    struct Case {
        float factor;
        int height, x, y, glX, glY;
    };
    for (const Case c : {Case{2.0f, 1600, 10, 100, 20, 1400}, Case{1.0f, 600, 0, 0, 0, 600},
                         Case{1.5f, 900, 3, 3, 4, 895}}) {
        SetGlobalRetinaScaleFactor(c.factor);
        GlobalSetWindow(800, c.height);
        int gx = -1, gy = -1;
        EXPECT_TRUE(CG3D_Engine::MouseCoordinatesToOpenGL(c.x, c.y, &gx, &gy));
        EXPECT_EQ(gx, c.glX);
        EXPECT_EQ(gy, c.glY);
    }
    SetGlobalRetinaScaleFactor(1.0f);

    EXPECT_EQ(CG3D_Engine::LandscapeToSegmentType(), 8);
    engine.mPaths.mCacheDir = "/home/u/.cache/globus";
    EXPECT_EQ(engine.CacheFile("x"), "/home/u/.cache/globus/x");
}

TEST_F(TilesGl, AReliefScaleChangeReachesTilesDrawingsAndSegments)
{
    for (const bool relief : {true, false}) {
        SCOPED_TRACE(relief);
        auto engine = StartedEngine(1100);
        CGL_ToolDraw drawTool;
        CGL_ToolDraw flyTool;
        engine->AttachUserContent(&drawTool, &flyTool, nullptr);
        engine->SetFlag(EG3D_FLAG_PROFILESHOW, relief);
        engine->ClrFlag(EG3D_FLAG_TILESOURCE);
        engine->mReloadCount = 0;
        engine->ChangeProfileScale(2.0f);
        EXPECT_EQ(engine->OsmTiles()->mProfileScale, 2.0f);
        EXPECT_EQ(engine->OsmTiles()->GetProfileScale(), relief ? 2.0f : 0.0f);
        EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_TILESOURCE));
        EXPECT_EQ(engine->mProfileScale, 2.0f);
        EXPECT_EQ(engine->mReloadCount, 10);
    }
}

TEST_F(TilesGl, TileLevelOfTheQueue)
{
    CG3D_Engine engine;
    CQGL_HRZ_Network network;
    CG3D_OsmTileQueue queue(engine, network);
    struct Case {
        double km, latitude;
        int level;
    };
    // Without a tile manager the source is 0, the street-map cap 19.
    for (const Case c : {Case{800, 70, 7}, Case{1100, 51, 6}, Case{1100, 30, 7}, Case{0.01, 0, 19},
                         Case{12800, 0, 3}}) {
        engine.mAbstandErde = c.km;
        engine.mRotLati = -c.latitude;
        EXPECT_EQ(queue.GetOsmLevel(), c.level) << c.km << " km at " << c.latitude;
    }
    EXPECT_EQ(CG3D_Engine::OsmLevelFor(0.01, 0, EOSM_PHYSICAL), 12);
    // The rule by distance, latitude and source: the latitude lowers the base only beyond
    // 1000 km (and below 10000 km), north and south alike; satellite tiles stop at 19, the
    // others at 12; nothing is coarser than 3.
    struct Rule {
        double km, latitude;
        int source, level;
    };
    for (const Rule r : {Rule{800, 70, EOSM_SATELLITE, 7}, Rule{1000, 65, EOSM_SATELLITE, 7},
                         Rule{1001, 65, EOSM_SATELLITE, 5}, Rule{2000, 45, EOSM_SATELLITE, 6},
                         Rule{2000, 55, EOSM_SATELLITE, 5}, Rule{2000, 65, EOSM_SATELLITE, 4},
                         Rule{2000, -65, EOSM_PHYSICAL, 4}, Rule{0.1, 0, EOSM_SATELLITE, 19},
                         Rule{5, 0, EOSM_SATELLITE, 15}, Rule{5, 0, EOSM_PHYSICAL, 12},
                         Rule{12800, 0, EOSM_PHYSICAL, 3}})
        EXPECT_EQ(CG3D_Engine::OsmLevelFor(r.km, r.latitude, r.source), r.level)
            << r.km << " km at " << r.latitude << ", source " << r.source;
    EXPECT_EQ(queue.OsmTileDequeNext(), "8_0_0_0");
    EXPECT_TRUE(CG3D_OsmTileQueue::GlobalTileInfoString().empty());
    int reloads = 0;
    for (int i = 1; i <= 502; ++i) {
        engine.mReloadCount = 5;
        if (queue.TestReloadCounter()) {
            ++reloads;
            EXPECT_TRUE(i == 251 || i == 502) << i;
            EXPECT_EQ(engine.mReloadCount, 1);
        }
    }
    EXPECT_EQ(reloads, 2);
}

TEST_F(TilesGl, AStalledQueueIsRebuiltAndAnEmptyOneRecomputed)
{
    auto engine = StartedEngine(1100);
    DrawFrame(*engine); // opens the tile cache
    CQGL_HRZ_Network network;
    CG3D_OsmTileQueue queue(*engine, network);
    mServer.SetFault("*", {CGlobeServer::FAULT_STALL, 0, 0});

    queue.GetNewOsmSegmentList();
    EXPECT_EQ(engine->GetOsmLevel(), 6);
    EXPECT_EQ(engine->OsmTiles()->mLoadMode, 1);
    const int listed = queue.OsmTileDequeSize();
    ASSERT_GT(listed, CG3D_OsmTileQueue::kMaxPending);
    for (int i = 0; i < CG3D_OsmTileQueue::kMaxPending + 3; ++i)
        queue.GetNextOsmSegment();
    EXPECT_EQ(queue.Pending(), CG3D_OsmTileQueue::kMaxPending);
    EXPECT_EQ(queue.OsmTileDequeSize(), listed - CG3D_OsmTileQueue::kMaxPending);
    EXPECT_EQ(CG3D_OsmTileQueue::GlobalTileInfoString().rfind("S=1 L=", 0), 0u);

    // The size stays from the ninth call on (the last to see it change): the 251st call after
    // that one asks for a rebuild.
    engine->mReloadCount = 0;
    int ticks = 0;
    while (engine->mReloadCount == 0 && ticks < 1000) {
        queue.GetNextOsmSegment();
        ++ticks;
    }
    EXPECT_EQ(engine->mReloadCount, 1);
    EXPECT_EQ(ticks, 9 + 251 - (CG3D_OsmTileQueue::kMaxPending + 3));
    // Nothing arrived and the view stood still: the rebuild draws no frame of its own.
    EXPECT_TRUE(queue.TakeStillLook());
    EXPECT_FALSE(queue.TakeStillLook()) << "once";
    // A view that moved meanwhile has its countdown under way: that reload draws.
    for (ticks = 0; ticks < 1000; ++ticks) {
        engine->mReloadCount = 3;
        queue.GetNextOsmSegment();
        if (engine->mReloadCount == 1)
            break;
    }
    EXPECT_EQ(engine->mReloadCount, 1) << "rebuilt again";
    EXPECT_FALSE(queue.TakeStillLook());

    // A rebuild forgets what is under way; an empty queue is recomputed every 401 ticks.
    engine->mAbstandErde = 12800;
    queue.GetNewOsmSegmentList();
    EXPECT_EQ(queue.Pending(), 0);
    EXPECT_EQ(queue.OsmTileDequeSize(), 0) << "level 3 lists nothing";
    std::vector<int> reloads;
    for (int tick = 1; tick <= 802; ++tick) {
        engine->mReloadCount = 0;
        queue.GetNextOsmSegment();
        if (engine->mReloadCount == 1)
            reloads.push_back(tick);
    }
    EXPECT_EQ(reloads, (std::vector<int>{401, 802}));
    EXPECT_EQ(queue.OsmTileDequeNext(), "8_0_0_0") << "a queue run dry has no current tile";
}

TEST_F(TilesGl, ALevelChangeForgetsTheAnsweredTiles)
{
    auto engine = StartedEngine(1100);
    DrawFrame(*engine);
    CQGL_HRZ_Network network;
    CG3D_OsmTileQueue queue(*engine, network);
    queue.GetNewOsmSegmentList();
    ASSERT_EQ(engine->GetOsmLevel(), 6);
    ASSERT_GT(queue.OsmTileDequeSize(), 0);
    const SOsmTile answered = queue.Queue().front();
    CQGL_HRZ_Network::AddToResponseSet(answered);

    // Tiles answered at one level may be needed at another: the set is emptied then only.
    struct Step {
        double km;
        int level;
        int remembered;
    };
    // 1200 km keeps level 6; 2000 km makes it 5, and back at 1100 km it is 6 again.
    for (const Step step : {Step{1200, 6, 1}, Step{2000, 5, 0}, Step{1100, 6, 0}}) {
        SCOPED_TRACE(step.km);
        if (step.remembered == 0)
            CQGL_HRZ_Network::AddToResponseSet(answered);
        engine->mAbstandErde = step.km;
        queue.GetNewOsmSegmentList();
        EXPECT_EQ(engine->GetOsmLevel(), step.level);
        EXPECT_EQ(CQGL_HRZ_Network::ResponseSetSize(), step.remembered);
    }
}

TEST_F(TilesGl, TheTileLayerOwnsItsRequestQueue)
{
    auto engine = StartedEngine(1100);
    DrawFrame(*engine);
    CG3D_OsmTiles &layer = *engine->OsmTileLayer();
    int redraws = 0;
    QObject::connect(&layer, &CG3D_OsmTiles::RedrawWanted, [&redraws] { ++redraws; });
    CQGL_HRZ_Network network;
    EXPECT_EQ(layer.Requests(), nullptr);
    CG3D_OsmTileQueue &queue = layer.StartRequests(*engine, network);
    EXPECT_EQ(layer.Requests(), &queue);
    queue.GetNewOsmSegmentList();
    ASSERT_GT(queue.OsmTileDequeSize(), 0);
    const SOsmTile tile = queue.Queue().front();

    // The client's answer reaches the layer through the queue: an empty tile gets its blank
    // and asks for a frame.
    emit network.SignalOsmTileReceived(nullptr, tile, ECONTENT_UNKNOWN, 0);
    EXPECT_EQ(redraws, 1);
    int size = -1;
    EXPECT_GE(engine->OsmTiles()->CacheHasTile(tile, &size), 0);

    // A new queue replaces the old one, which no longer listens; a stopped layer hears nothing.
    CQGL_HRZ_Network other;
    CG3D_OsmTileQueue &second = layer.StartRequests(*engine, other);
    EXPECT_EQ(layer.Requests(), &second);
    emit network.SignalOsmTileReceived(nullptr, tile, ECONTENT_UNKNOWN, 0);
    EXPECT_EQ(redraws, 1);
    layer.StopRequests();
    EXPECT_EQ(layer.Requests(), nullptr);
    emit other.SignalOsmTileReceived(nullptr, tile, ECONTENT_UNKNOWN, 0);
    EXPECT_EQ(redraws, 1);
}

TEST_F(TilesGl, OneRequestATickEightUnderWayAndTheDryQueueResetsOnce)
{
    auto engine = StartedEngine(1100);
    DrawFrame(*engine);
    CQGL_HRZ_Network network;
    network.ConnectToServer(GlobalNetworkSettings().mGlobeServer, "");
    CG3D_OsmTileQueue queue(*engine, network);
    constexpr int kMax = CG3D_OsmTileQueue::kMaxPending;
    mServer.SetHold(-1);
    queue.GetNewOsmSegmentList();
    const int listed = queue.OsmTileDequeSize();
    ASSERT_GT(listed, 2 * kMax);

    // The answers come only when let go, three at a time whenever eight are under way.
    int sent = 0;
    for (int tick = 0; queue.OsmTileDequeSize() > 0 && tick < 5000; ++tick) {
        const int before = queue.OsmTileDequeSize();
        queue.GetNextOsmSegment();
        const int step = before - queue.OsmTileDequeSize();
        ASSERT_LE(step, 1) << "tick " << tick;
        sent += step;
        ASSERT_LE(queue.Pending(), kMax);
        ASSERT_LE(mServer.TilesInFlight(), kMax);
        if (queue.Pending() == kMax) {
            queue.GetNextOsmSegment();
            ASSERT_EQ(queue.OsmTileDequeSize(), before - step) << "nothing more while eight are under way";
            ASSERT_TRUE(WaitFor([&] { return mServer.Held() >= 3; }));
            mServer.ReleaseHeld(3);
            ASSERT_TRUE(WaitFor([&] { return queue.Pending() == kMax - 3; }));
        }
    }
    EXPECT_EQ(sent, listed);

    // The last request emptied the queue; the next tick drops the tiles still being put
    // together, once, and no tile is current any more.
    EXPECT_NE(queue.OsmTileDequeNext(), "8_0_0_0");
    SOsmNewPatch &record = engine->mOsmApi->NewPatch(0);
    const auto plant = [&record] {
        record.mKey = SOsmTile(EOSM_PHYSICAL, 2, 0, 0, 0); // no tile under way is there
        record.mInUse = 1;
    };
    plant();
    queue.GetNextOsmSegment();
    EXPECT_EQ(record.mInUse, 0);
    EXPECT_EQ(queue.OsmTileDequeNext(), "8_0_0_0");
    plant();
    queue.GetNextOsmSegment();
    EXPECT_EQ(record.mInUse, 1) << "only when the queue runs dry";
    record.DeleteData();

    // A rebuild forgets the requests under way: their late answers do not count below 0.
    ASSERT_GT(queue.Pending(), 0);
    queue.GetNewOsmSegmentList();
    EXPECT_EQ(queue.Pending(), 0);
    mServer.SetHold(0);
    ASSERT_TRUE(WaitFor([&] {
        mServer.ReleaseHeld();
        return network.PendingTiles() == 0 && mServer.TilesInFlight() == 0;
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(queue.Pending(), 0);
}

// Every request ends, whatever the services answer: a tile they lack (404) is not asked for
// again, a failing one (500) kMaxAttempts times, then only the first of them once a rebuild,
// and once all answers are in a still view's queue does not stall. Served tiles are cached
// and not listed again.
TEST_F(TilesGl, EveryRequestEndsAndWhatTheServicesLackIsNotAskedForAgain)
{
    constexpr int kTries = CG3D_OsmTileQueue::kMaxAttempts;
    struct Case {
        const char *what;
        bool (*maker)(int, int, int, int, QByteArray *, QByteArray *);
        int status;           // of every tile answer, 0: the maker's
        int asks;             // how often each tile is asked for over the rebuilds
        int firstAsks;        // the first tile's: once more as a rebuild's one request when all are left out
        bool listedAgain;     // after a level change and back
    };
    const auto everyOther = [](int source, int level, int x, int y, QByteArray *body, QByteArray *type) {
        return (x + y) % 2 != 0 && MakeTile(source, level, x, y, body, type);
    };
    const auto none = [](int, int, int, int, QByteArray *, QByteArray *) { return false; };
    for (const Case c : {Case{"every other tile missing", everyOther, 0, 1, 1, false},
                         Case{"no tile at all", none, 0, 1, 1, false},
                         Case{"a server error", MakeTile, 500, kTries, kTries + 1, true}}) {
        SCOPED_TRACE(c.what);
        CGlobeServer server;
        server.SetTileMaker(c.maker);
        if (c.status != 0)
            server.SetFault("/cgi-bin/VurareTileCache.pl", {CGlobeServer::FAULT_STATUS, c.status, 0});
        ASSERT_TRUE(server.Listen());
        QueueOverServer rig(*this, server); // each case starts with no tile cached
        ASSERT_TRUE(rig.cache.isValid());
        auto &engine = rig.engine;
        auto &network = rig.network;
        auto &queue = *rig.queue;

        // The settled view looked at again and again, as the empty queue's look does; each
        // list drains: nothing stays under way, so the queue cannot stall.
        int listed = 0;
        for (int round = 0; round <= kTries; ++round) {
            queue.GetNewOsmSegmentList();
            if (round == 0)
                listed = queue.OsmTileDequeSize();
            ASSERT_TRUE(Drain(queue, network)) << "round " << round << ": " << queue.OsmTileDequeSize()
                                               << " queued, " << queue.Pending() << " under way";
        }
        ASSERT_GT(listed, CG3D_OsmTileQueue::kMaxPending);
        const QVector<CGlobeServer::SRequestRecord> requests = server.Requests();
        ASSERT_FALSE(requests.isEmpty());
        std::map<QByteArray, int> asks;
        for (const CGlobeServer::SRequestRecord &request : requests)
            ++asks[request.mLine];
        EXPECT_EQ(int(asks.size()), listed);
        for (const auto &tile : asks)
            EXPECT_EQ(tile.second, tile.first == requests.front().mLine ? c.firstAsks : c.asks)
                << tile.first.constData();

        // Failures belong to their level; a tile the services lack stays left out.
        engine->mAbstandErde = 2000;
        queue.GetNewOsmSegmentList();
        engine->mAbstandErde = 1100;
        queue.GetNewOsmSegmentList();
        EXPECT_EQ(queue.OsmTileDequeSize(), c.listedAgain ? listed : 0);
    }
}

// The network goes away at a still view, as server errors or as no service at all: each tile
// is asked for kMaxAttempts times, then one request a rebuild however long the outage lasts.
// When the services answer again the missing tiles arrive at the same level; a view that
// moves to other tiles and back meanwhile asks for all of them afresh.
TEST_F(TilesGl, AfterAnOutageTheMissingTilesArriveAndWhileItLastsTheRequestsStayFew)
{
    constexpr int kTries = CG3D_OsmTileQueue::kMaxAttempts;
    constexpr int kOfflineRounds = kTries + 6; // each round the empty queue's periodic look
    const QByteArray tilePath = "/cgi-bin/VurareTileCache.pl";
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "no service" : "server errors");
        CGlobeServer server;
        server.SetTileMaker(MakeTile);
        ASSERT_TRUE(server.Listen());
        const quint16 port = server.serverPort();
        QueueOverServer rig(*this, server);
        ASSERT_TRUE(rig.cache.isValid());
        auto &engine = rig.engine;
        auto &network = rig.network;
        auto &queue = *rig.queue;
        // Requests that reach the stand-in, and those that find it gone.
        int refused = 0;
        QObject::connect(&network, &CQGL_HRZ_Network::SignalOsmTileFailed,
                         [&refused](const SOsmTile &, int status) { refused += status == 0 ? 1 : 0; });
        const auto sent = [&] { return server.Requests().size() + refused; };
        const auto round = [&] {
            const int before = sent();
            queue.GetNewOsmSegmentList();
            EXPECT_TRUE(Drain(queue, network)) << queue.OsmTileDequeSize() << " queued, " << queue.Pending()
                                               << " under way";
            return sent() - before;
        };

        if (stopped)
            server.Stop();
        else
            server.SetFault(tilePath, {CGlobeServer::FAULT_STATUS, 500, 0});
        const int level = queue.GetOsmLevel();
        queue.GetNewOsmSegmentList();
        const std::deque<SOsmTile> wanted = queue.Queue();
        ASSERT_GT(int(wanted.size()), CG3D_OsmTileQueue::kMaxPending);
        std::vector<int> perRound;
        for (int i = 0; i < kOfflineRounds; ++i)
            perRound.push_back(round());
        std::vector<int> expected(kOfflineRounds, 1);
        std::fill_n(expected.begin(), kTries, int(wanted.size()));
        EXPECT_EQ(perRound, expected);

        // Back: the next look's one request is answered, and the look after it asks for the rest.
        if (stopped)
            ASSERT_TRUE(server.Listen(port));
        else
            server.SetFault(tilePath, {});
        const auto cached = [&](const std::deque<SOsmTile> &tiles) {
            int size = 0;
            return std::all_of(tiles.begin(), tiles.end(), [&](const SOsmTile &tile) {
                return engine->OsmTiles()->CacheHasTile(tile, &size) >= 0;
            });
        };
        for (int i = 0; i < 3 && !cached(wanted); ++i)
            round();
        EXPECT_TRUE(cached(wanted));
        EXPECT_EQ(queue.GetOsmLevel(), level);

        // Offline again over other tiles until only one is asked for; a look elsewhere and
        // back lists them all again.
        if (stopped)
            server.Stop();
        else
            server.SetFault(tilePath, {CGlobeServer::FAULT_STATUS, 500, 0});
        engine->mRotLong -= 12.0;
        queue.GetNewOsmSegmentList();
        const int elsewhere = queue.OsmTileDequeSize();
        ASSERT_GT(elsewhere, 1);
        for (int i = 0; i < kTries; ++i)
            round();
        EXPECT_EQ(round(), 1);
        engine->mRotLong += 12.0;
        queue.GetNewOsmSegmentList();
        engine->mRotLong -= 12.0;
        queue.GetNewOsmSegmentList();
        EXPECT_EQ(queue.OsmTileDequeSize(), elsewhere);
        EXPECT_EQ(queue.GetOsmLevel(), level);
    }
}

TEST_F(TilesGl, LateImageryOfASwitchedSourceIsDropped)
{
    auto engine = StartedEngine(1100);
    DrawFrame(*engine);
    CQGL_HRZ_Network network;
    CG3D_OsmTileQueue queue(*engine, network);
    engine->SetOsmLevel(6);

    struct Case {
        int source;
        bool stored;
    };
    // The engine shows the physical map (source 1).
    for (const Case c : {Case{EOSM_SATELLITE, false}, Case{EOSM_PHYSICAL, true}, Case{EOSM_STREETS, true}}) {
        SCOPED_TRACE(c.source);
        const SOsmTile tile(c.source, 6, 33, 21, 0);
        QByteArray body, type;
        MakeTile(c.source, 6, 33, 21, &body, &type);
        queue.OsmTileReceived(&body, tile, COsmApi::GetContentType(type.toStdString()));
        int size = 0;
        EXPECT_EQ(engine->OsmTiles()->CacheHasTile(tile, &size) >= 0, c.stored);
    }
    const SOsmTile missing(EOSM_RAILWAYS, 6, 33, 21, 0);
    queue.OsmTileReceived(nullptr, missing, ECONTENT_UNKNOWN);
    int size = -1;
    EXPECT_GE(engine->OsmTiles()->CacheHasTile(missing, &size), 0);
    EXPECT_EQ(size, 0) << "a tile that does not exist is cached empty";
}

TEST_F(TilesGl, TilesFromTheStandInAreDrawnAndComeFromTheCacheInTheNextRun)
{
    QOpenGLFramebufferObject frame(800, 600, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    QImage plain;
    QImage tiled;
    {
        auto engine = StartedEngine(1100);
        DrawFrame(*engine);
        plain = frame.toImage();
        CQGL_HRZ_Network network;
        network.ConnectToServer(GlobalNetworkSettings().mGlobeServer, "");
        CG3D_OsmTileQueue queue(*engine, network);
        queue.GetNewOsmSegmentList();
        ASSERT_EQ(engine->GetOsmLevel(), 6);
        ASSERT_GT(queue.OsmTileDequeSize(), 0);
        ASSERT_TRUE(WaitFor([&] {
            queue.GetNextOsmSegment();
            return queue.OsmTileDequeSize() == 0 && queue.Pending() == 0;
        })) << queue.OsmTileDequeSize() << " " << queue.Pending() << " " << network.PendingTiles() << " " << mServer.Requests().size();
        EXPECT_GT(mServer.Requests().size(), 0);
        DrawFrame(*engine);
        tiled = frame.toImage();
        const QColor centre = tiled.pixelColor(400, 300);
        EXPECT_GT(centre.red(), 150) << centre.name().toStdString();
        EXPECT_LT(centre.blue(), 90) << centre.name().toStdString();
        EXPECT_NE(plain.pixelColor(400, 300), centre);

        // The tile under the window centre: level 6 over Germany.
        CSegment seg;
        double lon = 0, lat = 0;
        short height = -1;
        ASSERT_TRUE(engine->GetCursorSegmentOsm(400, 300, &seg, &lon, &lat, &height));
        ASSERT_TRUE(frame.bind());
        EXPECT_EQ(seg.mLevel, 6);
        EXPECT_EQ(seg.mX, 33);
        EXPECT_EQ(seg.mY, 21);
        EXPECT_NEAR(lon, 10.0, 0.5);
        EXPECT_NEAR(lat, 51.0, 0.5);
    }
    EXPECT_GT(QFileInfo(QString::fromStdString(CacheData())).size(), 0);

    // The next run, the services gone: every tile comes from the cache, one position a frame.
    mServer.Stop();
    const int asked = mServer.Requests().size();
    COsmApi::ResetClassStateForTest();
    COsmProfileCache::ResetGlobalForTest();
    auto engine = StartedEngine(1100);
    DrawFrame(*engine);
    CQGL_HRZ_Network network;
    CG3D_OsmTileQueue queue(*engine, network);
    queue.GetNewOsmSegmentList();
    EXPECT_EQ(queue.OsmTileDequeSize(), 0) << "nothing to request";
    EXPECT_FALSE(CG3D_OsmTiles::StaticCacheFiles().empty());
    for (int i = 0; i < 400 && !CG3D_OsmTiles::StaticCacheFiles().empty(); ++i)
        DrawFrame(*engine);
    EXPECT_TRUE(CG3D_OsmTiles::StaticCacheFiles().empty());
    DrawFrame(*engine);
    const QImage again = frame.toImage();
    EXPECT_EQ(again.pixelColor(400, 300), tiled.pixelColor(400, 300));
    EXPECT_EQ(mServer.Requests().size(), asked);
    frame.release();
}

} // namespace
