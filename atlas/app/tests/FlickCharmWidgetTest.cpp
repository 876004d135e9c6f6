/*
 * Drives kinetic scrolling with synthetic mouse events and hand-sent timer events, then checks
 * state, speed, scroll offset and the events that still reach the widget. A press is held back; a
 * release without a drag replays it as a click, while a release after a fast drag starts a glide
 * that slows down tick by tick. One group of tests shares a list fixture, the others build their
 * own widgets. Qt timers need a running event loop, so a glide advances only when a test sends a
 * tick.
 */
#include "EventSpy.h"
#include "FlickCharm.h"
#include "MouseEvents.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

using Types = QList<QEvent::Type>;

// A long list under kinetic scrolling, with a spy behind the charm on its viewport.
template <typename Charm>
class FlickFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Per-pixel mode makes scroll bar values equal pixels, so offsets can be compared directly
        // with mouse distances.
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The glide test ends at offset 3146, so the list must be far longer than its 200 pixel
        // view, or the scroll bar would clamp the value.
        for (int i = 0; i < 300; ++i)
            list.addItem(QStringLiteral("Karte %1").arg(i));
        list.resize(200, 200);
        list.show();
        viewport = list.viewport();
        // Qt calls the filter installed last first. The spy goes in before the charm, so it
        // records only what the charm lets through.
        spy = std::make_unique<EventSpy>(viewport);
        charm.activateOn(&list);
    }

    int state() const { return charm.flickData(viewport)->state; }
    QPoint speed() const { return charm.flickData(viewport)->speed; }
    int offset() const { return list.verticalScrollBar()->value(); }

    void tick()
    {
        // A failed assertion here leaves only tick(), not the calling test, so a loop around it
        // needs its own limit.
        ASSERT_NE(charm.tickerId(), 0) << "the ticker must run";
        QTimerEvent event(charm.tickerId());
        QCoreApplication::sendEvent(&charm, &event);
    }

    TestServices services{1.0};
    QListWidget list;
    QWidget *viewport = nullptr;
    std::unique_ptr<EventSpy> spy;
    // Declared after the list and the services, so it is destroyed before them; the signal spies
    // below bind to it and must follow.
    Charm charm;
    QSignalSpy pressed{&charm, &FlickCharm2::signalPress};
    QSignalSpy released{&charm, &FlickCharm2::signalRelease};
};

using FlickCharmTest = FlickFixture<FlickCharm>;
using FlickCharm2Test = FlickFixture<FlickCharm2>;

TEST_F(FlickCharmTest, ClickWithoutMoveSelectsOnce)
{
    QSignalSpy selection(&list, &QListWidget::itemSelectionChanged);
    const QPoint at = list.visualItemRect(list.item(3)).center();
    MouseEvents::press(viewport, at);
    EXPECT_TRUE(spy->types.isEmpty()) << "the press is held back";
    EXPECT_EQ(state(), FlickData::Pressed);
    EXPECT_EQ(pressed.count(), 1);

    MouseEvents::release(viewport, at);
    EXPECT_EQ(state(), FlickData::Idle);
    EXPECT_EQ(released.count(), 1);
    EXPECT_TRUE(list.selectedItems().isEmpty()) << "nothing before the posted events arrive";

    // The held press and the release arrive as posted events. The charm has to let this pair
    // through, or it would capture its own replay.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy->types, (Types{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(state(), FlickData::Idle);
}

TEST_F(FlickCharmTest, SmallMovesAreStillAClick)
{
    const QPoint at(100, 150);
    MouseEvents::press(viewport, at);
    // Offsets of 5 pixels per axis stay a click, while the 10 pixel move in the next test starts a
    // drag.
    for (const QPoint d : {QPoint(5, 0), QPoint(0, -5), QPoint(-5, 5)}) {
        MouseEvents::move(viewport, at + d);
        EXPECT_EQ(state(), FlickData::Pressed);
    }
    EXPECT_TRUE(spy->types.isEmpty()) << "moves while pressed are consumed";
    EXPECT_EQ(charm.tickerId(), 0);
}

TEST_F(FlickCharmTest, DragGlideAndComeToRest)
{
    list.verticalScrollBar()->setValue(1000);
    const QPoint at(100, 150);
    MouseEvents::press(viewport, at);
    MouseEvents::move(viewport, at + QPoint(0, -10));
    EXPECT_EQ(state(), FlickData::Dragging);
    EXPECT_NE(charm.tickerId(), 0);
    EXPECT_EQ(offset(), 1000) << "the move that starts the drag does not scroll";

    MouseEvents::move(viewport, at + QPoint(0, -50));
    EXPECT_EQ(offset(), 1050) << "press offset minus movement";
    // Speed is the pointer's way since the previous tick, or since the drag began: from y 140 to
    // 100 gives -40, then from 100 to 20 gives -80.
    tick();
    EXPECT_EQ(speed(), QPoint(0, -40));
    MouseEvents::move(viewport, at + QPoint(0, -130));
    EXPECT_EQ(offset(), 1130);
    tick();
    EXPECT_EQ(speed(), QPoint(0, -80));
    EXPECT_TRUE(spy->types.isEmpty()) << "the whole drag is consumed";

    MouseEvents::release(viewport, at + QPoint(0, -130));
    EXPECT_EQ(state(), FlickData::Gliding);
    tick();
    EXPECT_EQ(speed(), QPoint(0, -63)) << "clamped to 64, then one less";
    EXPECT_EQ(offset(), 1130 + 63);

    // The first tick moved 63, the next moves 62, and so on down to 0 at tick 64. The sum is 63 *
    // 64 / 2 = 2016, so the offset ends at 3146. The limit of 100 ends the loop if the glide never
    // does.
    int ticks = 1;
    while (state() != FlickData::Idle && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 64);
    EXPECT_EQ(offset(), 1130 + 63 * 64 / 2);
    EXPECT_EQ(released.count(), 0);
    // Idle is reached one tick before the ticker stops, and the release signal comes with that
    // extra tick.
    tick();
    EXPECT_EQ(charm.tickerId(), 0) << "the ticker stops when nothing moves";
    EXPECT_EQ(released.count(), 1);
}

TEST_F(FlickCharmTest, PressWhileGlidingHaltsAndMoveDragsAgain)
{
    list.verticalScrollBar()->setValue(1000);
    const QPoint at(100, 150);
    MouseEvents::press(viewport, at);
    MouseEvents::move(viewport, at + QPoint(0, -10));
    MouseEvents::move(viewport, at + QPoint(0, -40));
    tick();
    MouseEvents::release(viewport, at + QPoint(0, -40));
    tick();
    ASSERT_EQ(state(), FlickData::Gliding);

    const int glidingAt = offset();
    MouseEvents::press(viewport, QPoint(80, 80), Qt::RightButton);
    EXPECT_EQ(state(), FlickData::Halted) << "any press halts a glide";
    EXPECT_EQ(speed(), QPoint());
    MouseEvents::move(viewport, QPoint(80, 70), Qt::RightButton);
    EXPECT_EQ(state(), FlickData::Dragging);
    MouseEvents::move(viewport, QPoint(80, 60), Qt::RightButton);
    // The distance counts from the press at y 80, not from the move that began the drag: 80 - 60 =
    // 20.
    EXPECT_EQ(offset(), glidingAt + 20);
    EXPECT_TRUE(spy->types.isEmpty());
}

TEST_F(FlickCharmTest, ModifiersAndRightPressPassUntouched)
{
    MouseEvents::press(viewport, QPoint(50, 50), Qt::LeftButton, Qt::ShiftModifier);
    MouseEvents::move(viewport, QPoint(50, 90), Qt::LeftButton, Qt::ControlModifier);
    MouseEvents::release(viewport, QPoint(50, 90), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(state(), FlickData::Idle);
    MouseEvents::press(viewport, QPoint(50, 50), Qt::RightButton);
    EXPECT_EQ(state(), FlickData::Idle);
    EXPECT_EQ(spy->types, (Types{QEvent::MouseButtonPress, QEvent::MouseMove,
                                 QEvent::MouseButtonRelease, QEvent::MouseButtonPress}));
    EXPECT_EQ(pressed.count(), 0);
}

TEST_F(FlickCharm2Test, AnyMoveDrags)
{
    MouseEvents::press(viewport, QPoint(100, 100));
    // Three pixels are enough for this charm, while FlickCharm still takes 5 as a click.
    MouseEvents::move(viewport, QPoint(100, 97));
    EXPECT_EQ(state(), FlickData::Dragging);
}

TEST(FlickCharmExtras, PinnedGraphicsItemFollowsTheScrollPosition)
{
    TestServices services(1.5);
    QGraphicsScene scene(0, 0, 400, 3000);
    auto *pinned = scene.addRect(0, 0, 20, 20);
    pinned->setPos(7, 0);
    QGraphicsView view(&scene);
    view.resize(200, 200);
    view.show();
    FlickCharm charm;
    charm.setGraphicsItem(pinned);
    charm.activateOn(&view);

    charm.setScrollOffset(&view, QPoint(0, 100));
    EXPECT_EQ(view.verticalScrollBar()->value(), 100);
    // Only y follows the scrolling: 151 at scroll value 100, then 40 more for the scroll by 40. x
    // keeps its 7.
    EXPECT_EQ(pinned->pos(), QPointF(7, 151));
    charm.scroll(&view, 40);
    EXPECT_EQ(pinned->pos(), QPointF(7, 191));
    charm.reset(&view);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(charm.flickData(view.viewport())->state, FlickData::Idle);
}

TEST(FlickCharmExtras, OnlyScrollAreasTakePart)
{
    TestServices services;
    QTemporaryDir dir;
    const QString logPath = dir.filePath("atlas.log");
    ASSERT_TRUE(services.log().open(logPath));

    QWidget plain;
    EventSpy spy(&plain);
    FlickCharm charm;
    charm.activateOn(&plain);
    EXPECT_EQ(charm.flickData(&plain), nullptr);
    MouseEvents::press(&plain, QPoint(1, 1));
    EXPECT_EQ(spy.types.size(), 1) << "nothing filters the plain widget";
    // The log is closed before it is read. Trimming then drops the last newline, which would give
    // split() an empty third entry.
    services.log().close();

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("[warn] FlickCharm only works on QAbstractScrollArea (and derived classes)"));
    EXPECT_TRUE(lines[1].endsWith("[warn] or QWebView (and derived classes)"));

    QListWidget list;
    charm.activateOn(&list);
    EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(charm.flickData(list.viewport()), nullptr);
    charm.deactivateFrom(&list);
    EXPECT_EQ(charm.flickData(list.viewport()), nullptr);
}

TEST(FlickCharmExtras, DeletedScrollAreaIsForgotten)
{
    TestServices services;
    FlickCharm charm;
    auto *list = new QListWidget;
    // The viewport is deleted along with the list, so its address is taken beforehand and serves
    // only as a lookup key afterwards.
    QWidget *viewport = list->viewport();
    charm.activateOn(list);
    delete list;
    EXPECT_EQ(charm.flickData(viewport), nullptr);
}

} // namespace
