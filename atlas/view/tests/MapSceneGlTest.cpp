// The map scene in a graphics view with an OpenGL viewport: stepped and pinch zoom,
// gestures and their signals, keeping the map in view, the tile refresh loop, timers,
// dropped files and segment updates.
#include "ColourTileContainer.h"
#include "CountingTileReader.h"
#include "ViewScene2.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Tile::CPictureContainer;

namespace {

// Expected positions below follow from this size: the view's centre is (200, 150), and its central
// half leaves out 100 pixels at the left and right and 75 at the top and bottom.
constexpr int kMapViewWidth = 400;
constexpr int kMapViewHeight = 300;
const double R = ViewScene2::kZoomRange;
const double M = ViewScene2::kZoomMin;

class CountingScene : public ViewScene2
{
public:
    using ViewScene2::ViewScene2;
    void sceneRectChanged() override { ++sceneRectChanges; }
    int sceneRectChanges = 0;

    // Every background paint: when it began and how many tiles `reader` had read by then.
    struct Paint {
        qint64 ns;
        size_t reads;
    };
    std::vector<Paint> paints;
    // Set by a test that wants reads recorded; while it is null each paint records 0.
    const CountingTileReader *reader = nullptr;
    QElapsedTimer clock;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override
    {
        // Paints are recorded only once a test has started the clock. The entry is made before the
        // map is drawn, so its read count holds the tiles that were available when this paint
        // began.
        if (clock.isValid())
            paints.push_back({ clock.nsecsElapsed(), reader ? reader->reads.size() : 0 });
        ViewScene2::drawBackground(painter, rect);
    }
};

class MapScene : public testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_dir.filePath(QStringLiteral("K_map.idx"));
        // With tiles of 256 pixels, level 0 has 8 x 4 tiles.
        ASSERT_TRUE(ColourTileContainer::Write(m_file.toStdString(), 2048, 1024, CPictureContainer::TypeTga32));
    }
    void TearDown() override
    {
        // The scene releases its textures through the view's context.
        m_scene.reset();
        m_view.reset();
    }
    // A shown view on a scene with the map; returns once the first paint has happened.
    void show(const QString &name = QStringLiteral("ViewObject1"))
    {
        m_view = std::make_unique<QGraphicsView>();
        m_view->setViewport(new QOpenGLWidget);
        m_view->setFrameStyle(QFrame::NoFrame);
        // With no scroll bars, no frame and top-left alignment, a viewport position equals the
        // scene position, which the mouse tests rely on.
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // An OpenGL widget cannot be repainted in parts, so each update covers the whole viewport.
        m_view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
        m_view->resize(kMapViewWidth, kMapViewHeight);
        m_scene = std::make_unique<CountingScene>(name, nullptr);
        m_scene->setSceneRect(0, 0, kMapViewWidth, kMapViewHeight);
        m_view->setScene(m_scene.get());
        auto reader = std::make_unique<CountingTileReader>();
        // The container owns the reader after the move below; this plain pointer is valid only
        // while the scene lives.
        m_reader = reader.get();
        // Installed before the file name is set and the view is shown, so that the reads of the
        // first paint are recorded too.
        m_scene->mapView(0)->container().setPictureContainer(std::move(reader));
        m_scene->setFileName(m_file, false);
        m_view->show();
        // A failed assertion here leaves only show(), not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        ASSERT_TRUE(waitFor([this] { return !m_scene->isNewView(); }));
        // Each test starts from the same zoom, at which the map measures 1024 x 512 on the screen,
        // and with the moved flag cleared.
        m_scene->moveZoom(0.5f);
        m_scene->setMoved(false);
    }
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // A graphics view receives its mouse input through the viewport, which turns it into scene
        // events; the event therefore goes there and not to the view.
        QWidget *viewport = m_view->viewport();
        QMouseEvent e(type, p, viewport->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton, int steps = 4)
    {
        mouse(QEvent::MouseButtonPress, from, button, button);
        // The last step lands exactly on the end point. From (200, 200) to (200, 140) in 3 steps
        // the moves go to y = 180, 160 and 140. A move names no button of its own, only the one
        // held.
        for (int i = 1; i <= steps; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }
    QPointF pan() const { return m_scene->getTranslateLevel(); }
    QRectF mapRect() const { return QRectF(m_scene->getMapRect()); }

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<QGraphicsView> m_view;
    std::unique_ptr<CountingScene> m_scene;
    CountingTileReader *m_reader = nullptr;
};

// The level expected after one zoom step: p is the place of z in the range as 0 to 1, and the step
// is what the curve gains over 0.04 from there. From 1.0, p is about 0.487, and the next level is
// about 1.088 going in and 0.918 going out. The curve is flat at its start, so steps shrink
// towards the lower end.
double Step(double z, bool in)
{
    const QEasingCurve c(QEasingCurve::InSine);
    const double p = (z - M) / R;
    const double next = in ? p + (c.valueForProgress(p + 0.04) - c.valueForProgress(p))
                           : p - (c.valueForProgress(p) - c.valueForProgress(p - 0.04));
    return next * R + M;
}

} // namespace

TEST_F(MapScene, SteppedZoomRunsAlongTheEasingCurveAndStopsAtTheEnds)
{
    // This scene has no view and thus no OpenGL context; the test only calculates levels and never
    // paints.
    CountingScene scene(QString(), nullptr);
    scene.setFileName(m_file, false);
    ViewInfo *info = scene.viewInfo();
    // The range is the exact value of 1.95 in single precision, so both constants can be compared
    // without a tolerance.
    EXPECT_EQ(R, double(1.95f));
    EXPECT_EQ(M, 0.04999995231628418);
    for (bool in : { true, false }) {
        info->scale = 1.0;
        ASSERT_TRUE(scene.isZooming(in ? 1.0f : -1.0f));
        // isZooming only stores the factor; the scale changes when zoomTo applies it.
        EXPECT_DOUBLE_EQ(info->zoomFactor, Step(1.0, in) / 1.0) << in;
        scene.zoomTo(QPointF(10, 10));
        // The new level is rounded to single precision before it is stored.
        EXPECT_EQ(info->scale, double(float(Step(1.0, in)))) << in;
        // The factor is used up by zoomTo, so a second call without a new step would not zoom
        // again.
        EXPECT_EQ(info->zoomFactor, 1.0);
    }
    info->scale = 1.0;
    double previous = 0;
    for (int i = 0; i < 100; ++i) {
        scene.isZooming(120);
        scene.zoomTo(QPointF(0, 0));
        EXPECT_LE(info->scale, 2.0);
        previous = info->scale;
    }
    // The upper end is reached exactly: near it a full step would overshoot and is cut at 2.0.
    EXPECT_EQ(previous, 2.0);
    double before = info->scale;
    for (int i = 0; i < 300; ++i) {
        before = info->scale;
        scene.isZooming(-120);
        scene.zoomTo(QPointF(0, 0));
        // The lower end is only approached, since each step out is smaller than the one before.
        EXPECT_GT(info->scale, 0.05) << i;
    }
    // After 300 steps the last one changes the level by less than 1e-4.
    EXPECT_LT(std::abs(before - info->scale), 1e-4);
}

// The curve alone does not lead back: from 1.0 one step in gives about 1.0876, and a fresh step
// out from there gives about 0.9993. The levels passed on the way must be reused, and the fixed
// zoom point then restores the translation as well.
TEST_F(MapScene, WheelTurnedBackAtTheSamePointGivesTheSameView)
{
    const struct
    {
        double scale;
        int steps; // negative: out first
    } cases[] = {{1.0, -3}, {1.0, 3}, {0.3, -1}, {0.3, 5}, {1.9, -4}};
    for (const auto &c : cases) {
        CountingScene scene(QString(), nullptr);
        scene.setFileName(m_file, false);
        ViewInfo *info = scene.viewInfo();
        info->scale = c.scale;
        info->translateX = 17.25;
        info->translateY = -40.5;
        const QPointF at(123, 45);
        auto step = [&](float delta) {
            scene.isZooming(delta);
            scene.zoomTo(at);
        };
        const int n = std::abs(c.steps);
        for (int i = 0; i < n; ++i)
            step(c.steps < 0 ? -120.0f : 120.0f);
        // Guards against steps that did nothing, which would make the comparisons below pass.
        EXPECT_NE(info->scale, c.scale);
        for (int i = 0; i < n; ++i)
            step(c.steps < 0 ? 120.0f : -120.0f);
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.steps);
        EXPECT_NEAR(info->scale, c.scale, 1e-6);
        EXPECT_NEAR(info->translateX, 17.25, 1e-3);
        EXPECT_NEAR(info->translateY, -40.5, 1e-3);
        // The next step out from there is a fresh one along the curve.
        step(-120.0f);
        EXPECT_NEAR(info->scale, double(float(Step(c.scale, false))), 1e-6);
    }
}

TEST_F(MapScene, PinchOutsideTheRangeIsIgnoredAsAWhole)
{
    CountingScene scene(QString(), nullptr);
    scene.setFileName(m_file, false);
    QSignalSpy press(&scene, &ViewScene2::signalInternMousePress);
    QSignalSpy wheel(&scene, &ViewScene2::signalInternMouseWheel);
    QSignalSpy zoom(&scene, &ViewScene2::signalZoomLevel);
    scene.pinchStep(Qt::GestureStarted, 1, 1, QPointF());
    EXPECT_TRUE(scene.isMultiTouch());
    // The factor is 0.3 x scale + 0.7 x last. The first case gives 1.06 and a level of 2.014,
    // above 2.0; the second gives 0.71 and 0.0426, below 0.05. Both are refused. The others give
    // 1.03 and 0.935 and end at 1.03 and 0.4675.
    const struct {
        double z, scale, last;
        bool applied;
    } cases[] = { { 1.9, 1.2, 1.0, false }, { 0.06, 0.5, 0.8, false }, { 1.0, 1.1, 1.0, true }, { 0.5, 0.9, 0.95, true } };
    for (const auto &c : cases) {
        press.clear(), wheel.clear(), zoom.clear();
        scene.viewInfo()->scale = c.z;
        scene.pinchStep(Qt::GestureUpdated, c.scale, c.last, QPointF(100, 50));
        // The press is reported even when the zoom is refused; the other two signals come only
        // with a zoom that was applied.
        EXPECT_EQ(press.count(), 1);
        EXPECT_EQ(wheel.count(), c.applied ? 1 : 0) << c.z;
        EXPECT_EQ(zoom.count(), c.applied ? 1 : 0) << c.z;
        // The weights are 0.3 and 0.7 in single precision, written out so that the result can be
        // compared exactly.
        const double f = 0.30000001192092896 * c.scale + 0.699999988079071 * c.last;
        EXPECT_EQ(scene.viewInfo()->scale, c.applied ? double(float(c.z * f)) : c.z) << c.z;
    }
    scene.pinchStep(Qt::GestureFinished, 1, 1, QPointF());
    EXPECT_FALSE(scene.isMultiTouch());
    EXPECT_FALSE(scene.isMoved());
}

TEST_F(MapScene, ClicksStayClicksAndDragsPan)
{
    show();
    QStringList order;
    QObject::connect(m_scene.get(), &ViewScene2::signalInternMousePress,
                     [&](QPointF p) { order << QStringLiteral("press %1,%2").arg(p.x()).arg(p.y()); });
    QObject::connect(m_scene.get(), &ViewScene2::signalInternMouseMove,
                     [&](QPointF p) { order << QStringLiteral("move %1,%2").arg(p.x()).arg(p.y()); });
    const QPointF start = pan();
    // Two pixels in each direction do not exceed the threshold, so only the press is reported and
    // the map stays put.
    drag(QPoint(100, 100), QPoint(102, 102));
    EXPECT_EQ(pan(), start);
    EXPECT_EQ(order, QStringList({ "press 100,100" }));
    EXPECT_FALSE(m_scene->isPressed());

    order.clear();
    mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    // Three pixels exceed the threshold. This first move carries the whole distance from the press
    // point, so 3,0 and 7,-4 add up to the full 10,-4.
    mouse(QEvent::MouseMove, QPoint(103, 100), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(110, 96), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(110, 96), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(pan(), start + QPointF(10, -4));
    // The release after a drag is reported as a press at 0,0.
    EXPECT_EQ(order, QStringList({ "press 100,100", "move 3,0", "move 7,-4", "press 0,0" }));

    // A press that an item takes never pans.
    auto *item = new QGraphicsRectItem(0, 0, 60, 60);
    item->setPos(20, 20);
    item->setFlag(QGraphicsItem::ItemIsMovable);
    m_scene->addItem(item);
    const QPointF before = pan();
    // The press at (40, 40) hits the item, which spans (20, 20) to (80, 80). The item moves by
    // (50, 30) instead of the map.
    drag(QPoint(40, 40), QPoint(90, 70));
    EXPECT_EQ(pan(), before);
    EXPECT_EQ(item->pos(), QPointF(70, 50));
}

TEST_F(MapScene, ZoomModeZoomsWithTheLeftButtonAndPansWithTheRight)
{
    show();
    m_scene->setZoomActive(true);
    const double zoom = m_scene->getZoomLevel();
    QSignalSpy wheel(m_scene.get(), &ViewScene2::signalInternMouseWheel);
    // In zoom mode an upward drag zooms in and a downward drag zooms out.
    drag(QPoint(200, 200), QPoint(200, 140), Qt::LeftButton, 3);
    EXPECT_GT(m_scene->getZoomLevel(), zoom);
    ASSERT_GE(wheel.count(), 1);
    EXPECT_EQ(wheel.first().at(0).toBool(), true);
    const double zoomedIn = m_scene->getZoomLevel();
    drag(QPoint(200, 100), QPoint(200, 160), Qt::LeftButton, 3);
    EXPECT_LT(m_scene->getZoomLevel(), zoomedIn);

    const QPointF before = pan();
    const double z = m_scene->getZoomLevel();
    // The right button still pans in zoom mode, here by 30 pixels, and leaves the level unchanged.
    drag(QPoint(200, 150), QPoint(230, 150), Qt::RightButton, 3);
    EXPECT_EQ(pan(), before + QPointF(30, 0));
    EXPECT_EQ(m_scene->getZoomLevel(), z);
}

TEST_F(MapScene, ActiveMapIsReportedForOrdersZeroAndOne)
{
    // The name decides the reported view, 0 for ViewObject1 and 1 for ViewObject2; the order
    // decides only whether anything is reported.
    const struct {
        const char *name;
        int order;
        int expectedView; // -1: no signal
    } cases[] = { { "ViewObject1", 0, 0 }, { "ViewObject2", 0, 1 }, { "ViewObject2", 1, 1 }, { "ViewObject2", 2, -1 } };
    for (const auto &c : cases) {
        show(c.name);
        m_scene->setViewOrder(c.order);
        QSignalSpy active(m_scene.get(), &ViewScene2::signalActiveMap);
        // A click without movement: the start and end points are the same.
        drag(QPoint(50, 50), QPoint(50, 50));
        ASSERT_EQ(active.count(), c.expectedView < 0 ? 0 : 1) << c.name << c.order;
        if (c.expectedView >= 0) {
            EXPECT_EQ(active.first().at(0).toInt(), c.expectedView);
            EXPECT_EQ(active.first().at(1).toString(), QStringLiteral("map"));
        }
        // The next show() replaces the view before the scene. Without this, the old view and its
        // context would be gone before the old scene released its textures.
        m_scene.reset();
        m_view.reset();
    }
}

TEST_F(MapScene, ReleasedMapComesBackTwentyPixelsIntoTheCentralHalf)
{
    show();
    // The scene's central half is (100, 75)-(300, 225); the map is 1024 x 512 at 0.5.
    const struct {
        QPoint drag;
        const char *edge;
        double expected;
    } cases[] = { { QPoint(1200, 0), "left", 280 }, { QPoint(-1200, 0), "right", 120 },
                  { QPoint(0, 800), "top", 205 }, { QPoint(0, -800), "bottom", 95 } };
    for (const auto &c : cases) {
        // Back to the centred map, which spans (-312, -106) to (712, 406). A drag by 1200 puts its
        // left edge at 888, outside the central half; the release pulls it back to 300 - 20 = 280.
        // The other expected values are 100 + 20, 225 - 20 and 75 + 20.
        m_scene->setTranslateLevel(QPointF(0, 0));
        QSignalSpy locator(m_scene.get(), &ViewScene2::signalLocatorRect);
        drag(QPoint(200, 150), QPoint(200, 150) + c.drag, Qt::LeftButton, 4);
        const QRectF m = mapRect();
        const double edge = QString(c.edge) == "left" ? m.left()
            : QString(c.edge) == "right"              ? m.right()
            : QString(c.edge) == "top"                ? m.top()
                                                      : m.bottom();
        EXPECT_EQ(edge, c.expected) << c.edge;
        EXPECT_GE(locator.count(), 1);
        const QList<QVariant> last = locator.last();
        // The last report must describe the map after it was pulled back, not where the drag had
        // left it.
        EXPECT_EQ(last.at(0).toPointF(), m_scene->pixelPos(QPointF(0, 0)));
    }
    // While a scene file is restored nothing is pulled back.
    m_scene->setTranslateLevel(QPointF(0, 0));
    m_scene->setLoadScene(true);
    drag(QPoint(200, 150), QPoint(1400, 150));
    EXPECT_EQ(pan(), QPointF(1200, 0));
    m_scene->setLoadScene(false);

    // A scene-rect change starts the 600 ms timer; its slot runs the test once.
    QTimer *timer = m_scene->timer(ViewScene2::SceneRectTimer);
    EXPECT_EQ(timer->interval(), 600);
    m_scene->stopMyTimer(ViewScene2::SceneRectTimer);
    // The timer of the first scene rectangle may have fired while the view was shown.
    m_scene->sceneRectChanges = 0;
    // Setting an unchanged rectangle emits no signal, so the height is first reduced by one and
    // then restored.
    m_scene->setSceneRect(0, 0, kMapViewWidth, kMapViewHeight - 1);
    EXPECT_TRUE(timer->isActive());
    m_scene->setSceneRect(0, 0, kMapViewWidth, kMapViewHeight);
    EXPECT_TRUE(timer->isActive());
    // Called directly instead of waiting for the timer. The map is still 1200 pixels off from the
    // drag above, and the slot both stops the timer and pulls the map back.
    m_scene->slotSetSceneRect();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(m_scene->sceneRectChanges, 1);
    EXPECT_EQ(mapRect().left(), 280);
}

TEST_F(MapScene, MissingTilesFillOnePerPassButNotWhilePressed)
{
    show();
    QTimer *refresh = m_scene->timer(ViewScene2::RefreshTimer);
    // An interval of 0 makes the timer fire once per pass of the event loop.
    EXPECT_EQ(refresh->interval(), 0);
    // While a press lasts the map is drawn at level 0 but nothing is loaded.
    mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    m_scene->moveZoom(1.0f);
    const size_t pressedReads = m_reader->reads.size();
    for (int i = 0; i < 20; ++i) {
        m_scene->update();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(m_reader->reads.size(), pressedReads);
    EXPECT_FALSE(refresh->isActive());
    // The level still lacks tiles: the press held the loading back and did not cancel it.
    EXPECT_TRUE(m_scene->isUpdateForCurrentLevel());
    mouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    m_scene->update();
    size_t last = m_reader->reads.size();
    QDeadlineTimer deadline(20000);
    int passes = 0;
    while ((m_scene->isUpdateForCurrentLevel() || refresh->isActive()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        // One pass of the event loop may read one tile at most.
        EXPECT_LE(m_reader->reads.size() - last, 1u) << "pass " << passes;
        last = m_reader->reads.size();
        ++passes;
    }
    // Also fails when the deadline ended the loop, because the level would then still lack tiles.
    EXPECT_FALSE(m_scene->isUpdateForCurrentLevel());
    EXPECT_FALSE(refresh->isActive());
    EXPECT_GT(passes, 1);
}

TEST_F(MapScene, TilesLoadedWithinADisplayFrameShareOnePaint)
{
    show();
    // Keeps the scene-rectangle slot from running in the middle of the measured paints.
    m_scene->stopMyTimer(ViewScene2::SceneRectTimer);
    QTimer *refresh = m_scene->timer(ViewScene2::RefreshTimer);
    const size_t readsBefore = m_reader->reads.size();
    m_scene->reader = m_reader;
    m_scene->clock.start();
    // The zoom's paint lists the level's missing tiles; then the loop loads one per pass.
    QDeadlineTimer deadline(20000);
    // The body runs before the first test, and an empty paint list keeps the loop going: until the
    // zoom has been painted, the other conditions could all be false.
    do
        QCoreApplication::processEvents();
    while ((m_scene->paints.empty() || m_scene->isUpdateForCurrentLevel() || refresh->isActive()
            || m_scene->hasTilesToShow())
           && !deadline.hasExpired());
    ASSERT_FALSE(deadline.hasExpired());
    const std::vector<CountingScene::Paint> paints = m_scene->paints;
    const int loads = int(m_reader->reads.size() - readsBefore);
    // With too few tiles the limit below would prove little; 8 loads allow 4 paints after the
    // first one.
    ASSERT_GE(loads, 8);
    // Before: a repaint of the whole view after every tile. The zoom's own paint aside, a
    // paint now shows at least two tiles on average, and paints keep a display frame apart.
    EXPECT_LE(int(paints.size()) - 1, loads / 2);
    // Falls back to 60 Hz when the screen reports no usable rate.
    const qreal rate = m_view->screen()->refreshRate() > 1.0 ? m_view->screen()->refreshRate() : 60.0;
    const qint64 frameNs = qint64(1e9 / rate);
    // One millisecond of tolerance: at 60 Hz the starts of two paints must lie at least about 15.7
    // ms apart.
    for (size_t i = 1; i < paints.size(); ++i)
        EXPECT_GE(paints[i].ns - paints[i - 1].ns, frameNs - 1000000) << "paint " << i;
    // The last tile read is painted, by the fill's last paint: the window shows it.
    EXPECT_EQ(paints.back().reads, m_reader->reads.size());
    const auto [level, column, row] = m_reader->reads.back();
    ASSERT_EQ(level, 0);
    const QRectF tile(m_scene->screenPos(QPointF(column * 256, row * 256)),
                      m_scene->screenPos(QPointF(column * 256 + 256, row * 256 + 256)));
    // The tile may reach beyond the view, so the point checked is the centre of its visible part.
    const QPointF at = (tile & QRectF(0, 0, kMapViewWidth, kMapViewHeight)).center();
    // The grabbed picture is in device pixels, while the positions are in logical ones.
    const qreal r = m_view->devicePixelRatioF();
    const QColor expected = ColourTileContainer::ColourOf(0, column, row);
    QColor seen;
    // The finished frame can reach the screen later than the paint call, so the picture is grabbed
    // until the colour appears.
    EXPECT_TRUE(waitFor([&] {
        const QImage shot = m_view->screen()->grabWindow(m_view->winId()).toImage();
        seen = QColor(shot.pixel(int(at.x() * r), int(at.y() * r)));
        return std::abs(seen.red() - expected.red()) <= 3 && std::abs(seen.green() - expected.green()) <= 3
            && std::abs(seen.blue() - expected.blue()) <= 3;
    })) << "tile " << column << ", " << row << " shows " << seen.name().toStdString();
    // Waiting for the picture must not have caused another paint.
    EXPECT_EQ(m_scene->paints.size(), paints.size()) << "painted again after the fill";
}

TEST_F(MapScene, WindowShowsTheMapTilesOnTheBackground)
{
    show();
    QTimer *refresh = m_scene->timer(ViewScene2::RefreshTimer);
    m_scene->update();
    ASSERT_TRUE(waitFor([&] { return !m_scene->isUpdateForCurrentLevel() && !refresh->isActive(); }));
    const qreal r = m_view->devicePixelRatioF();
    QImage shot;
    // Refers to shot itself, so it reads whichever picture was grabbed last.
    const auto at = [&](QPointF p) { return QColor(shot.pixel(int(p.x() * r), int(p.y() * r))); };
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
    };
    // Under load the finished frame can reach the window a little after the scene settles.
    waitFor([&] {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        shot = m_view->screen()->grabWindow(m_view->winId()).toImage();
        // The point (264, 86) is map pixel (1152, 384), which lies in column 4, row 1 of the
        // 256-pixel tiles.
        return near(at(QPointF(200 + 64, 150 - 64)), ColourTileContainer::ColourOf(0, 4, 1));
    });
    ASSERT_EQ(shot.size(), QSize(kMapViewWidth, kMapViewHeight) * m_view->devicePixelRatioF());
    // Scale 0.5 centred: map pixel (1024 + 2 (x - 200), 512 + 2 (y - 150)).
    EXPECT_PRED2(near, at(QPointF(200 + 64, 150 - 64)), ColourTileContainer::ColourOf(0, 4, 1));
    // The point (136, 214) is map pixel (896, 640): column 3, row 2.
    EXPECT_PRED2(near, at(QPointF(200 - 64, 150 + 64)), ColourTileContainer::ColourOf(0, 3, 2));
    // Near the left edge, map pixel (634, 512): column 2, and the first pixel line of row 2.
    EXPECT_PRED2(near, at(QPointF(5, 150)), ColourTileContainer::ColourOf(0, 2, 2));
}

TEST_F(MapScene, HighlightTimerRestartsAndEnds)
{
    show();
    QTimer *highlight = m_scene->timer(ViewScene2::HighlightTimer);
    EXPECT_EQ(highlight->interval(), 2800);
    m_scene->setHighlightRect(QRectF(1, 1, 5, 5), true);
    // A second highlight replaces the rectangle and starts the 2800 ms again.
    m_scene->setHighlightRect(QRectF(2, 2, 5, 5), true);
    EXPECT_TRUE(highlight->isActive());
    EXPECT_GT(highlight->remainingTime(), 2000);
    EXPECT_EQ(m_scene->highlightRect(), QRectF(2, 2, 5, 5));
    // Called directly in place of the timeout: it stops the timer and empties the rectangle.
    m_scene->slotHideHighlightRect();
    EXPECT_FALSE(highlight->isActive());
    EXPECT_TRUE(m_scene->highlightRect().isNull());
    m_scene->setHighlightRect(QRectF(), false);
    EXPECT_FALSE(highlight->isActive());
    m_scene->stopAllTimer();
    for (int id : { 0, 1, 2 })
        EXPECT_FALSE(m_scene->timer(id)->isActive());
    // An id outside 0 to 2 has no timer, and starting one is ignored.
    EXPECT_EQ(m_scene->timer(3), nullptr);
    m_scene->startMyTimer(7);
}

TEST_F(MapScene, DroppedIndexFilesBecomeTheOnlyMap)
{
    CountingScene scene(QString(), nullptr);
    scene.setFileNameList({ m_file, m_file }, false);
    // Clears the flag so that its return shows which drop was accepted.
    scene.setNewView(false);
    // The name must end in .idx in lower case; an upper-case ending or a further suffix is
    // ignored.
    for (const char *ignored : { "/x/K_y.IDX", "/x/K_y.dat", "/x/K_y.idx.txt", "/x/K_y" }) {
        scene.slotDroppedFile(QString::fromLatin1(ignored));
        EXPECT_EQ(scene.fileNames().size(), 2) << ignored;
        EXPECT_FALSE(scene.isNewView()) << ignored;
    }
    scene.slotDroppedFile(QStringLiteral("/x/K_x.idx"));
    // The dropped file replaces both entries of the list instead of joining them.
    EXPECT_EQ(scene.fileNames(), QStringList({ "/x/K_x.idx" }));
    EXPECT_TRUE(scene.isNewView());
    EXPECT_TRUE(scene.isForce());
    // The id is the file name without K_ and the ending.
    EXPECT_EQ(scene.fileId(), QStringLiteral("x"));
}

TEST_F(MapScene, DrawSwitchAndSegmentUpdatesTakeEffectAtTheNextPaint)
{
    show();
    m_scene->setDrawEnabled(false);
    m_scene->setFileName(m_file, true);
    // While drawing is off, ten repaints leave the new file waiting; the first paint after
    // switching it on takes it over.
    for (int i = 0; i < 10; ++i) {
        m_view->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(m_scene->isNewView());
    m_scene->setDrawEnabled(true);
    m_scene->update();
    ASSERT_TRUE(waitFor([&] { return !m_scene->isNewView(); }));

    // Created only after the new view has been taken over, so that its own signal is not counted.
    QSignalSpy finished(m_scene.get(), &ViewScene2::signalNewViewFinished);
    SKvLayer layer;
    layer.SetFile(m_file.toLocal8Bit().constData());
    // The begin, set and end calls only record the request; it is carried out at the next paint,
    // which clears the pending flag.
    m_scene->setBeginRenderSegments();
    m_scene->setRenderSegments(&layer, 1, 0);
    m_scene->setEndRenderSegments();
    ASSERT_TRUE(waitFor([&] { return !m_scene->isRenderPending(); }));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().at(0).toBool(), false);
    EXPECT_TRUE(m_scene->mapView(0)->isRenderMode());

    // Cleared so that only the reads of the update are counted.
    m_reader->reads.clear();
    m_scene->setBeginUpdateSegments();
    m_scene->setUpdateSegments(m_file, 0);
    m_scene->setEndUpdateSegments();
    ASSERT_TRUE(waitFor([&] { return !m_scene->hasUpdateSegment(); }));
    // The update takes the view out of the render mode that the layers had switched on.
    EXPECT_FALSE(m_scene->mapView(0)->isRenderMode());
    // Level 1 is half the map, 1024 x 512, which makes 4 x 2 = 8 tiles.
    EXPECT_EQ(m_reader->readsOfLevel(1), 8);
    // An update does not announce a finished view; the one signal is still that of the render
    // request.
    EXPECT_EQ(finished.count(), 1);
}

// The device pixel ratio reaches the view info: checked in a child run of this program
// with QT_SCALE_FACTOR=2.
TEST_F(MapScene, PixelRatioAndDensityReachTheViewInfo)
{
    // Qt reads this variable when the application starts, so a ratio of 2 needs a process of its
    // own. The variable also tells the child that it is the child, which keeps it from starting
    // another.
    const bool doubled = qgetenv("QT_SCALE_FACTOR") == "2";
    if (!doubled) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        // The child draws on this test's display, which shows no window until the child
        // has ended, instead of starting an Xvfb of its own.
        env.insert(QStringLiteral("VELMORA_SHARED_DISPLAY"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // The filter limits the child to this one test.
        child.start(QCoreApplication::applicationFilePath(),
                    { QStringLiteral("--gtest_filter=MapScene.PixelRatioAndDensityReachTheViewInfo") });
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    }
    // Runs in both processes: the parent checks the ratio 1 here, the child the ratio 2.
    show();
    m_scene->update();
    m_view->viewport()->repaint();
    const double ratio = doubled ? 2.0 : 1.0;
    ASSERT_TRUE(waitFor([&] { return m_scene->viewInfo()->devicePixelRatio == ratio; }));
    // The density factor is expected to be the square of the ratio: 2 x 2 = 4.
    EXPECT_EQ(m_scene->viewInfo()->densityFactor, doubled ? 4.0 : 1.0);
}
