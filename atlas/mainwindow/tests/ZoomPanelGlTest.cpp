// The zoom panel on a real map view: the slider's mapping to zoom levels, what a slider
// change zooms, following the views' zoom reports, zoom synchronisation of the split
// views and the automatic overview zoom, driven step by step through its slots.
#include "ColourTileContainer.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"
#include "PanelTestServices.h"
#include "TestCatalogue.h"
#include "VLScene.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ZoomWidget.h"

#include <QAbstractButton>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <memory>

using Tile::CPictureContainer;

namespace {

// Both maps get their pixel sizes in SetUp: this one 2000 x 1000, the tall one 1000 x 2000.
const QString kZoomMap = QStringLiteral("570310_001_01_01");
const QString kTallMap = QStringLiteral("570310_002_01_01");

// A zoom panel whose animation steps are queued for the test to run instead of timed.
class SteppedZoomWidget : public ZoomWidget
{
public:
    using ZoomWidget::ZoomWidget;
    // One postponed animation step: the delay the panel asked for and the slot to call when it is
    // over.
    struct Step
    {
        int ms;
        void (ZoomWidget::*slot)();
    };
    QList<Step> queued;

protected:
    // Replaces the timer. Nothing runs until a test takes the entry from the queue, so the outcome
    // does not depend on real time.
    void postStep(int ms, void (ZoomWidget::*step)()) override { queued.append({ms, step}); }
};

// Builds a shown window, a view control and a zoom panel for each test, with the wide map open in
// the active view. The panel hears the scene's zoom and mouse reports as it would in use, but its
// animation stands still until runSteps() is called.
class ZoomPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        addMap(kZoomMap, 2000, 1000);
        addMap(kTallMap, 1000, 2000);
        m_window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        m_window->resize(900, 600);
        m_window->mapView();
        m_window->show();
        // A failure here ends SetUp, and the test body is then skipped.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_control = std::make_unique<VLViewControl>();
        m_window->connectViewControl(m_control.get());
        m_control->initialize();
        m_zoom = std::make_unique<SteppedZoomWidget>();
        m_zoom->setViewControl(m_control.get());
        m_zoom->setMainWindow(m_window.get());
        show(m_control->activeView(), kZoomMap);
        // Connected only after the first map is shown, so zoom reports sent while it loads do not
        // reach the panel. Only the scene active at this moment is connected.
        QObject::connect(scene(), &ViewScene2::signalZoomLevel, m_zoom.get(), &ZoomWidget::slotZoomLevel);
        QObject::connect(scene(), &ViewScene2::signalMouseMove, m_zoom.get(), &ZoomWidget::slotMouseMove);
    }
    // Takes things down in reverse order, as the panel holds pointers to the control and the
    // window. It also runs after a failed ASSERT in SetUp, when some pointers may still be null;
    // reset() does nothing on those.
    void TearDown() override
    {
        m_zoom.reset();
        m_control.reset();
        m_window.reset();
    }

    // Registers a map in the catalogue and writes a plain one-colour tile file of the same size to
    // the path the entry names. Both sizes come from the same arguments and so agree.
    void addMap(const QString &id, int width, int height)
    {
        MapInfoExt *entry = m_catalogue.add(id);
        entry->scaleKm = 10;
        entry->scalePx = 400;
        entry->massstab = 250000;
        entry->width = width;
        entry->height = height;
        ASSERT_TRUE(ColourTileContainer::Write(entry->idxFile.toStdString(), width, height,
                                               CPictureContainer::TypeTga32, 4, true,
                                               [](int, int, int) { return QColor(120, 160, 90); }));
    }
    void show(VLViewObject *view, const QString &mapId)
    {
        m_control->changeMapView(view, mapId, true);
        // Polls until the new map has replaced the old one and its scene is ready. The scene is
        // fetched from the view at each poll, not kept. A timeout ends only this helper, not the
        // calling test.
        ASSERT_TRUE(waitFor([view] { return !view->scene()->isNewView() && view->scene()->isInitialize(); }));
    }
    MoveZoomScene *scene() const { return m_control->activeView()->scene(); }
    float zoomOf(MoveZoomScene *s) const { return float(s->getZoomLevel()); }

    // Runs the queued steps of the automatic zoom; the number of steps run.
    int runSteps(QList<int> *delays = nullptr)
    {
        int steps = 0;
        while (!m_zoom->queued.isEmpty()) {
            // Taken off the queue before it runs, because the slot may queue its successor. The
            // loop ends when a step queues nothing more.
            const SteppedZoomWidget::Step step = m_zoom->queued.takeFirst();
            if (delays)
                delays->append(step.ms);
            // The button must stay disabled before each step, so no second click can start another
            // zoom during the animation.
            EXPECT_FALSE(m_zoom->button(0)->isEnabled()) << "step " << steps;
            (m_zoom.get()->*step.slot)();
            ++steps;
        }
        return steps;
    }

    // The services and the catalogue are declared before the widgets. Members are destroyed in
    // reverse order, so these two outlive everything that may use them.
    PanelTestServices m_services;
    TestCatalogue m_catalogue;
    std::unique_ptr<VLSkinManager> m_window;
    std::unique_ptr<VLViewControl> m_control;
    std::unique_ptr<SteppedZoomWidget> m_zoom;
};

TEST(ZoomPanelMapping, SliderValuesAndZoomLevels)
{
    EXPECT_EQ(ZoomWidget::zoomOfValue(100), 2.0f);
    // Value 0 lies a hair below 0.05 in float, so the literal is spelled out and compared exactly.
    EXPECT_EQ(ZoomWidget::zoomOfValue(0), 0.0499999523f);
    EXPECT_LT(ZoomWidget::zoomOfValue(0), 0.05f);
    // One slider value is worth (2.0 - 0.05) / 100 = 0.0195. Level 1.0 gives 0.95 / 0.0195 = 48.7,
    // which is cut to 48, not rounded to 49.
    EXPECT_EQ(ZoomWidget::valueOfZoom(1.0f), 48);
    EXPECT_EQ(ZoomWidget::valueOfZoom(2.0f), 100);
    EXPECT_EQ(ZoomWidget::valueOfZoom(0.0499999523f), 0);
    EXPECT_FLOAT_EQ(ZoomWidget::zoomOfValue(55) - ZoomWidget::zoomOfValue(50), 0.0975f);
}

TEST_F(ZoomPanel, FormAndSlider)
{
    QSlider *slider = m_zoom->slider();
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->singleStep(), 5);
    EXPECT_EQ(slider->focusPolicy(), Qt::WheelFocus);
    EXPECT_EQ(slider->orientation(), Qt::Vertical);
    EXPECT_EQ(m_zoom->height(), 288);
    EXPECT_EQ(m_zoom->objectName(), QStringLiteral("zoomwidget"));
    EXPECT_FALSE(m_zoom->button(0)->isCheckable());
    EXPECT_EQ(m_zoom->button(1), nullptr);
}

TEST_F(ZoomPanel, SliderValuesZoomTheActiveView)
{
    const struct
    {
        int value;
        float zoom;
    } cases[] = {{100, 2.0f}, {0, 0.0499999523f}, {48, ZoomWidget::zoomOfValue(48)}};
    // Setting the slider zooms the scene, whose report comes back to the panel and sets the slider
    // again. The value must survive that round trip.
    for (const auto &c : cases) {
        m_zoom->slider()->setValue(c.value);
        EXPECT_FLOAT_EQ(zoomOf(scene()), c.zoom) << c.value;
        EXPECT_EQ(m_zoom->slider()->value(), c.value) << "the zoom report does not move the slider back";
    }
}

TEST_F(ZoomPanel, StepButtonsMoveByFive)
{
    // The scene's report may put the slider a value lower (the mapping back truncates), so
    // each step is measured from where the slider stands.
    m_zoom->slider()->setValue(50);
    for (const bool plus : {true, false, false}) {
        const int before = m_zoom->slider()->value();
        plus ? m_zoom->slotZoomPlus() : m_zoom->slotZoomMinus();
        // From 50 a plus step leads to 55, which is level 0.05 + 55 x 0.0195 = 1.1225.
        const int after = before + (plus ? 5 : -5);
        EXPECT_FLOAT_EQ(zoomOf(scene()), ZoomWidget::zoomOfValue(after)) << before;
        EXPECT_NEAR(ZoomWidget::zoomOfValue(after) - ZoomWidget::zoomOfValue(before), plus ? 0.0975 : -0.0975, 1e-6);
    }
}

TEST_F(ZoomPanel, ZoomReportsMoveTheSliderOnly)
{
    scene()->moveZoom(0.7f);
    // The spy starts after moveZoom(), so that the preparing move is not counted.
    QSignalSpy moved(scene(), &MoveZoomScene::signalSceneMoved);
    // Set by hand, so that the check at the end shows the report clearing it.
    m_zoom->setZoomedOut(true);
    m_zoom->slotZoomLevel(1.0f);
    EXPECT_EQ(m_zoom->slider()->value(), 48);
    EXPECT_FLOAT_EQ(zoomOf(scene()), 0.7f);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_FALSE(m_zoom->isZoomedOut());
}

TEST_F(ZoomPanel, WhileAPathIsDrawnTheSliderZoomsNothing)
{
    scene()->moveZoom(0.7f);
    m_control->activeView()->paintManager()->setPathPaint(true);
    // The slider itself still moves; only the scene must keep its 0.7.
    m_zoom->slider()->setValue(90);
    EXPECT_EQ(m_zoom->slider()->value(), 90);
    EXPECT_FLOAT_EQ(zoomOf(scene()), 0.7f);
    m_control->activeView()->paintManager()->setPathPaint(false);
}

TEST_F(ZoomPanel, GrooveClickZoomsOnceADragAtEveryMove)
{
    QSignalSpy moved(scene(), &MoveZoomScene::signalSceneMoved);
    // With the slider not held down, one change of value stands for a click in the groove and must
    // give exactly one scene move.
    m_zoom->slider()->setValue(30);
    EXPECT_EQ(moved.count(), 1);

    moved.clear();
    QSlider *slider = m_zoom->slider();
    // While held down, QSlider emits sliderMoved for each new position and, with tracking on,
    // valueChanged as well. Three positions must still give three moves, not six, and the release
    // adds none.
    slider->setSliderDown(true);
    for (int value : {40, 45, 60})
        slider->setSliderPosition(value);
    EXPECT_EQ(moved.count(), 3);
    EXPECT_FLOAT_EQ(zoomOf(scene()), ZoomWidget::zoomOfValue(60));
    slider->setSliderDown(false);
    EXPECT_EQ(moved.count(), 3);
}

// The other view takes over the change of level, not the level itself, and stays put if the result
// would leave the allowed range. From value 50 to 60 the active view gains 0.195, so the other
// goes from 1.0 to 1.195. From 50 to 100 it gains 0.975, and 1.9 + 0.975 is beyond 2.0.
TEST_F(ZoomPanel, SynchronisedOtherViewFollowsInsideItsLimits)
{
    m_control->setOrientation(1);
    m_window->setNormalView(false);
    show(m_control->viewObject2(), kTallMap);
    m_control->setSimilarZoom(true);
    ASSERT_TRUE(m_control->isSimilarView());
    MoveZoomScene *active = scene();
    MoveZoomScene *other = m_control->inactiveView()->scene();

    const struct
    {
        float otherStart;
        int value;
        bool follows;
    } cases[] = {
        {1.0f, 60, true},
        {1.9f, 100, false},  // would pass 2.0
        {0.1f, 0, false},    // would drop to 0.05 or below
    };
    for (const auto &c : cases) {
        active->moveZoom(ZoomWidget::zoomOfValue(50));
        // Brings the slider back to about 50, so that the setValue() below is a real change;
        // QSlider emits nothing for a value it already has.
        m_zoom->slotZoomLevel(zoomOf(active));
        // Set last, so that nothing done to the active view above can shift this start level.
        other->moveZoom(c.otherStart);
        const double before = active->getZoomLevel();
        m_zoom->slider()->setValue(c.value);
        const float expected = c.follows ? float(c.otherStart + (active->getZoomLevel() - before)) : c.otherStart;
        EXPECT_FLOAT_EQ(zoomOf(other), expected) << c.value;
    }
}

TEST_F(ZoomPanel, OverviewZoomOutAndBack)
{
    // A scene 1000 wide and a map 2000 wide give the overview level 1000 / 2000 = 0.5 expected
    // below.
    VLViewControl::setSceneRect(scene(), QSize(1000, 800));
    scene()->moveZoom(1.3f);
    const double saved = scene()->getZoomLevel();

    QList<int> delays;
    m_zoom->slotZoomToScreen();
    EXPECT_FALSE(m_zoom->button(0)->isEnabled());
    // The first step comes without delay and the other 41 after 25 ms each, about one second in
    // all. The way back takes one step more.
    EXPECT_EQ(runSteps(&delays), 42);
    EXPECT_EQ(delays.first(), 0);
    EXPECT_EQ(delays.count(25), 41);
    EXPECT_TRUE(m_zoom->button(0)->isEnabled());
    EXPECT_TRUE(m_zoom->isZoomedOut());
    EXPECT_FLOAT_EQ(zoomOf(scene()), 0.5f);

    // The neutral background switched while zoomed out is undone by the way back.
    scene()->setColoredOverlay(true);
    delays.clear();
    m_zoom->slotZoomToScreen();
    EXPECT_EQ(runSteps(&delays), 43);
    EXPECT_EQ(delays.first(), 0);
    EXPECT_FALSE(scene()->isColoredOverlay());
    EXPECT_EQ(zoomOf(scene()), float(saved));
    EXPECT_FALSE(m_zoom->isZoomedOut());
    EXPECT_TRUE(m_zoom->button(0)->isEnabled());
}

TEST_F(ZoomPanel, OverviewReturnsToTheOldCentre)
{
    // The scene covers its view here, so that the scene's centre is the view's.
    const QRectF rect = scene()->sceneRect();
    scene()->moveZoom(1.3f);
    // This position is off the map's middle (1000, 500), so that a way back that merely centres
    // the map is not taken for a return to the old place.
    scene()->slotLocatorPos(QPointF(600, 300));
    const QPointF centre = scene()->pixelPos(rect.center());
    m_zoom->slotZoomToScreen();
    runSteps();
    m_zoom->slotZoomToScreen();
    runSteps();
    const QPointF back = scene()->pixelPos(rect.center());
    EXPECT_NEAR(back.x(), centre.x(), 1.0);
    EXPECT_NEAR(back.y(), centre.y(), 1.0);
}

TEST_F(ZoomPanel, MapDragBetweenTheClicksZoomsOutAgain)
{
    VLViewControl::setSceneRect(scene(), QSize(1000, 800));
    scene()->moveZoom(1.3f);
    m_zoom->slotZoomToScreen();
    runSteps();
    ASSERT_TRUE(m_zoom->isZoomedOut());
    // Called directly in place of a real drag; the null event is enough here.
    m_zoom->slotMouseMove(nullptr);
    scene()->moveZoom(0.9f);
    m_zoom->slotZoomToScreen();
    // 42 steps is the length of the way out; the way back would take 43 and end at 1.3.
    EXPECT_EQ(runSteps(), 42);
    // The new start level has replaced 1.3. It went through a float, so it is compared with
    // double(0.9f), which differs from 0.9.
    EXPECT_EQ(m_zoom->savedZoom(), double(0.9f));
    EXPECT_FLOAT_EQ(zoomOf(scene()), 0.5f);
}

TEST_F(ZoomPanel, OverviewLevelOfTallMapAndScene)
{
    show(m_control->activeView(), kTallMap);
    VLViewControl::setSceneRect(scene(), QSize(800, 1000));
    scene()->moveZoom(1.3f);
    m_zoom->slotZoomToScreen();
    runSteps();
    // Fitted by the width alone: 800 / 1000.
    EXPECT_FLOAT_EQ(zoomOf(scene()), 0.8f);
}

TEST_F(ZoomPanel, OverviewDoesNothingWithoutSizesOrAtItsLevel)
{
    const struct
    {
        const char *name;
        int width;
        int height;
        QSize sceneSize;
        float zoom;
    } cases[] = {
        {"no map size", -1, -1, QSize(1000, 800), 1.3f},
        {"zero width", 0, 1000, QSize(1000, 800), 1.3f},
        // A null rectangle would let the scene grow to its items: no height instead.
        {"scene without height", 2000, 1000, QSize(1000, 0), 1.3f},
        {"already at the overview", 2000, 1000, QSize(1000, 800), 0.5f},
    };
    for (const auto &c : cases) {
        // Changes the catalogue entry of the map already on show. Each case sets both sizes,
        // because the case before it may have left unusable ones.
        MapInfoExt *entry = m_catalogue.mapInfoExt(kZoomMap);
        entry->width = c.width;
        entry->height = c.height;
        VLViewControl::setSceneRect(scene(), c.sceneSize);
        scene()->moveZoom(c.zoom);
        // The zoom just set, or an earlier case, may have left state or steps behind; both are
        // cleared so that the checks see this click alone.
        m_zoom->reset();
        m_zoom->queued.clear();
        m_zoom->slotZoomToScreen();
        EXPECT_TRUE(m_zoom->queued.isEmpty()) << c.name;
        EXPECT_TRUE(m_zoom->button(0)->isEnabled()) << c.name;
        EXPECT_FALSE(m_zoom->isZoomedOut()) << c.name;
    }
}

} // namespace
