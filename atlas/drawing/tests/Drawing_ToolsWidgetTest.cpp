// The drawing tools: scripted mouse input per tool on a map scene, and the items, labels,
// pens and hand-overs to the controller that come of it.
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "MyGraphicsLineItem.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintArea.h"
#include "PaintItem.h"
#include "TestServices.h"
#include "TextContent.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The controller's side, recorded: added items go into the scene at their place.
class RecordingTools : public PaintItem
{
public:
    using PaintItem::PaintItem;

    // One recorded changePolyline call, with the point list after the change and the one before
    // it.
    struct Polyline
    {
        QString id;
        QVector<QPointF> newPoints;
        QVector<QPointF> oldPoints;
    };

    // Items in the order they were handed over, so index i is the item named "Item<i>" as long as
    // the list is not cleared. The list does not own them; the scene does once they are added to
    // it.
    QList<MyAbstractContent *> added;
    // Counts the setInitialPos calls; the polyline test uses it to see that ending a path places
    // the item once more.
    QList<AbstractContent *> placed;
    QList<Polyline> polylines;

protected:
    void addItem(MyAbstractContent *item, QPointF pos) override
    {
        item->setPos(pos);
        // The size is read before the append, so the first item becomes "Item0". That name comes
        // back as the id in changePolyline.
        item->name = QStringLiteral("Item%1").arg(added.size());
        // An item that already sits in the map scene must not be added to it a second time. The
        // scene takes ownership here, so items outlive a RecordingTools that a test replaces.
        if (mapScene() && item->scene() != mapScene())
            mapScene()->addItem(item);
        added << item;
    }
    void setInitialPos(AbstractContent *item, QPointF pos) override
    {
        item->setPos(pos);
        placed << item;
    }
    void changePolyline(const QString &id, const QVector<QPointF> &newPoints, const QVector<QPointF> &oldPoints,
                        QGraphicsItem *, QGraphicsItem *, const QList<QGraphicsItem *> &) override
    {
        // The graphics items passed along are left out of the record; the tests compare just the
        // id and the two point lists.
        polylines << Polyline{id, newPoints, oldPoints};
    }
};

// Feeds scripted mouse events straight into the tool's handlers, bypassing the scene's own event
// dispatch, so no item under the cursor can take an event first. Tests then read the recorded
// calls and the tool's state.
class DrawingTools : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    DrawingTools()
    {
        view.resize(800, 600);
        view.setScene(&scene);
        scene.setSceneRect(0, 0, 800, 600);
    }

    void mouse(QEvent::Type type, const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The handlers get a hand-built event with a scene position, button and buttons. Other
        // positions, such as the screen position or the last position, stay at their defaults.
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        // Follows Qt's convention: a move reports no button as its cause but has the held one in
        // buttons(), while a release names its button but no longer lists it as held.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        event.setAccepted(false);
        switch (type) {
        case QEvent::GraphicsSceneMousePress:
            tools->mousePress(&event);
            break;
        case QEvent::GraphicsSceneMouseMove:
            tools->mouseMove(&event);
            break;
        case QEvent::GraphicsSceneMouseRelease:
            tools->mouseRelease(&event);
            break;
        // Whatever is not a press, move or release lands here, so a new event type needs its own
        // case.
        default:
            tools->mouseDoubleClick(&event);
            break;
        }
    }
    void press(const QPointF &at) { mouse(QEvent::GraphicsSceneMousePress, at); }
    void move(const QPointF &at) { mouse(QEvent::GraphicsSceneMouseMove, at); }
    void release(const QPointF &at) { mouse(QEvent::GraphicsSceneMouseRelease, at); }
    // Press and release on the same point without a move between them, which is what separates a
    // click from a drag in the line and freehand tests.
    void click(const QPointF &at)
    {
        press(at);
        release(at);
    }
    // A freehand stroke from `from` through `steps` moves of (10, 5).
    void stroke(const QPointF &from, int steps)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            move(from + QPointF(10 * i, 5 * i));
        // The release lies (3, 3) beyond the last move, so a test can tell which of the two
        // positions ended up in the path. Six steps from (100, 100) move last to (160, 130) and
        // release at (163, 133).
        release(from + QPointF(10 * steps + 3, 5 * steps + 3));
    }
    // Gives null both for an index past the end, as value() then returns a null pointer, and for
    // an item of another class. Assert on it before use where that can happen.
    GraphicsPathItem *path(int i) { return dynamic_cast<GraphicsPathItem *>(tools->added.value(i)); }

    // The member order matters: the services come first and the tools last, because the tools are
    // built with the scene's address. Destruction runs the other way round, so the tools go before
    // the scene.
    TestServices services{1.0};
    QGraphicsView view;
    ViewScene2 scene{QStringLiteral("ViewObject1"), nullptr};
    std::unique_ptr<RecordingTools> tools = std::make_unique<RecordingTools>(&scene);
};

TEST_F(DrawingTools, FreehandStrokesBecomeOneItemWhenLongEnough)
{
    for (int mode : {PaintItem::Freehand, PaintItem::FreehandFill}) {
        SCOPED_TRACE(mode);
        // Empties the record alone; the items of the previous mode stay in the scene.
        tools->added.clear();
        tools->setPaintColor(Qt::blue);
        tools->setPaintMode(mode, false);
        // A bare click holds nothing but the start point and must not leave an item.
        click(QPointF(100, 100));
        // The first move's line ends where the stroke starts and adds nothing: a stroke of
        // n moves holds the start and n lines.
        stroke(QPointF(100, 100), 5); // 6 elements
        stroke(QPointF(100, 100), 4); // 5 elements
        // Of the click, the six-element and the five-element stroke just one gives an item, so the
        // limit lies between five and six elements.
        ASSERT_EQ(tools->added.size(), 1);
        GraphicsPathItem *item = path(0);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isFinished());
        EXPECT_EQ(item->pen(), tools->getPen(mode));
        EXPECT_EQ(item->brush(), tools->getBrush(mode));
        EXPECT_TRUE(tools->paintArea()->getPainterPath().isEmpty());
    }
}

TEST_F(DrawingTools, TheStrokeEndsAtTheMousePositionBeforeTheRelease)
{
    // This mode keeps its scratch path after the release, waiting for further strokes, so the path
    // can still be read below. The plain freehand modes have emptied it by then.
    tools->setPaintMode(PaintItem::FreehandText, false);
    stroke(QPointF(100, 100), 6);
    const QPainterPath scratch = tools->paintArea()->getPainterPath();
    EXPECT_EQ(scratch.currentPosition(), QPointF(160, 130));
    EXPECT_TRUE(tools->added.isEmpty());
}

TEST_F(DrawingTools, HandwritingJoinsStrokesUntilThePathTimerFires)
{
    tools->setPaintMode(PaintItem::FreehandText, false);
    EXPECT_EQ(tools->pathTimer()->objectName(), QStringLiteral("TimerPathPaint"));
    EXPECT_EQ(tools->pathTimer()->interval(), 6000);
    stroke(QPointF(100, 100), 6);
    EXPECT_TRUE(tools->pathTimer()->isActive());
    stroke(QPointF(300, 100), 6);
    // The signal is emitted by hand to avoid waiting six seconds. Its parameter is Qt's private
    // signal type, which the empty braces construct.
    emit tools->pathTimer()->timeout({});
    EXPECT_EQ(tools->added.size(), 1);

    stroke(QPointF(100, 300), 6);
    emit tools->pathTimer()->timeout({});
    stroke(QPointF(300, 300), 6);
    // Ending the tool directly must turn the pending stroke into an item too, without the timer:
    // one joined item, one from the second timeout and this one make three.
    tools->beendePaint(PaintItem::FreehandText);
    EXPECT_EQ(tools->added.size(), 3);
}

TEST_F(DrawingTools, TheScratchLayerRepaintsAtMostEvery34Milliseconds)
{
    qint64 now = 0;
    // Replaces real time with a counter that the loop advances, so the number of repaints does not
    // depend on the machine's speed.
    tools->paintArea()->setClock([&now] { return now; });
    tools->setPaintMode(PaintItem::Freehand, false);
    press(QPointF(10, 10));
    for (int i = 1; i <= 10; ++i) {
        now += 10;
        move(QPointF(10 + i, 10));
    }
    // With moves every 10 ms, 40 is the first time at least 34 ms after 0, and 80 the first at
    // least 34 ms after 40. The next would be 120, but the moves stop at 100.
    EXPECT_EQ(tools->paintArea()->repaints(), 2); // at 40 and 80 ms
    EXPECT_EQ(tools->paintArea()->zValue(), 820);
    EXPECT_EQ(tools->paintArea()->type(), QGraphicsItem::UserType + 5);
    EXPECT_FALSE(tools->paintArea()->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable));
}

TEST_F(DrawingTools, AStraightLineNeedsAMove)
{
    tools->setPaintMode(PaintItem::Line, false);
    click(QPointF(100, 100));
    EXPECT_TRUE(tools->added.isEmpty());
    EXPECT_EQ(tools->tmpLine(), nullptr);

    press(QPointF(100, 100));
    move(QPointF(150, 120));
    release(QPointF(200, 140));
    ASSERT_EQ(tools->added.size(), 1);
    GraphicsPathItem *item = path(0);
    EXPECT_TRUE(item->isFinished());
    // The item sits halfway between press and release: (100 + 200) / 2 = 150 and (100 + 140) / 2 =
    // 120.
    EXPECT_EQ(item->pos(), QPointF(150, 120));
    EXPECT_EQ(tools->tmpLine(), nullptr);
}

TEST_F(DrawingTools, APolylineGrowsReleaseByReleaseAndEnds)
{
    tools->setPaintMode(PaintItem::PolyLine, false);
    click(QPointF(100, 100));
    // The first point exists just as a rubber line of length zero; the item itself is created with
    // the second point.
    ASSERT_NE(tools->tmpLine(), nullptr);
    EXPECT_EQ(tools->tmpLine()->line().length(), 0);
    EXPECT_TRUE(tools->added.isEmpty());
    click(QPointF(200, 100));
    EXPECT_EQ(tools->added.size(), 1);
    EXPECT_TRUE(tools->pathTimer()->isActive());
    click(QPointF(200, 200));
    click(QPointF(300, 200));
    EXPECT_EQ(tools->added.size(), 1);
    // Four clicks make one addItem call, for the second point, and two changePolyline calls, for
    // the third and fourth.
    ASSERT_EQ(tools->polylines.size(), 2);
    EXPECT_EQ(tools->polylines.at(1).id, QStringLiteral("Item0"));
    // The record at index 1 belongs to the fourth click, so it goes from three points to four, and
    // the new list must match the tool's own points.
    EXPECT_EQ(tools->polylines.at(1).newPoints.size(), 4);
    EXPECT_EQ(tools->polylines.at(1).oldPoints.size(), 3);
    EXPECT_EQ(tools->polylines.at(1).newPoints, tools->pathPoints());

    const int placedBefore = tools->placed.size();
    mouse(QEvent::GraphicsSceneMouseDoubleClick, QPointF(300, 200));
    EXPECT_TRUE(path(0)->isFinished());
    EXPECT_EQ(tools->placed.size(), placedBefore + 1);
    EXPECT_EQ(tools->currentPathItem(), nullptr);
    EXPECT_EQ(tools->tmpLine(), nullptr);
    EXPECT_FALSE(tools->isPathPaint());

    // The timer ends a path just as well.
    click(QPointF(100, 300));
    click(QPointF(200, 300));
    emit tools->pathTimer()->timeout({});
    EXPECT_TRUE(path(1)->isFinished());
}

TEST_F(DrawingTools, ASelectionOrAnotherToolDropsThePathUnderWay)
{
    tools->setPaintMode(PaintItem::PolyLine, false);
    click(QPointF(100, 100));
    click(QPointF(200, 100));
    auto *other = new QGraphicsRectItem(500, 500, 10, 10);
    other->setFlag(QGraphicsItem::ItemIsSelectable);
    scene.addItem(other);
    other->setSelected(true);
    // With a foreign item selected, a press drops the rubber line and the collected points instead
    // of adding a point. The path item already handed over stays unfinished.
    press(QPointF(300, 100));
    EXPECT_EQ(tools->tmpLine(), nullptr);
    EXPECT_TRUE(tools->pathPoints().isEmpty());
    EXPECT_FALSE(path(0)->isFinished());

    // The selection has to go first, or the next click would again be met by the selected item
    // instead of starting a path.
    other->setSelected(false);
    click(QPointF(100, 100));
    // Setting the mode resets the path under way even when it is the mode already in use.
    tools->setPaintMode(PaintItem::PolyLine, false);
    EXPECT_EQ(tools->tmpLine(), nullptr);
    EXPECT_TRUE(tools->pathPoints().isEmpty());
}

TEST_F(DrawingTools, APolygonClosesNearItsFirstPoint)
{
    // The two presses differ by one unit in x: (4, 5) is about 6.4 away from the first point and
    // closes the polygon, (5, 5) is about 7.1 away and leaves it open.
    for (const auto &row : {std::make_pair(QPointF(4, 5), true), std::make_pair(QPointF(5, 5), false)}) {
        SCOPED_TRACE(row.first.x());
        // Each row needs fresh tools, so that index 0 and the points under way belong to this row.
        tools = std::make_unique<RecordingTools>(&scene);
        tools->setPaintMode(PaintItem::PolygonFill, false);
        click(QPointF(100, 100));
        click(QPointF(200, 100));
        click(QPointF(200, 200));
        // A press without a release, since closing already happens on the press.
        press(QPointF(100, 100) + row.first);
        EXPECT_EQ(tools->tmpLine() == nullptr, row.second);
        if (row.second) {
            EXPECT_TRUE(path(0)->isFinished());
            // Three clicked corners plus the closing press give four points.
            EXPECT_EQ(tools->polylines.last().newPoints.size(), 4);
        }
    }
}

TEST_F(DrawingTools, DistanceLabelsShowTheSegmentsAndTheirTotal)
{
    const QPointF origin = scene.screenPos(QPointF(0, 0));
    const QPointF unit = scene.screenPos(QPointF(1, 0)) - origin;
    ASSERT_GT(unit.x(), 0);
    // Turns map pixels into the scene positions that the mouse events carry, so the lengths below
    // can be chosen in whole map pixels whatever the map's scale.
    const auto at = [&](double x, double y) { return scene.screenPos(QPointF(x, y)); };

    tools->setPaintMode(PaintItem::Distance, false);
    // One map pixel counts as 1000 m, so the segment from x = 10 to x = 13 reads 3.0 km.
    tools->setOnePixelToMeter(1000);
    tools->setOneDecimal(true);
    click(at(10, 10));
    click(at(13, 10));
    ASSERT_NE(tools->segmentLabel(), nullptr);
    EXPECT_EQ(tools->segmentLabel()->text(), QStringLiteral("3.0 km"));
    EXPECT_EQ(tools->segmentLabel()->zValue(), 810);
    EXPECT_EQ(tools->segmentLabel()->pos(), (at(10, 10) + at(13, 10)) / 2);
    // The label's position is its centre, not its top left corner, so it stays centred on the
    // segment's middle whatever the length of its text.
    EXPECT_EQ(tools->segmentLabel()->mapToScene(tools->segmentLabel()->boundingRect().center()),
              tools->segmentLabel()->pos());
    // The pointer is kept across the next clicks on purpose: the total is one item whose text and
    // position are updated, while the segment label changes with each segment.
    GraphicsSimpleTextItem *total = tools->totalLabel();
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->highlight);
    EXPECT_EQ(total->zValue(), 811);
    EXPECT_EQ(path(0)->getChildList().size(), 2);

    click(at(13, 14));
    EXPECT_EQ(tools->segmentLabel()->text(), QStringLiteral("4.0 km"));
    // 3.0 km for the first segment plus 4.0 km from (13, 10) to (13, 14). The total also moves to
    // the newest segment's label, and its higher z value keeps it on top there.
    EXPECT_EQ(total->text(), QStringLiteral("7.0 km"));
    EXPECT_EQ(total->pos(), tools->segmentLabel()->pos());
    // A segment that ends on the same map pixel gets no label and leaves the total.
    click(at(13, 14));
    EXPECT_EQ(tools->segmentLabel(), nullptr);
    EXPECT_EQ(total->text(), QStringLiteral("7.0 km"));
    EXPECT_EQ(path(0)->pen().color(), QColor(Qt::red));
}

TEST_F(DrawingTools, WholeKilometresAddTheRoundedSegments)
{
    const auto at = [&](double x) { return scene.screenPos(QPointF(x, 10)); };
    tools->setPaintMode(PaintItem::Distance, false);
    // Each segment is 1.4 km and shows as 1 km. Summing the rounded values gives 1, 2, 3, where
    // rounding the true sums 2.8 and 4.2 would show 3 and 4.
    tools->setOnePixelToMeter(1400);
    tools->setOneDecimal(false);
    click(at(10));
    QStringList totals;
    for (int i = 1; i <= 3; ++i) {
        click(at(10 + i));
        EXPECT_EQ(tools->segmentLabel()->text(), QStringLiteral("1 km"));
        totals << tools->totalLabel()->text();
    }
    EXPECT_EQ(totals, QStringList({QStringLiteral("1 km"), QStringLiteral("2 km"), QStringLiteral("3 km")}));
}

TEST_F(DrawingTools, PensAndBrushesFollowTheTool)
{
    for (double s : {1.0, 2.0}) {
        TestServices scaled{s};
        // Hides the fixture's tools inside the loop and has no scene, as pens and brushes do not
        // need one. It is built after the scaled services.
        PaintItem tools;
        tools.setLineWidth(3);
        tools.setPaintColor(QColor(10, 20, 30));
        SCOPED_TRACE(s);
        EXPECT_EQ(tools.toolBrush().color(), QColor(10, 20, 30, 128));
        for (int mode : {4, 5})
            EXPECT_EQ(tools.getPen(mode).width(), int(2 * s));
        const QPen distance = tools.getPen(PaintItem::Distance);
        EXPECT_EQ(distance.color(), QColor(Qt::red));
        EXPECT_EQ(distance.width(), int(6 * s));
        EXPECT_EQ(distance.capStyle(), Qt::RoundCap);
        // These modes take just the colour: the pen equals Qt's default one in that colour, so
        // neither the line width of 3 nor the scale changes it.
        for (int mode : {11, 12, 14, 15}) {
            const QPen plain = tools.getPen(mode);
            EXPECT_EQ(plain, QPen(QColor(10, 20, 30)));
            EXPECT_EQ(plain.capStyle(), Qt::SquareCap);
        }
        for (int mode = 0; mode <= 17; ++mode) {
            const bool filled = mode == 4 || mode == 5 || mode == 11 || mode == 12 || mode == 14 || mode == 15;
            EXPECT_EQ(tools.getBrush(mode).style() != Qt::NoBrush, filled) << mode;
        }
        EXPECT_EQ(tools.getPen(PaintItem::Line), tools.toolPen());
    }
    // Here tools is the fixture's member again. A click in these modes adds no item.
    for (int mode : {9, 13, 17}) {
        tools->setPaintMode(mode, false);
        click(QPointF(100, 100));
    }
    EXPECT_TRUE(tools->added.isEmpty());
}

TEST_F(DrawingTools, ShapesAndTheirStackingOrder)
{
    for (double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        TestServices scaled{s};
        tools = std::make_unique<RecordingTools>(&scene);
        const struct {
            int mode;
            QRectF bounds;
        } rows[] = {
            {PaintItem::TriangleFill, QRectF(-50 * s, -75 * s, 100 * s, 75 * s)},
            {PaintItem::RectFill, QRectF(0, 0, 100 * s, 100 * s)},
            {PaintItem::CircleFill, QRectF(0, 0, 100 * s, 100 * s)},
            {PaintItem::QuarterCircleFill, QRectF(0, 0, 50 * s, 50 * s)},
        };
        for (const auto &row : rows) {
            tools->setPaintMode(row.mode, false);
            click(QPointF(300, 300));
            GraphicsPathItem *item = path(tools->added.size() - 1);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isFinished());
            EXPECT_EQ(item->pos(), QPointF(300, 300));
            // Just the size is compared, and it grows with the scale: the triangle measures 100 by
            // 75 at scale 1 and 200 by 150 at scale 2.
            EXPECT_EQ(item->contentRect().size(), row.bounds.size()) << row.mode;
        }
        // Holds in the second pass too, although the first pass's shapes are still in the scene:
        // the stacking value starts anew with each tool object.
        EXPECT_EQ(tools->added.first()->zValue(), 501);
    }
    tools->changeZValue(true);
    // Compared as floats, because 501.1 has no exact binary form.
    EXPECT_FLOAT_EQ(tools->getMaxZ(), 501.1f);
    tools->resetItemsVariables();
    EXPECT_FLOAT_EQ(tools->getMaxZ(), 501.0f);
}

TEST_F(DrawingTools, TheFlagAndStampsStandOnTheirPoint)
{
    tools->setPaintMode(PaintItem::FlagObject, false);
    click(QPointF(200, 200));
    auto *flag = dynamic_cast<LabelItem *>(tools->added.value(0));
    ASSERT_NE(flag, nullptr);
    const QSizeF content = flag->contentRect().size();
    // With the content centred on the item's origin, this shift puts the clicked point 5 to the
    // right of the content's left edge and 115 below its top.
    EXPECT_EQ(flag->transform(), QTransform::fromTranslate(content.width() / 2 - 5, content.height() / 2 - 115));
    EXPECT_TRUE(flag->editable);
    EXPECT_FALSE(flag->showcontrols);

    QPixmap stamp(40, 20);
    stamp.fill(Qt::green);
    tools->setCustomObject(stamp, QPointF(0.25, 0.5));
    tools->setPaintMode(PaintItem::CustomObject, false);
    click(QPointF(300, 300));
    auto *label = dynamic_cast<LabelItem *>(tools->added.value(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->posOffset, QPointF(0.25, 0.5));
    // The picture point a quarter from the left and half from the bottom lies on the press.
    const QSizeF size = label->contentRect().size();
    const QPointF pictureTopLeft = label->mapToScene(QPointF(-size.width() / 2, -size.height() / 2));
    // For the 40 by 20 stamp the anchor is 10 from the left and 20 - 10 = 10 from the top, so the
    // picture's top left corner must land on (290, 290).
    EXPECT_EQ(pictureTopLeft + QPointF(0.25 * 40, 20 - 0.5 * 20), QPointF(300, 300));

    view.show();
    // The shape goes to the middle of the visible view, not to the point passed in. The view is
    // shown first so that its viewport has its laid-out size.
    tools->insertObjectFcn(PaintItem::RectFill, QPointF(0, 0));
    const QPointF centre = view.mapToScene(QPoint((view.viewport()->width() - 1) / 2,
                                                  (view.viewport()->height() - 1) / 2));
    const QPointF placed = tools->added.last()->pos();
    // Two units of play, because the centre is computed in whole viewport pixels.
    EXPECT_LE(qAbs(placed.x() - centre.x()), 2);
    EXPECT_LE(qAbs(placed.y() - centre.y()), 2);
}

TEST_F(DrawingTools, TextsAndNotes)
{
    tools->setTextColor(QColor(200, 0, 0));
    tools->setPaintMode(PaintItem::Text, false);
    click(QPointF(120, 80));
    auto *text = dynamic_cast<TextContent *>(tools->added.value(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->pos(), QPointF(120, 80));
    EXPECT_TRUE(text->isSelected());
    EXPECT_EQ(tools->lastTextItem(), text);
    text->setSelected(false);

    // An arrow under the note's place moves it by (10, 10) steps, and its window alike.
    struct Arrow : QGraphicsLineItem {
        using QGraphicsLineItem::QGraphicsLineItem;
        // A type of its own sets this item apart from a plain line item, whose type would be Qt's
        // built-in one.
        int type() const override { return QGraphicsItem::UserType + 12; }
    };
    auto *first = new Arrow(QLineF(400, 300, 415, 315));
    first->setPen(QPen(Qt::black, 4));
    scene.addItem(first);
    tools->insertNotizFcn(QPointF(400, 300), true);
    auto *note = dynamic_cast<NotizItem5 *>(tools->added.value(1));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->zValue(), 840);
    // The arrow runs from (400, 300) to (415, 315), so (400, 300) and (410, 310) still lie on it
    // and (420, 320) is the first free place.
    EXPECT_EQ(note->pos(), QPointF(420, 320));
    NotizWidget *window = note->notizWidget();
    EXPECT_EQ(window->parentWidget(), &view);
    // The window is centred on the requested point, then shifted by the same 20 as the note and
    // cut to whole pixels.
    EXPECT_EQ(window->pos(), QPoint(int(400 - window->width() / 2.0 + 20), int(300 - window->height() / 2.0 + 20)));

    tools->insertNotizFcn(QPointF(100, 100), false);
    // No arrow lies here, so the note keeps the requested place.
    EXPECT_EQ(tools->added.value(2)->pos(), QPointF(100, 100));
}

TEST_F(DrawingTools, UndoAndRedoOfAPathUnderWay)
{
    // Both items live on the stack and never enter the scene; undo and redo look at whether the
    // item is finished.
    GraphicsPathItem unfinished;
    GraphicsPathItem finished;
    finished.setFinished(true);
    tools->setPaintMode(PaintItem::Line, false);
    // The straight line has no points to take back one by one, so both calls decline. The polyline
    // and distance modes accept them for an unfinished item.
    EXPECT_FALSE(tools->undoLastAction(&unfinished));
    EXPECT_FALSE(tools->redoLastAction(&unfinished));
    for (int mode : {PaintItem::PolyLine, PaintItem::Distance}) {
        tools->setPaintMode(mode, false);
        EXPECT_FALSE(tools->undoLastAction(&finished));
        EXPECT_TRUE(tools->undoLastAction(&unfinished));
        // An undo keeps the path under way alive, so the timer that ends it must be running.
        EXPECT_TRUE(tools->pathTimer()->isActive());
        EXPECT_TRUE(tools->redoLastAction(&unfinished));
    }
    click(QPointF(10, 10));
    click(QPointF(50, 10));
    ASSERT_NE(tools->currentPathItem(), nullptr);
    // Without an item there is nothing to step back to: the call reports false, but it still drops
    // the rubber line and the current path and stops the timer.
    EXPECT_FALSE(tools->undoLastAction(nullptr));
    EXPECT_EQ(tools->tmpLine(), nullptr);
    EXPECT_EQ(tools->currentPathItem(), nullptr);
    EXPECT_FALSE(tools->pathTimer()->isActive());
}

} // namespace
