// The twelve handles of a drawing item: where they sit, how their drags resize and rotate
// the item, what a finished drag reports and which cursors they ask for.
#include "BoxItem.h"
#include "CornerItem.h"
#include "RecordingViewCursor.h"
#include "TestServices.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Centred on the item's origin, about which the handles resize and rotate.
const QRectF kCornerRect(-50, -20, 100, 40);

// Each test starts with a selected item of 100 by 40 at the scene's origin. The helpers take
// points in the item's coordinates and send events directly to a handle, without a view.
class CornerItemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        loadKnownColours();
        item = new BoxItem(&scene);
        item->resizeContents(kCornerRect);
        item->setSelected(true);
    }
    // Runs before the members are destroyed, so the item leaves the scene before the scene could
    // delete it as well.
    void TearDown() override { delete item; }

    // Positions 0 to 3 are the corners, 4 to 7 the edges and 8 to 11 the rotation handles.
    CornerItem *handle(int position) const { return item->corners().at(position); }

    // A mouse event on the handle with the pointer at `v` in the item's coordinates.
    void mouse(CornerItem *target, QEvent::Type type, const QPointF &v, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton)
    {
        QGraphicsSceneMouseEvent event(type);
        // A handle is a child of the item, so subtracting its position gives its own coordinates.
        // The position is read anew for each event, since handles move during a resize.
        event.setPos(v - target->pos());
        // Takes in the item's present rotation, so the same `v` gives another scene point once the
        // item has turned.
        event.setScenePos(item->mapToScene(v));
        event.setButton(button);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        event.setModifiers(modifiers);
        scene.sendEvent(target, &event);
    }
    void drag(CornerItem *target, const QList<QPointF> &moves, Qt::KeyboardModifiers modifiers = {})
    {
        // The press carries no modifiers; they come with the moves and the release. Without moves,
        // the release falls on the press point.
        mouse(target, QEvent::GraphicsSceneMousePress, target->pos());
        for (const QPointF &v : moves)
            mouse(target, QEvent::GraphicsSceneMouseMove, v, modifiers);
        mouse(target, QEvent::GraphicsSceneMouseRelease, moves.isEmpty() ? target->pos() : moves.last(), modifiers);
    }

    TestServices services{1.0};
    // Centred on (0, 0), so an unrotated item at the origin has equal item and scene coordinates.
    QGraphicsScene scene{-400, -300, 800, 600};
    BoxItem *item = nullptr;
};

} // namespace

TEST_F(CornerItemTest, HandlesSitAroundTheContentInListOrder)
{
    using C = CornerItem;
    // The last four repeat the corner kinds of the first four, so the kind alone does not identify
    // a handle; isRotationHandle tells the two groups apart.
    const C::Corner kinds[] = {C::TopLeftCorner, C::TopRightCorner, C::BottomLeftCorner, C::BottomRightCorner,
                               C::LeftEdge,      C::BottomEdge,     C::TopEdge,          C::RightEdge,
                               C::TopLeftCorner, C::TopRightCorner, C::BottomLeftCorner, C::BottomRightCorner};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(handle(i)->corner(), kinds[i]) << i;
        EXPECT_EQ(handle(i)->isRotationHandle(), i >= 8) << i;
    }
    // At scale 1 the top left handle sits 4 outside the corner, the bottom right one 5 outside,
    // and the rotation handle 12 inside.
    EXPECT_EQ(handle(0)->pos(), QPointF(-54, -24));
    EXPECT_EQ(handle(3)->pos(), QPointF(55, 25));
    EXPECT_EQ(handle(8)->pos(), QPointF(-38, -8));
    EXPECT_EQ(handle(6)->pos(), QPointF(0, -24)); // top edge: X + W / 2 = -62 + 62
    EXPECT_EQ(handle(0)->boundingRect(), QRectF(-8, -8, 16, 16));
    EXPECT_EQ(item->getCorner(CornerItem::TopEdge), handle(6));

    // The scale is changed before a new item is built, so its handles take their size and place
    // from it.
    services.setScale(2.0);
    BoxItem large(&scene);
    large.resizeContents(kCornerRect);
    EXPECT_EQ(large.corners().at(0)->handleSize(), 16);
    EXPECT_EQ(large.corners().at(0)->pos(), QPointF(-58, -28)); // (-50 - 24 + 16, -20 - 24 + 16)
}

// With the third argument set, the corner positions also become rotation handles and sit where
// position 8 sits on an ordinary item.
TEST_F(CornerItemTest, RotateOnlyItemsKeepTheirEdgeHandlesAtTheOrigin)
{
    BoxItem flag(&scene, false, true);
    flag.resizeContents(kCornerRect);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(flag.corners().at(i)->isRotationHandle()) << i;
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(flag.corners().at(i)->pos(), QPointF(0, 0)) << i;
    EXPECT_EQ(flag.corners().at(0)->pos(), QPointF(-38, -8));
}

// The ratio at the press is 100 to 40, or 2.5. A width of 112 then asks for 44.8, which becomes
// 45. The pointer's y of 10 is nearer the centre than the press was, yet the height still grows
// with the width.
TEST_F(CornerItemTest, CornerDragsKeepThePressRatio)
{
    drag(handle(3), {QPointF(60, 10)});
    EXPECT_EQ(item->contentRect(), QRectF(-56, -22.5, 112, 45));
    EXPECT_EQ(item->getInitialContentRect(), QRectF(-56, -22.5, 112, 45));
    EXPECT_EQ(item->previousContentRect(), kCornerRect);
    EXPECT_EQ(handle(0)->pos(), QPointF(-60, -26.5)); // handles follow the new rectangle
}

// A step that would break a limit is refused as a whole. Hence the drag goes inward in single
// pixels, to come close to the minimum of 10. The far drag would pass 5500 and leaves the
// rectangle as it was, where a pinch would be cut to the maximum.
TEST_F(CornerItemTest, CornerDragsStopAboveTheMinimumAndBelowTheMaximum)
{
    item->resizeContents(QRectF(-20, -20, 40, 40));
    QList<QPointF> inward;
    for (int step = 20; step >= 1; --step)
        inward << QPointF(step, step);
    drag(handle(3), inward);
    const QRectF smallest = item->contentRect();
    EXPECT_GT(smallest.width(), 10);
    EXPECT_LE(smallest.width(), 12);

    drag(handle(3), {QPointF(4000, 4000)});
    EXPECT_EQ(item->contentRect(), smallest);
}

// Twice the pointer's distance from the centre becomes the new length, and the other coordinate is
// ignored: -30 gives a height of 60, 80 a width of 160. The last drag would give 8, below the
// minimum of 10. Each drag starts from the result of the one before.
TEST_F(CornerItemTest, EdgeDragsChangeOneAxisAboutTheCentre)
{
    drag(handle(6), {QPointF(10, -30)}); // top edge
    EXPECT_EQ(item->contentRect(), QRectF(-50, -30, 100, 60));
    drag(handle(7), {QPointF(80, 3)}); // right edge
    EXPECT_EQ(item->contentRect(), QRectF(-80, -30, 160, 60));
    drag(handle(4), {QPointF(-4, 0)}); // left edge at the minimum: no change
    EXPECT_EQ(item->contentRect(), QRectF(-80, -30, 160, 60));
}

// The height takes on the width, 100, about the same centre. A rotation handle ignores the double
// click.
TEST_F(CornerItemTest, DoubleClickOnAResizeHandleMakesTheItemSquare)
{
    mouse(handle(9), QEvent::GraphicsSceneMouseDoubleClick, handle(9)->pos());
    EXPECT_EQ(item->contentRect(), kCornerRect);
    mouse(handle(0), QEvent::GraphicsSceneMouseDoubleClick, handle(0)->pos());
    EXPECT_EQ(item->contentRect(), QRectF(-50, -50, 100, 100));
}

// (-y, x) is (x, y) turned by 90 degrees about the origin at the same distance, here from (39, 9)
// to (-9, 39). Shift alone holds the angle, but Control overrides it. The tolerance covers the
// rounding of the angle calculation.
TEST_F(CornerItemTest, RotationFollowsThePointerAndShiftHoldsIt)
{
    CornerItem *turn = handle(11); // bottom right, at (39, 9)
    const QPointF p = turn->pos();
    drag(turn, {QPointF(-p.y(), p.x())}); // a quarter turn further
    EXPECT_NEAR(item->rotation(), 90, 1e-9);

    item->setRotation(0);
    drag(turn, {QPointF(-p.y(), p.x())}, Qt::ShiftModifier);
    EXPECT_EQ(item->rotation(), 0);
    drag(turn, {QPointF(-p.y(), p.x())}, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_NEAR(item->rotation(), 90, 1e-9);
}

TEST_F(CornerItemTest, ControlMakesAResizeHandleRotateAndAltSnapsToFifteenDegrees)
{
    // A maximum below the item's size keeps the drag from resizing, so only the turn shows.
    item->setMaxSize(50, 50);
    // The nearest multiple of 15 wins, and the halfway value 22.5 goes up to 30.
    const struct
    {
        double start;
        double snapped;
    } cases[] = {{20, 15}, {25, 30}, {22.5, 30}, {-20, -15}, {30, 30}, {44, 45}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        item->setRotation(c.start);
        // The only move goes to the handle's own place, so the pointer adds no turn and the change
        // comes from snapping alone.
        drag(handle(3), {handle(3)->pos()}, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(item->rotation(), c.snapped);
        EXPECT_EQ(item->contentRect(), kCornerRect);
    }
    item->setRotation(0);
    const QPointF p = handle(3)->pos();
    drag(handle(3), {QPointF(-p.y(), p.x())}, Qt::ControlModifier);
    EXPECT_NEAR(item->rotation(), 90, 1e-9);
}

TEST_F(CornerItemTest, AFinishedDragIsReportedOnce)
{
    // The spy stores arguments as QVariant, which needs these types to be registered.
    qRegisterMetaType<AbstractContent *>();
    qRegisterMetaType<PaintItem::TransformType>();
    QSignalSpy reports(item, &AbstractContent::signalItemTransformed);

    drag(handle(3), {});
    EXPECT_EQ(reports.count(), 0);

    // A start angle other than 0 shows that the report carries the angle from before the drag. Two
    // moves still give one report, which comes with the release.
    item->setRotation(10);
    const QPointF p = handle(11)->pos();
    drag(handle(11), {QPointF(p.x(), p.y() + 30), QPointF(p.x(), p.y() + 40)});
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(1).value<PaintItem::TransformType>(), PaintItem::TransformRotate);
    EXPECT_EQ(reports.at(0).at(2).toFloat(), 10.0f);
    EXPECT_EQ(reports.at(0).at(3).toRectF(), kCornerRect);

    drag(handle(3), {QPointF(60, 10)});
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(1).at(1).value<PaintItem::TransformType>(), PaintItem::TransformScale);
    // Resizing leaves the angle alone, so the old one equals the present one; the cast matches the
    // float in the report.
    EXPECT_EQ(reports.at(1).at(2).toFloat(), float(item->rotation()));
    EXPECT_EQ(reports.at(1).at(3).toRectF(), kCornerRect);

    // A right-button press starts no drag, so its release reports nothing.
    mouse(handle(3), QEvent::GraphicsSceneMousePress, handle(3)->pos(), {}, Qt::RightButton);
    mouse(handle(3), QEvent::GraphicsSceneMouseRelease, QPointF(0, 0), {}, Qt::RightButton);
    EXPECT_EQ(reports.count(), 2);
}

TEST_F(CornerItemTest, ResizeHandlesShowTheirSizeCursorAndGiveTheOldOneBack)
{
    RecordingViewCursor cursor;
    // A shape that no handle asks for, so its return after the hover can be recognised.
    cursor.cursor = QCursor(Qt::CrossCursor);
    const struct
    {
        int position;
        Qt::CursorShape shape;
    } cases[] = {{0, Qt::SizeFDiagCursor}, {1, Qt::SizeBDiagCursor}, {2, Qt::SizeBDiagCursor},
                 {3, Qt::SizeFDiagCursor}, {4, Qt::SizeHorCursor},   {5, Qt::SizeVerCursor},
                 {6, Qt::SizeVerCursor},   {7, Qt::SizeHorCursor}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        scene.sendEvent(handle(c.position), &enter);
        EXPECT_EQ(cursor.requests.last(), qMakePair(1, int(c.shape)));
        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        scene.sendEvent(handle(c.position), &leave);
        EXPECT_EQ(cursor.cursor.shape(), Qt::CrossCursor);
    }
    // The requests so far are counted, because a rotation handle must add none when hovered.
    const int before = cursor.requests.size();
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    scene.sendEvent(handle(8), &enter);
    EXPECT_EQ(cursor.requests.size(), before);

    // A drag shows the closed hand and ends with the open one.
    drag(handle(3), {QPointF(60, 10)});
    // Only the last two requests are compared, as the hovers above have filled the list already.
    EXPECT_EQ(cursor.requests.at(cursor.requests.size() - 2), qMakePair(1, int(Qt::ClosedHandCursor)));
    EXPECT_EQ(cursor.requests.last(), qMakePair(1, int(Qt::OpenHandCursor)));
}
