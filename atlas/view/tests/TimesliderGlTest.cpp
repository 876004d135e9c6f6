// The time slider: track values to (segment, percentage), snapping and animated moves,
// layout codes, the panel's geometry and dragging, scene-file state, and the hand-over of
// the pairs to the map scene's view manager.
#include "ClickItem3.h"
#include "ColourTileContainer.h"
#include "GlTestContext.h"
#include "MainWindowServices.h"
#include "SliderItem.h"
#include "Timeslider.h"
#include "TimesliderItem.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDomDocument>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using Tile::CPictureContainer;

namespace {

using Pair = QPair<int, int>;

// Fixture for the tests that run without GlTestContext. A test builds a slider through slider(),
// drives it by the slots that a click, a drag or a release would reach, and reads the outcome from
// step() and from the (segment, percentage) pairs of signalIndexValueChanged. Segments count from
// 1, and at scale 1 the track is 270 units long, so 135 is its middle.
class TimesliderTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    // A slider on dates 1900, 1950, 2000 (or those given) at scale s, its panel in no scene.
    std::unique_ptr<Timeslider> slider(double s = 1, QList<int> inner = { 1950 }, int first = 1900, int last = 2000)
    {
        // The scale goes into the services before the slider is built, because the slider is not
        // told it in any other way here. All sliders of one test share this services object.
        m_services.setScale(s);
        auto ts = std::make_unique<Timeslider>(nullptr);
        ts->initialize();
        ts->setDateList(first, inner, last);
        return ts;
    }

    // Runs the ticks of the move in progress by calling the tick slots directly; returns
    // how many ran after the first.
    static int finishMove(Timeslider &ts)
    {
        int ticks = 0;
        // Each tick slot arms the single-shot timer again until the move has ended, so an idle
        // timer is the end condition. Stopping the timer before the direct call keeps a timeout
        // from adding a tick of its own, and the limit of 1000 ends the loop should a move not
        // finish. The first tick has already run inside the slot that began the move, so a whole
        // move has one tick more than the result.
        while (ts.moveTimer()->isActive() && ticks < 1000) {
            ts.moveTimer()->stop();
            if (ts.isNextMove())
                ts.slotNextCheck();
            else
                ts.slotPrevCheck();
            ++ticks;
        }
        return ticks;
    }

    static Pair lastPair(const QSignalSpy &spy)
    {
        // (-1, -1) stands for no signal at all. It cannot be mistaken for a real pair, since
        // segments start at 1.
        return spy.isEmpty() ? Pair(-1, -1) : Pair(spy.last().at(0).toInt(), spy.last().at(1).toInt());
    }

    // Outlives the sliders of a test, which are locals of the test body and are gone before the
    // fixture's members.
    MainWindowServices m_services;
};

// The alpha of the panel's picture at a point of the panel.
int AlphaAt(TimesliderItem *item, QPointF at)
{
    // The image starts fully transparent, so the alpha read back is what paint() itself laid down,
    // 255 where something opaque covers the point. Buttons and knob are items of their own and are
    // not drawn by this direct call. One pixel is one panel unit, and the point must lie inside
    // the bounding rectangle.
    QImage image(item->boundingRect().size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    return qAlpha(image.pixel(at.toPoint()));
}

// A view entry of a scene file with its "mapInfo", the slider's state written into it.
QDomElement SavedMapInfo(QDomDocument &doc, const Timeslider &ts)
{
    QDomElement view = doc.createElement(QStringLiteral("view"));
    QDomElement mapInfo = doc.createElement(QStringLiteral("mapInfo"));
    mapInfo.setAttribute(QStringLiteral("mapId"), QStringLiteral("570310_012_01_02"));
    // toXml() writes below an existing "mapInfo" and does nothing without one, so the element is
    // attached before the call. QDom elements are handles to shared nodes, which is why the
    // element returned also shows the child added afterwards.
    view.appendChild(mapInfo);
    ts.toXml(view);
    return mapInfo;
}

} // namespace

// The percentage is relative to the segment, not to the track, and comes as a whole number. With
// the inner date at 135, the value 200 lies 65 into a segment of 135, about 48.1 %, which gives
// (2, 48). At scale 2 the track is 540 long, and 400 lies 130 into a segment of 270, which gives
// the same pair.
TEST_F(TimesliderTest, TrackValuesGiveSegmentAndPercentage)
{
    const struct {
        const char *name;
        double s;
        int first;
        QList<int> inner;
        int last;
        // Where the inner dates and the last date fall on the track, rounded: 1975 lies at 270 *
        // 0.75 = 202.5 and becomes 203. The list is empty when there are no inner dates or when
        // the dates span nothing.
        QList<int> positions;
        QList<QPair<float, Pair>> values;
    } cases[] = {
        { "ThreeDates", 1, 1900, { 1950 }, 2000, { 135, 270 },
          { { 0, { 1, 0 } }, { 100, { 1, 74 } }, { 135, { 1, 100 } }, { 200, { 2, 48 } }, { 270, { 2, 100 } },
            // Beyond the last date no segment is found: the percentage is 0.
            { 280, { 1, 0 } } } },
        { "ThreeDatesAtScale2", 2, 1900, { 1950 }, 2000, { 270, 540 },
          { { 100, { 1, 37 } }, { 270, { 1, 100 } }, { 400, { 2, 48 } } } },
        { "UnevenDates", 1, 1900, { 1950, 1975 }, 2000, { 135, 203, 270 },
          { { 150, { 2, 22 } }, { 220, { 3, 25 } } } },
        { "NoInnerDates", 1, 1900, {}, 2000, {}, { { 0, { 1, 0 } }, { 27, { 1, 10 } }, { 135, { 1, 50 } }, { 270, { 1, 100 } } } },
        { "NoInnerDatesAtScale2", 2, 1900, {}, 2000, {}, { { 135, { 1, 25 } }, { 540, { 1, 100 } } } },
        // The first date equal to the last leaves no track to divide.
        { "FirstEqualsLast", 1, 2000, { 1950 }, 2000, {}, { { 135, { 1, 50 } } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto ts = slider(c.s, c.inner, c.first, c.last);
        EXPECT_EQ(ts->positions(), c.positions);
        EXPECT_EQ(ts->dates(), QList<int>() << c.first << c.inner << c.last);
        QSignalSpy pairs(ts.get(), &Timeslider::signalIndexValueChanged);
        for (const auto &v : c.values) {
            // getIndexChecks() only calculates, while slotSliderMoved() has to send the same pair
            // to the listeners.
            EXPECT_EQ(ts->getIndexChecks(v.first), v.second) << v.first;
            ts->slotSliderMoved(v.first);
            EXPECT_EQ(lastPair(pairs), v.second) << v.first;
        }
    }
    // The tick marks keep the unrounded values.
    auto ts = slider(1, { 1933 });
    // 1933 is 33 of 100 years along, so it lies at 270 * 0.33 = 89.1. The segment border is
    // rounded to 89, but the tick mark stays at 89.1.
    EXPECT_EQ(ts->positions(), QList<int>({ 89, 270 }));
    ASSERT_EQ(ts->item()->tickPositions().size(), 2);
    EXPECT_FLOAT_EQ(ts->item()->tickPositions().first(), 89.1f);
}

// A release less than 15 % into a segment goes back to its start, one beyond 85 % goes on to its
// end, and everything between stays, the two limits included. At14Back releases at 153.9, which is
// 18.9 past the inner date, and ends on 135. That place is reported as the end of segment 1, not
// as the start of segment 2.
TEST_F(TimesliderTest, ReleasedKnobSnapsToTheNearestDate)
{
    const struct {
        const char *name;
        QList<int> inner;
        float release;
        int ticks; // after the first; -1: nothing moves
        float end;
        Pair endPair;
    } cases[] = {
        // Percentages of the second segment, 135 to 270.
        { "At14Back", { 1950 }, 135 + 0.14f * 135, 15, 135, { 1, 100 } },
        { "At86On", { 1950 }, 135 + 0.86f * 135, 15, 270, { 2, 100 } },
        { "At15Stays", { 1950 }, 135 + 0.15f * 135, -1, 135 + 0.15f * 135, { 2, 15 } },
        { "At85Stays", { 1950 }, 135 + 0.85f * 135, -1, 135 + 0.85f * 135, { 2, 85 } },
        // Without inner dates to the ends of the track.
        { "NoInnerAt10ToStart", {}, 27, 15, 0, { 1, 0 } },
        { "NoInnerAt90ToEnd", {}, 243, 15, 270, { 1, 100 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto ts = slider(1, c.inner);
        // Puts the knob to the release point before the spy exists, so that only the pairs of the
        // snap itself are counted.
        ts->setValueAbsolut(c.release);
        QSignalSpy pairs(ts.get(), &Timeslider::signalIndexValueChanged);
        ts->slotSliderReleased(c.release);
        if (c.ticks < 0) {
            EXPECT_FALSE(ts->moveTimer()->isActive());
            EXPECT_TRUE(pairs.isEmpty());
        } else {
            // A snap advances by 0.07 a tick, an arrow move by 0.025. The first tick runs at
            // progress 0, so the 15th stands at 0.98 and the 16th passes 1 and ends the move.
            EXPECT_FLOAT_EQ(ts->progressStep(), 0.07f);
            // 16 ticks of 25 ms: about 0.4 s.
            EXPECT_EQ(finishMove(*ts), c.ticks);
            EXPECT_EQ(pairs.count(), c.ticks + 1);
            // The faster step holds for one snap only. Left in place, it would shorten the next
            // arrow move.
            EXPECT_FLOAT_EQ(ts->progressStep(), 0.025f);
        }
        EXPECT_FLOAT_EQ(ts->step(), c.end);
        if (c.ticks >= 0) {
            EXPECT_EQ(lastPair(pairs), c.endPair);
        }
    }
}

// Codes 1 and 0 are the arrows forward and back, each going to the neighbouring date or end of the
// track. Every tick sends one pair. The resting place is compared without tolerance, because the
// eased steps must leave no remainder that would put the knob just beside the date.
TEST_F(TimesliderTest, ArrowMovesRunFortyTwoTicksAndLandOnTheDate)
{
    auto ts = slider();
    EXPECT_TRUE(ts->moveTimer()->isSingleShot());
    EXPECT_EQ(ts->moveTimer()->interval(), 25);
    QSignalSpy pairs(ts.get(), &Timeslider::signalIndexValueChanged);
    QSignalSpy clicks(ts.get(), &Timeslider::signalClickedItem);
    // The first tick runs inside this call, which is why 1 is added to the ticks that finishMove()
    // counts. The 41 others, 25 ms apart, take a little over a second in real use.
    ts->slotClickedItem(1);
    EXPECT_TRUE(ts->isNextMove());
    EXPECT_EQ(finishMove(*ts) + 1, 42);
    EXPECT_EQ(pairs.count(), 42);
    EXPECT_EQ(ts->step(), 135.0f); // exactly
    EXPECT_EQ(lastPair(pairs), Pair(1, 100));
    // Eased: the first half of the ticks covers most of the way.
    EXPECT_GT(pairs.at(20).at(1).toInt(), 70);

    // Forward again repeats the code: the knob moves, no second click is reported.
    ts->slotClickedItem(1);
    finishMove(*ts);
    EXPECT_EQ(ts->step(), 270.0f);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().at(0).toInt(), 1);

    // At the right end with inner dates forward does nothing at all.
    pairs.clear();
    ts->slotClickedItem(1);
    EXPECT_FALSE(ts->moveTimer()->isActive());
    EXPECT_TRUE(pairs.isEmpty());
    // No move starts, yet the direction now reads as back.
    EXPECT_TRUE(ts->isPrevMove());

    // Back to the inner date, then back to the start.
    ts->slotClickedItem(0);
    finishMove(*ts);
    EXPECT_EQ(ts->step(), 135.0f);
    ts->slotClickedItem(0);
    finishMove(*ts);
    EXPECT_EQ(ts->step(), 0.0f);
    // Five arrow presses, two reports: a code goes out only when it differs from the one before,
    // so 1, 1, 1, 0, 0 is reported as 1 and 0.
    EXPECT_EQ(clicks.count(), 2);

    // Without inner dates forward at the right end is a move to the end (code 3).
    auto plain = slider(1, {});
    plain->setStep(270);
    QSignalSpy plainClicks(plain.get(), &Timeslider::signalClickedItem);
    plain->slotClickedItem(1);
    EXPECT_TRUE(plain->isNextMove());
    EXPECT_EQ(finishMove(*plain) + 1, 42);
    ASSERT_EQ(plainClicks.count(), 1);
    // The code sent out is not the one that came in: the press was 1, the report is 3.
    EXPECT_EQ(plainClicks.first().at(0).toInt(), 3);
}

// Runs on the real timer and event loop instead of finishMove(), because it is about timeouts that
// an interrupted move could leave behind.
TEST_F(TimesliderTest, NewMoveTakesOverTheOneTimer)
{
    auto ts = slider();
    QSignalSpy pairs(ts.get(), &Timeslider::signalIndexValueChanged);
    ts->slotClickedItem(1);
    // One limit of 20 s for both waiting loops, so that a stalled timer fails the test instead of
    // hanging it.
    QDeadlineTimer deadline(20000);
    while (pairs.count() < 6 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_GE(pairs.count(), 6);
    const float from = ts->step();
    ASSERT_GT(from, 0.0f);

    // Back from where the knob is: one chain of ticks, one step of progress per tick.
    pairs.clear();
    ts->slotClickedItem(0);
    EXPECT_TRUE(ts->isPrevMove());
    // The first backward tick has already run at progress 0 and then advanced it by one step. That
    // is why its pair belongs to the place where the knob was caught, with no jump.
    EXPECT_FLOAT_EQ(ts->progress(), 0.025f);
    EXPECT_EQ(Pair(pairs.first().at(0).toInt(), pairs.first().at(1).toInt()), ts->getIndexChecks(from));
    while (ts->moveTimer()->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(pairs.count(), 42);
    EXPECT_EQ(ts->step(), 0.0f);
    // Nothing of the forward move is left to run.
    QTest::qWait(100);
    // 100 ms are four timer intervals, long enough for a leftover chain of ticks to show itself by
    // a 43rd pair.
    EXPECT_EQ(pairs.count(), 42);
}

// Codes 14 and 15 split the view vertically and horizontally, 16 blends. A split switches off the
// knob and both arrows, since there is nothing to blend. Each real change of layout puts the knob
// to 0, sends the pair (1, 0) and reports the click once.
TEST_F(TimesliderTest, LayoutCodesPutTheKnobToTheStart)
{
    ViewScene2 scene(QStringLiteral("ViewObject1"), nullptr);
    m_services.setScale(1);
    Timeslider ts(&scene);
    ts.initialize();
    ts.setDateList(1900, { 1950 }, 2000);
    TimesliderItem *panel = ts.item();
    // Right of the track's start at x 30. The panel's picture is fully opaque at this point only
    // while blending is on.
    const QPointF track(40, 53);
    QSignalSpy clicks(&ts, &Timeslider::signalClickedItem);
    QSignalSpy pairs(&ts, &Timeslider::signalIndexValueChanged);

    const struct {
        int code;
        ClickItem3 *button;
        bool active;
        // A split leaves the scene's view order as it is, while a change to blending turns 2 or 3
        // into 1.
        int viewOrderBefore, viewOrderAfter;
    } cases[] = {
        { 14, panel->splitVerticalButton(), false, 0, 0 },
        { 15, panel->splitHorizontalButton(), false, 2, 2 },
        { 16, panel->blendButton(), true, 2, 1 },
        { 14, panel->splitVerticalButton(), false, 3, 3 },
        { 16, panel->blendButton(), true, 3, 1 },
        { 16, panel->blendButton(), true, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Away from the start, so that a knob put back to 0 can be told from one left alone at
        // 200.
        ts.setStep(200);
        scene.setViewOrder(c.viewOrderBefore);
        clicks.clear();
        pairs.clear();
        // Asked before the signal, which changes lastClick(). The last row presses 16 while 16 is
        // already current and so takes the short branch.
        const bool repeated = ts.lastClick() == c.code;
        emit c.button->signalClicked(c.code);
        EXPECT_EQ(panel->layout(), c.code);
        EXPECT_EQ(ts.viewState(), c.code);
        EXPECT_EQ(panel->isActive(), c.active);
        EXPECT_EQ(panel->knob()->isEnabled(), c.active);
        EXPECT_EQ(panel->prevButton()->isEnabled(), c.active);
        EXPECT_EQ(panel->nextButton()->isEnabled(), c.active);
        EXPECT_EQ(panel->blendButton()->active, c.code == 16);
        EXPECT_EQ(panel->splitHorizontalButton()->active, c.code == 15);
        EXPECT_EQ(panel->splitVerticalButton()->active, c.code == 14);
        EXPECT_EQ(AlphaAt(panel, track) == 255, c.active);
        if (repeated) {
            // The current layout again changes nothing.
            EXPECT_TRUE(clicks.isEmpty());
            EXPECT_EQ(ts.step(), 200.0f);
            continue;
        }
        EXPECT_EQ(ts.step(), 0.0f);
        EXPECT_EQ(lastPair(pairs), Pair(1, 0));
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.first().at(0).toInt(), c.code);
        EXPECT_EQ(scene.viewOrder(), c.viewOrderAfter);
    }
    // Only the split buttons can be switched off; reset returns to blending.
    ts.setEnable(14, false);
    ts.setEnable(15, false);
    ts.setEnable(16, false);
    EXPECT_FALSE(panel->splitVerticalButton()->isEnabled());
    EXPECT_FALSE(panel->splitHorizontalButton()->isEnabled());
    EXPECT_TRUE(panel->blendButton()->isEnabled());
    // The loop leaves the slider in blending, so a split is asked for first to give reset()
    // something to undo.
    emit panel->splitHorizontalButton()->signalClicked(15);
    ts.reset();
    EXPECT_EQ(ts.viewState(), 16);
    EXPECT_TRUE(panel->knob()->isEnabled());
    EXPECT_TRUE(panel->tickPositions().isEmpty());
}

// At scale 1 the panel is 330 by 104 units, with the track from x 30 to x 300. Places and sizes
// grow in proportion to the scale.
TEST_F(TimesliderTest, PanelGeometryFollowsTheScale)
{
    for (double s : { 1.0, 1.5, 2.0 }) {
        SCOPED_TRACE(s);
        auto ts = slider(s);
        TimesliderItem *panel = ts->item();
        EXPECT_EQ(panel->type(), QGraphicsItem::UserType + 27);
        EXPECT_EQ(panel->knob()->type(), QGraphicsItem::UserType + 28);
        EXPECT_EQ(panel->boundingRect(), QRectF(0, 0, 330 * s, 104 * s));
        EXPECT_EQ(panel->zValue(), 900);
        EXPECT_EQ(panel->prevButton()->pos(), QPointF(7 * s, 47 * s));
        EXPECT_EQ(panel->prevButton()->pixmap.height(), int(14 * s));
        const int nextWidth = panel->nextButton()->pixmap.width();
        EXPECT_GT(nextWidth, 0);
        // Placed from the right edge of the panel, so its x depends on the width of its own
        // picture.
        EXPECT_EQ(panel->nextButton()->pos(), QPointF(330 * s - nextWidth - 8 * s, 47 * s));
        EXPECT_EQ(panel->knob()->pos(), QPointF(30 * s, 43 * s));
        // Clearing the lowest bit makes the width even, so that its half is a whole number. A
        // picture 31 wide counts as 30 and is shifted left by 15 and by the scale on top.
        const int knobWidth = panel->knob()->enabledPixmap().width() & ~1;
        EXPECT_EQ(panel->knob()->offset(), QPointF(-knobWidth / 2 - s, -5 * s));
        EXPECT_FALSE(panel->knob()->disabledPixmap().isNull());
        const int border = int(4 * s);
        // The three buttons stand one below the other, each beginning where the bounding rectangle
        // of the one before ends.
        qreal y = 5 * s;
        for (ClickItem3 *button : { panel->blendButton(), panel->splitHorizontalButton(), panel->splitVerticalButton() }) {
            EXPECT_EQ(button->pos(), QPointF(16 * s - border, y));
            EXPECT_FALSE(button->isVisible());
            EXPECT_EQ(button->highlightPixmap.size(), button->pixmap.size());
            y += button->boundingRect().height();
        }
        // The knob stays on the track wherever it is put.
        for (const QPointF &to : { QPointF(-50, 0), QPointF(1000, 300), QPointF(100 * s, -20) }) {
            // The limits apply to setPos() itself and not just to dragging: y is fixed and x is
            // held between the ends, so (1000, 300) at scale 1 gives a step of at most 270.
            panel->knob()->setPos(to);
            EXPECT_EQ(panel->knob()->y(), 43 * s);
            EXPECT_GE(ts->step(), 0.0f);
            EXPECT_LE(ts->step(), float(270 * s));
        }
        // A percentage of the whole track.
        ts->setValue(50);
        // At scale 1.5 one percent is 4.05 units, so 50 gives 202.5.
        EXPECT_FLOAT_EQ(ts->step(), float(270 * s / 100) * 50);
    }
}

TEST_F(TimesliderTest, DraggingTheKnobAndThePanel)
{
    m_services.setScale(1);
    QGraphicsView view;
    // Without frame and scroll bars, and aligned to the top left, a view of 800 by 600 shows a
    // scene of the same size with equal scene and viewport coordinates. The mouse positions below
    // rely on this.
    view.setFrameStyle(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(800, 600);
    auto *scene = new ViewScene2(QStringLiteral("ViewObject1"), &view);
    scene->setSceneRect(0, 0, 800, 600);
    view.setScene(scene);
    Timeslider ts(scene);
    ts.initialize();
    ts.setDateList(1900, { 1950 }, 2000);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    TimesliderItem *panel = ts.item();
    // 345 is the panel's width of 330 plus a margin of 15, and 153 its height of 104 plus 49. The
    // place is therefore (455, 447), measured from the bottom right corner.
    const QPointF home(800 - 345, 600 - 153);
    ASSERT_EQ(panel->pos(), home);

    QWidget *viewport = view.viewport();
    // Qt's convention for mouse events: a move names no button of its own and carries the held
    // ones in buttons, and a release no longer has the released button in buttons.
    const auto mouse = [viewport](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const QPoint p = at.toPoint();
        QMouseEvent e(type, p, viewport->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    const auto drag = [&](QPointF from, QList<QPointF> steps) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (const QPointF &to : steps)
            mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, steps.last(), Qt::NoButton);
    };

    // The knob, dragged far beyond both ends and off the track, stays on it.
    QSignalSpy pairs(&ts, &Timeslider::signalIndexValueChanged);
    // 8 units below the knob's origin, so that the press meets the knob. A press that missed it
    // would go to the panel, which can be dragged too.
    const QPointF knob = panel->mapToScene(panel->knob()->pos()) + QPointF(0, 8);
    drag(knob, { knob + QPointF(60, 40), knob + QPointF(500, -200) });
    EXPECT_EQ(panel->knob()->y(), 43.0);
    EXPECT_EQ(ts.step(), 270.0f);
    EXPECT_EQ(lastPair(pairs), Pair(2, 100));
    const QPointF atEnd = panel->mapToScene(panel->knob()->pos()) + QPointF(0, 8);
    drag(atEnd, { atEnd - QPointF(100, 0), atEnd - QPointF(600, -90) });
    EXPECT_EQ(panel->knob()->y(), 43.0);
    EXPECT_EQ(ts.step(), 0.0f);
    EXPECT_EQ(lastPair(pairs), Pair(1, 0));
    EXPECT_EQ(panel->pos(), home);

    // The panel, dragged by its header: inside the scene it stays; partly out it returns.
    const QPointF header = home + QPointF(200, 12);
    // Ends at (355, 347), where the whole panel is still inside the scene, so it is left there.
    drag(header, { header - QPointF(100, 100) });
    EXPECT_EQ(panel->pos(), home - QPointF(100, 100));
    const QPointF moved = panel->pos() + QPointF(200, 12);
    // Would end at x 655 with the right edge at 985, beyond the scene's 800, so the release sends
    // the panel back to its usual place.
    drag(moved, { moved + QPointF(300, 0) });
    EXPECT_EQ(panel->pos(), home);

    // A new scene rectangle puts the panel to its place there.
    scene->setSceneRect(0, 0, 1000, 700);
    EXPECT_EQ(panel->pos(), QPointF(1000 - 345, 700 - 153));
}

// The second constructor argument names the scene that takes the panel. There the panel has the
// plain look, cannot be dragged, and is placed by whoever calls setPos() on it.
TEST_F(TimesliderTest, ThreeDimensionalViewKeepsThePanelInTheCorner)
{
    m_services.setScale(1);
    QGraphicsScene extra(0, 0, 400, 300);
    Timeslider ts(nullptr, &extra);
    ts.initialize();
    TimesliderItem *panel = ts.item();
    ASSERT_EQ(panel->scene(), &extra);
    EXPECT_FALSE(panel->isFramedLook());
    EXPECT_FALSE(panel->flags() & QGraphicsItem::ItemIsMovable);
    // A place partly outside the scene, which both slots below must leave alone. In a map scene a
    // new rectangle would move the panel.
    panel->setPos(-200, 250);
    ts.slotResetPosition();
    ts.slotSceneRectChanged(QRectF(0, 0, 800, 600));
    EXPECT_EQ(panel->pos(), QPointF(-200, 250));
    // The plain look has no header bar: the top left is the background's colour.
    EXPECT_EQ(AlphaAt(panel, QPointF(5, 5)), 200);
}

// fromXml() only stores what it reads, and setTSInfo() applies it to the slider. getTSInfo() goes
// the other way and takes the current state into the saved values. The file gets a single
// attribute, "step" for blending or "layout" for a split.
TEST_F(TimesliderTest, SceneFileStateRoundTrips)
{
    const struct {
        const char *name;
        int layout;
        float step;
        const char *written; // attribute=value of "variante"
    } cases[] = {
        { "Blend", 16, 135, "step=135" },
        { "BlendAtStart", 16, 0, "step=0" },
        { "SplitVertical", 14, 0, "layout=14" },
        { "SplitHorizontal", 15, 0, "layout=15" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto ts = slider();
        if (c.layout != 16)
            emit(c.layout == 14 ? ts->item()->splitVerticalButton() : ts->item()->splitHorizontalButton())
                ->signalClicked(c.layout);
        else
            ts->setStep(c.step);
        QDomDocument doc;
        const QDomElement mapInfo = SavedMapInfo(doc, *ts);
        const QDomElement variante = mapInfo.firstChildElement(QStringLiteral("variante"));
        ASSERT_FALSE(variante.isNull());
        const QDomNamedNodeMap attributes = variante.attributes();
        ASSERT_EQ(attributes.count(), 1);
        const QDomAttr attribute = attributes.item(0).toAttr();
        EXPECT_EQ(attribute.name() + "=" + attribute.value(), QString(c.written));

        auto restored = slider();
        restored->fromXml(mapInfo);
        EXPECT_EQ(restored->savedLayout(), c.layout);
        // A split is written without a step, so -1 says that none was read. The knob then rests at
        // 0.
        EXPECT_EQ(restored->savedStep(), c.layout == 16 ? c.step : -1.0f);
        QSignalSpy pairs(restored.get(), &Timeslider::signalIndexValueChanged);
        restored->setTSInfo();
        EXPECT_EQ(restored->viewState(), c.layout);
        EXPECT_EQ(restored->item()->knob()->isEnabled(), c.layout == 16);
        EXPECT_EQ(restored->step(), c.step);
        // Restoring has to send the pair as well, or the listeners would go on showing the
        // blending from before.
        EXPECT_EQ(lastPair(pairs), restored->getIndexChecks(c.step));

        ts->getTSInfo();
        EXPECT_EQ(ts->savedLayout(), c.layout);
        // Taken from the live slider, a split has the step 0, not the -1 that results from reading
        // a file without one.
        EXPECT_EQ(ts->savedStep(), c.step);
    }

    // Without "mapInfo" nothing is written; without a map id nothing is read.
    auto ts = slider();
    QDomDocument doc;
    QDomElement bare = doc.createElement(QStringLiteral("view"));
    ts->toXml(bare);
    EXPECT_FALSE(bare.hasChildNodes());
    // The empty map id makes fromXml() pass over the entry, so its layout 14 must not turn up in
    // the saved values or in the view state.
    doc.setContent(QStringLiteral("<mapInfo mapId=\"\"><variante layout=\"14\"/></mapInfo>"));
    ts->fromXml(doc.documentElement());
    EXPECT_EQ(ts->savedLayout(), -1);
    EXPECT_EQ(ts->savedStep(), -1.0f);
    ts->setTSInfo();
    EXPECT_EQ(ts->viewState(), 16);
    EXPECT_EQ(ts->lastClick(), -1);

    // "layout" 16 restores blending without a step.
    doc.setContent(QStringLiteral("<mapInfo mapId=\"m\"><variante layout=\"16\"/></mapInfo>"));
    // Off the start, so that the 0 at the end proves that a missing step puts the knob back.
    ts->setStep(100);
    ts->fromXml(doc.documentElement());
    EXPECT_EQ(ts->savedLayout(), 16);
    EXPECT_EQ(ts->savedStep(), -1.0f);
    ts->setTSInfo();
    EXPECT_EQ(ts->viewState(), 16);
    EXPECT_EQ(ts->step(), 0.0f);
}

// The step is not divided by the scale when it is written. 200 is 37 % of the 540 units at scale 2
// but 74 % of the 270 units at scale 1, and 400 lies beyond the shorter track and is cut to 270.
TEST_F(TimesliderTest, StepsAreStoredInScaledPixels)
{
    // Saved at scale 2, read at scale 1: twice the relative place, up to the track's end.
    const struct {
        float saved;
        float restored;
    } cases[] = { { 100, 100 }, { 200, 200 }, { 400, 270 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saved);
        auto wide = slider(2);
        wide->setStep(c.saved);
        QDomDocument doc;
        // Saved before the second slider is made, because slider(1) changes the scale in the
        // services that both share.
        const QDomElement mapInfo = SavedMapInfo(doc, *wide);
        auto narrow = slider(1);
        narrow->fromXml(mapInfo);
        narrow->setTSInfo();
        EXPECT_EQ(narrow->step(), c.restored);
    }
}

// setToDate() only notes a date and a step, and the knob moves when the scene sends
// signalVariantenView. A step of -1 leaves the choice to the date, and any other step given here
// goes before it. A date that is not in the list moves nothing, and neither does date 0, even with
// a step.
TEST_F(TimesliderTest, GoingToADateWaitsForTheDatedFiles)
{
    const struct {
        const char *name;
        int date;
        float step;
        float knobAfter; // knob starts at 60
    } cases[] = {
        { "FirstDate", 1900, -1, 0 },
        { "InnerDate", 1950, -1, 135 },
        { "LastDate", 2000, -1, 270 },
        { "StepWins", 1950, 50, 50 },
        { "UnknownDate", 1975, -1, 60 },
        { "NoDate", 0, 30, 60 },
    };
    ViewScene2 scene(QStringLiteral("ViewObject1"), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_services.setScale(1);
        // A new slider for each row, gone before the next one, so that a signal of the shared
        // scene reaches just one.
        Timeslider ts(&scene);
        ts.initialize();
        ts.setDateList(1900, { 1950 }, 2000);
        ts.setStep(60);
        ts.setToDate(c.date, c.step);
        // Noted as given, even if the date is 0 or unknown. It is sorted out when the signal
        // arrives.
        EXPECT_EQ(ts.pendingDate(), c.date);
        EXPECT_EQ(ts.step(), 60.0f);
        // The map scene announces that its dated files are shown.
        emit scene.signalVariantenView();
        EXPECT_EQ(ts.step(), c.knobAfter);
        // One signal uses up the request whether the knob moved or not. Otherwise the next signal
        // would pull the knob back to an old date.
        EXPECT_EQ(ts.pendingDate(), -1);
        EXPECT_EQ(ts.pendingStep(), -1.0f);
    }
    // A new date list forgets the pending date.
    m_services.setScale(1);
    Timeslider ts(&scene);
    ts.initialize();
    ts.setToDate(1950, -1);
    ts.setDateList(1900, { 1950 }, 2000);
    emit scene.signalVariantenView();
    // Had the pending 1950 survived, the signal would have moved the knob to 135.
    EXPECT_EQ(ts.step(), 0.0f);
}

// initialize() is left out, so there is no panel, and each call has to return without effect: the
// dates are not kept, no pair is sent, and the getters give their starting values.
TEST_F(TimesliderTest, WithoutPanelNothingHappens)
{
    Timeslider ts(nullptr);
    QSignalSpy pairs(&ts, &Timeslider::signalIndexValueChanged);
    ts.setDateList(1900, { 1950 }, 2000);
    ts.setValueAbsolut(100);
    ts.setStep(100);
    ts.setToDate(1950, -1);
    ts.slotVariantenView();
    ts.slotResetPosition();
    ts.setTSInfo();
    EXPECT_TRUE(ts.dates().isEmpty());
    EXPECT_TRUE(pairs.isEmpty());
    EXPECT_EQ(ts.step(), 0.0f);
    EXPECT_EQ(ts.viewState(), 16);
    EXPECT_FALSE(ts.isVisible());
}

TEST_F(TimesliderTest, LabelsAreMeasuredWithTheLabelFont)
{
    auto ts = slider();
    ts->setLabelText({ "1900", "1950", "2000" });
    // A second list replaces the first, so there are three rectangles afterwards and not six.
    ts->setLabelText({ "1900", "Mitte", "2000" });
    TimesliderItem *panel = ts->item();
    ASSERT_EQ(panel->labelRects().size(), 3);
    EXPECT_GT(panel->labelRects().at(1).width(), 0);
    EXPECT_EQ(panel->labelRects().at(1), QFontMetricsF(panel->labelFont()).boundingRect(QStringLiteral("Mitte")));
    EXPECT_EQ(panel->labelFont().pointSize(), 14);
    EXPECT_EQ(panel->titleFont().pointSize(), 12);
}

// Labels that fit at the label font keep it; labels that would run into each other at
// their places on the track are painted smaller, until a gap parts each from the next.
TEST_F(TimesliderTest, LabelsThatWouldOverlapArePaintedSmaller)
{
    struct Case
    {
        const char *name;
        double scale;
        QList<int> inner;
        int first, last;
        QStringList labels;
        bool keepsFullSize;
    };
    // The seasons are given as days of the year: 80, 172, 266 and 355 are the four dates in the
    // labels. At scale 1 they stand about 90 units apart, the years 135, so the longer texts run
    // into each other at 14 points.
    const Case cases[] = {
        { "years", 1, { 1950 }, 1900, 2000, { "1900", "1950", "2000" }, true },
        { "seasons", 1, { 172, 266 }, 80, 355, { "21. März", "21. Juni", "23. September", "21. Dezember" }, false },
        { "seasons at scale 2", 2, { 172, 266 }, 80, 355,
          { "21. March", "21. June", "23. September", "21. December" }, false },
    };
    for (const Case &c : cases) {
        auto ts = slider(c.scale, c.inner, c.first, c.last);
        ts->setLabelText(c.labels);
        TimesliderItem *panel = ts->item();
        const QFont shown = panel->shownLabelFont(true);
        EXPECT_EQ(shown.pointSize() == 14, c.keepsFullSize) << c.name;
        EXPECT_GE(shown.pointSize(), 7) << c.name;
        // One pair of left and right ends per label, in track order, worked out with the font that
        // is really shown.
        const auto spans = panel->labelSpans(shown, true);
        ASSERT_EQ(spans.size(), c.labels.size()) << c.name;
        for (int i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans.at(i - 1).second + panel->labelGap(), spans.at(i).first) << c.name << " label " << i;
        EXPECT_LE(spans.last().second, 300 * c.scale + 1) << c.name;
        // The label font itself stays the one the labels are measured with.
        EXPECT_EQ(panel->labelFont().pointSize(), 14) << c.name;
    }
}

namespace {

constexpr int kMapSize = 128;

// Gives each file a colour of its own: file 0 is (30, 200, 90), file 3 is (180, 80, 90). The
// components stay within 0 to 255 up to file 4.
QColor SliderFileColour(int file)
{
    return QColor(30 + 50 * file, 200 - 40 * file, 90);
}

// Fixture for a slider that drives a map scene. Its base class is not TimesliderTest, so it sets
// up the resources and the services itself.
class TimesliderScene : public GlTestContext
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }
    MainWindowServices m_services;
};

} // namespace

// Four files for four dates make three segments, and segment n blends files n - 1 and n. A file
// goes to the renderer of its index modulo 3, so files 0 and 3 take turns in renderer 0. The
// earlier file of a segment is opaque, and the later one lies over it at a hundredth of the
// percentage.
TEST_F(TimesliderScene, PairsCrossFadeTheSegmentsFiles)
{
    QTemporaryDir dir;
    QStringList files;
    for (int file = 0; file < 4; ++file) {
        const QString path = dir.filePath(QStringLiteral("K_year%1.idx").arg(file));
        ASSERT_TRUE(ColourTileContainer::Write(path.toStdString(), 512, 256, CPictureContainer::TypeTga32, 4, true,
                                               [file](int, int, int) { return SliderFileColour(file); }));
        files << path;
    }
    ViewScene2 scene(QStringLiteral("ViewObject1"), nullptr);
    scene.setFileNameList(files, true);
    scene.initialize();
    // The scene is handed over here, and no pair is passed on by hand below: setValueAbsolut()
    // alone has to reach the renderers.
    Timeslider ts(&scene);
    ts.initialize();
    ts.setDateList(1900, { 1950, 1975 }, 2000);
    // The percentages below rest on these borders: 220 lies 17 into the 67 units after 203, about
    // 25.4 %, which becomes 0.25.
    ASSERT_EQ(ts.positions(), QList<int>({ 135, 203, 270 }));
    // Identifies a renderer's file by its place in the list. A name that is not in the list gives
    // -1 and fails the comparison.
    const auto fileOf = [&](int renderer) { return files.indexOf(scene.mapView(renderer)->fileName()); };

    // Segment 3 at 25 %: file 2 opaque, file 3 (in renderer 0) over it at 0.25.
    ts.setValueAbsolut(220);
    EXPECT_EQ(fileOf(2), 2);
    EXPECT_EQ(fileOf(0), 3);
    EXPECT_EQ(scene.mapView(2)->blend(), 1.0f);
    EXPECT_EQ(scene.mapView(0)->blend(), 0.25f);
    // Back to segment 1 at 74 %.
    ts.setValueAbsolut(100);
    EXPECT_EQ(fileOf(0), 0);
    EXPECT_EQ(fileOf(1), 1);
    EXPECT_EQ(scene.mapView(0)->blend(), 1.0f);
    EXPECT_EQ(scene.mapView(1)->blend(), 0.74f);
}
