// The move-zoom scene over a real map: which items follow pans and zoom steps, the resize
// rule that keeps drawn items at their map size, exercise targets and their arrows, and
// the deferred rebuild of drawn outlines.
#include "Anchor.h"
#include "Arrow.h"
#include "AnchorPointW.h"
#include "ClickItem.h"
#include "ColourTileContainer.h"
#include "CountingTileReader.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "MoveZoomScene.h"
#include "NotizItem5.h"
#include "PathTextItem.h"
#include "TextContent.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QPainterPathStroker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Tile::CPictureContainer;

namespace {

constexpr int kZoomViewWidth = 400;
constexpr int kZoomViewHeight = 300;
// The point lies off the view's centre at (200, 150), which a programmatic zoom keeps in place, so
// a zoom step moves whatever is tied to the map here.
const QPointF kStart(120, 90);

// Plays a scene that uses pinches itself. The override counts its calls and answers with
// handlesPinch, so a test decides whether the gesture goes on to the map.
class HookScene : public MoveZoomScene
{
public:
    using MoveZoomScene::MoveZoomScene;
    bool pinchTriggeredForItem(QPinchGesture *) override
    {
        ++hookCalls;
        return handlesPinch;
    }
    bool handlesPinch = false;
    int hookCalls = 0;
};

// Each test gets its own exposed view with an OpenGL viewport and a map of 2048 x 1024. pixelPos()
// turns a place on screen into one on the map and screenPos() turns it back; the tests use this
// pair to say where a locked item must stand. Items added to the scene belong to it, so what a
// test does not delete goes with the scene in TearDown().
class MoveZoom : public testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_dir.filePath(QStringLiteral("K_map.idx"));
        ASSERT_TRUE(ColourTileContainer::Write(m_file.toStdString(), 2048, 1024, CPictureContainer::TypeTga32));
        m_view = std::make_unique<QGraphicsView>();
        m_view->setViewport(new QOpenGLWidget);
        m_view->setFrameStyle(QFrame::NoFrame);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view->resize(kZoomViewWidth, kZoomViewHeight);
        m_scene = std::make_unique<HookScene>(QStringLiteral("ViewObject1"), nullptr);
        m_scene->setSceneRect(0, 0, kZoomViewWidth, kZoomViewHeight);
        m_view->setScene(m_scene.get());
        // The reader is put in place before setFileName() names the map to be read.
        m_scene->mapView(0)->container().setPictureContainer(std::make_unique<CountingTileReader>());
        m_scene->setFileName(m_file, false);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        // The OpenGL viewport gets its context when the view is shown, so the wait for the map
        // comes after that. The tests then start from zoom 1.0 with the moved mark cleared.
        ASSERT_TRUE(waitFor([this] { return !m_scene->isNewView(); }));
        m_scene->moveZoom(1.0f);
        m_scene->setMoved(false);
    }
    void TearDown() override
    {
        // The scene goes first, while the view and its OpenGL viewport still exist.
        m_scene.reset();
        m_view.reset();
    }
    // Places the item at the start point and records its map position there.
    void place(QGraphicsItem *item, ItemData *data, bool locked)
    {
        m_scene->addItem(item);
        item->setPos(kStart);
        // The map position is taken from the point the item stands on, so at this moment
        // screenPos() of it gives kStart again. A pan or zoom pulls the two apart until the scene
        // places the item anew.
        data->setPixelCoordinate(m_scene->pixelPos(kStart));
        data->setLocked(locked);
    }
    void wheel(int delta)
    {
        // A delta of 120 is one notch of a usual mouse wheel. sendEvent() handles the event before
        // it returns, so several steps can follow each other without the event loop running.
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setScenePos(QPointF(kZoomViewWidth / 2, kZoomViewHeight / 2));
        event.setDelta(delta);
        QApplication::sendEvent(m_scene.get(), &event);
    }
    void release(Qt::MouseButton button, Qt::MouseButtons held)
    {
        // button is the one let go, held are those still down afterwards; the tests vary both,
        // since together they decide whether the outlines are rebuilt.
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
        event.setScenePos(QPointF(200, 150));
        event.setButton(button);
        event.setButtons(held);
        event.setAccepted(false);
        QApplication::sendEvent(m_scene.get(), &event);
    }

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<QGraphicsView> m_view;
    std::unique_ptr<HookScene> m_scene;
};

// Whether a drawn item's outline was rebuilt for its current content rectangle.
// The hit outline is the stroke drawn around the path, scaled as the content was.
bool OutlineFits(const GraphicsPathItem &item)
{
    // Sizes are compared, not positions. For the 50 x 20 diagonal with a content of 100 x 40 both
    // factors are 2, and the stroke is scaled with them instead of being drawn anew 35 wide. The
    // path needs an extent in both directions, since its width and height are divisors.
    const QRectF path = item.path().boundingRect();
    const QRectF content = item.contentRect();
    QPainterPathStroker stroker;
    stroker.setWidth(35);
    const QRectF expected = QTransform::fromScale(content.width() / path.width(), content.height() / path.height())
                                .map(stroker.createStroke(item.path()).simplified())
                                .boundingRect();
    const QRectF outline = item.outline().boundingRect();
    return qAbs(outline.width() - expected.width()) < 1e-3 && qAbs(outline.height() - expected.height()) < 1e-3;
}

QPainterPath Diagonal()
{
    // The bounds are 50 x 20 like kInitial, so at zoom 1 content and path agree and the factor is
    // 1.
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(50, 20);
    return path;
}

const QRectF kInitial(0, 0, 50, 20);

GraphicsPathItem *Drawn(const QPainterPath &path)
{
    auto *item = new GraphicsPathItem;
    item->setPath(path);
    return item;
}

// The expectations for one kind of item. Following a pan or a zoom step is expected of locked
// items only, while resizing does not depend on the lock.
struct KindRow {
    const char *name;
    std::function<QGraphicsItem *()> make;
    bool followsPan;   // placed on a pan when locked
    bool followsZoom;  // placed on a zoom step when locked
    bool resized;      // content resized on a zoom step
    bool panOnlyWhenVisible;
};

// A drawn item that the map scene sizes with the zoom (a new item keeps its size).
AbstractContent *Content(AbstractContent *item)
{
    item->holddim = false;
    item->setInitialContentRect(kInitial, 1.0f);
    return item;
}

} // namespace

TEST_F(MoveZoom, EachKindFollowsPansAndZoomStepsByItsRule)
{
    // Ten kinds in four states each give 40 runs. Among the kinds that follow the map the place
    // outline is the exception: it follows a pan only while it is visible, and a zoom step not at
    // all.
    const KindRow rows[] = {
        {"anchor point", [] { return new Anchor(-1, QString()); }, true, true, false, false},
        {"path", [] { return Content(Drawn(Diagonal())); }, true, true, true, false},
        {"text box", [] { return Content(new TextContent); }, true, true, true, false},
        {"simple text", [] { return Content(new GraphicsSimpleTextItem); }, true, true, true, false},
        {"label", [] { return Content(new LabelItem(QStringLiteral("l"))); }, true, true, true, false},
        {"note", [] { return Content(new NotizItem5); }, true, true, true, false},
        {"note anchor", [] { return new AnchorPointW; }, true, true, false, false},
        {"place outline", [] { return new PathTextItem(Diagonal()); }, true, false, false, true},
        {"rectangle", [] { return new QGraphicsRectItem(0, 0, 10, 10); }, false, false, false, false},
        {"button", [] { return new ClickItem({{QStringLiteral("id"), 7}}); }, false, false, false, false},
    };
    for (const KindRow &row : rows) {
        for (bool locked : {true, false}) {
            for (bool visible : {true, false}) {
                SCOPED_TRACE(testing::Message() << row.name << (locked ? " locked" : " unlocked")
                                                << (visible ? " visible" : " hidden"));
                m_scene->moveZoom(1.0f);
                QGraphicsItem *item = row.make();
                // A kind without ItemData gives null here. It has no map position, so it is merely
                // set on the screen and must stay there.
                ItemData *data = dynamic_cast<ItemData *>(item);
                if (data) {
                    place(item, data, locked);
                } else {
                    m_scene->addItem(item);
                    item->setPos(kStart);
                }
                item->setVisible(visible);
                const QPointF pixel = data ? data->pixelCoordinate() : QPointF();

                auto *noteAnchor = dynamic_cast<AnchorPointW *>(item);
                // This line is added in every run but tied only to a note anchor; in the others it
                // shows that unrelated lines are left alone. The rectangle below plays the same
                // part for anchor points.
                auto *noteArrow = new QGraphicsLineItem(QLineF(10, 10, kStart.x(), kStart.y()));
                m_scene->addItem(noteArrow);
                if (noteAnchor)
                    noteAnchor->addArrow(noteArrow);
                // An anchor point's drop target follows it at the leader line's offset.
                auto *target = dynamic_cast<Anchor *>(item);
                auto *targetArrow = new QGraphicsRectItem(0, 0, 4, 4);
                m_scene->addItem(targetArrow);
                targetArrow->setPos(kStart - QPointF(30, 15));
                if (target) {
                    auto *line = new Arrow(target, targetArrow, nullptr, m_scene.get());
                    line->setOffset(QPointF(30, 15));
                    target->addArrow(line);
                }

                // Pan by (40, -25).
                m_scene->ViewScene2::move(QPointF(40, -25));
                // This is where the map position stands after the pan. It must differ from kStart,
                // or an item that was placed could not be told from one left alone.
                const QPointF panned = m_scene->screenPos(pixel);
                if (data)
                    ASSERT_NE(panned, kStart);
                m_scene->moveItems();
                const bool placedOnPan = locked && row.followsPan && (visible || !row.panOnlyWhenVisible);
                EXPECT_EQ(item->pos(), placedOnPan ? panned : kStart);
                if (noteAnchor)
                    EXPECT_EQ(noteArrow->line().p2(), item->scenePos());
                else
                    EXPECT_EQ(noteArrow->line().p2(), kStart);
                EXPECT_EQ(targetArrow->pos(), target ? item->pos() - QPointF(30, 15) : kStart - QPointF(30, 15));
                const QPointF afterPan = item->pos();
                const QLineF arrowAfterPan = noteArrow->line();

                // Zoom from 1.0 to 2.0.
                QSignalSpy moved(m_scene.get(), &MoveZoomScene::signalSceneMoved);
                m_scene->move(2.0f);
                EXPECT_EQ(moved.count(), 1);
                const QPointF zoomed = m_scene->screenPos(pixel);
                // An item that does not follow the zoom stays where the pan left it, so a locked,
                // visible place outline keeps its panned place and does not return to kStart.
                EXPECT_EQ(item->pos(), locked && row.followsZoom ? zoomed : afterPan);
                auto *content = dynamic_cast<AbstractContent *>(item);
                // Anchors are left out because their row sets no initial content rectangle. For
                // the resized kinds 50 x 20 at zoom 1 becomes 100 x 40 at zoom 2, even when they
                // are unlocked or hidden.
                if (content && !target)
                    EXPECT_EQ(content->contentRect().size(), row.resized ? QSizeF(100, 40) : QSizeF(50, 20));
                // A note's leader line follows its dot wherever the zoom puts it.
                if (noteAnchor)
                    EXPECT_EQ(noteArrow->line().p2(), item->scenePos());
                else
                    EXPECT_EQ(noteArrow->line(), arrowAfterPan);
                EXPECT_EQ(targetArrow->pos(), target ? item->pos() - QPointF(30, 15) : kStart - QPointF(30, 15));

                // The arrow is deleted before the two items it joins. Deleting an item also takes
                // it out of the scene, so the next run starts without leftovers.
                if (target)
                    delete target->getArrow();
                delete item;
                delete noteArrow;
                delete targetArrow;
            }
        }
    }
}

TEST_F(MoveZoom, DrawnItemsKeepTheirMapSize)
{
    // Created at zoom 0.5: twice as large at zoom 1.0, scaled about the item's origin.
    auto *box = new TextContent;
    box->setText(QStringLiteral("Rhein"));
    m_scene->addItem(box);
    box->setInitialContentRect(QRectF(10, 20, 100, 40), 0.5f);
    m_scene->resizeItem(1.0f, box);
    EXPECT_EQ(box->contentRect(), QRectF(20, 40, 200, 80));

    // Offset-aware kinds created at zoom 0.5 with a 100 x 40 content rectangle (also their
    // bounding rectangle), zoomed to 1.0 unless they hold their size.
    struct OffsetRow {
        const char *name;
        std::function<AbstractContent *()> make;
    };
    const OffsetRow rows[] = {
        {"simple text", [] { return new GraphicsSimpleTextItem; }},
        {"label", [] { return new LabelItem(QStringLiteral("l")); }},
        {"note", [] { return new NotizItem5; }},
    };
    const QTransform rotated = QTransform().rotate(10);
    for (const OffsetRow &row : rows) {
        SCOPED_TRACE(row.name);
        m_scene->moveZoom(1.0f);

        AbstractContent *shifted = row.make();
        m_scene->addItem(shifted);
        shifted->setInitialContentRect(QRectF(0, 0, 100, 40), 0.5f);
        shifted->holddim = false;
        shifted->posOffset = QPointF(0.25, 0.75);
        // After the step: W' = Bw' = 200, H' = Bh' = 80.
        // (+(100 - 0.25 * 200), -(40 - 0.75 * 80)) = (50, 20).
        m_scene->scaleItems();
        EXPECT_EQ(shifted->contentRect().size(), QSizeF(200, 80));
        EXPECT_EQ(shifted->transform(), QTransform::fromTranslate(50, 20));

        // scaleItems() works on the scene's items together and so reaches the first item again,
        // whose values have been checked by now. This one has no offset set, so its transform, a
        // rotation by 10 degrees, must survive the resize.
        AbstractContent *plain = row.make();
        m_scene->addItem(plain);
        plain->setInitialContentRect(QRectF(0, 0, 100, 40), 0.5f);
        plain->holddim = false;
        plain->setTransform(rotated);
        m_scene->scaleItems();
        EXPECT_EQ(plain->contentRect().size(), QSizeF(200, 80));
        EXPECT_EQ(plain->transform(), rotated);

        // Holding the size wins over the offset: neither the rectangle nor the transform changes.
        AbstractContent *held = row.make();
        m_scene->addItem(held);
        held->setInitialContentRect(QRectF(0, 0, 100, 40), 0.5f);
        held->holddim = true;
        held->posOffset = QPointF(0.25, 0.75);
        m_scene->scaleItems();
        EXPECT_EQ(held->contentRect().size(), QSizeF(100, 40));
        EXPECT_TRUE(held->transform().isIdentity());

        delete shifted;
        delete plain;
        delete held;
    }
}

// The size follows the zoom divided by the reference zoom. A reference of 0 would make that
// infinite and -1 would give -200 x -80, so with either the item is left as it is.
TEST_F(MoveZoom, ItemWithoutReferenceZoomIsNotResized)
{
    for (float reference : {0.0f, -1.0f}) {
        SCOPED_TRACE(reference);
        auto *box = new TextContent;
        box->setText(QStringLiteral("x"));
        m_scene->addItem(box);
        box->setInitialContentRect(QRectF(0, 0, 100, 40), reference);
        m_scene->move(2.0f);
        EXPECT_EQ(box->contentRect(), QRectF(0, 0, 100, 40));
        delete box;
    }
}

// Both anchors are locked and stand on the same point, so lock and place cannot explain the
// difference between them. The arrow's far end begins at (0, 0) and must land at the anchor point
// minus the offset, 12 to its right and 8 above it.
TEST_F(MoveZoom, DropTargetStaysAndAnAnchorPointTakesItsTargetAlong)
{
    auto *target = new Anchor(3, QStringLiteral("Berlin"));
    place(target, target, true);
    auto *point = new Anchor(-3, QString());
    place(point, point, true);
    auto *end = new QGraphicsRectItem(0, 0, 4, 4);
    m_scene->addItem(end);
    auto *line = new Arrow(point, end, nullptr, m_scene.get());
    line->setOffset(QPointF(-12, 8));
    point->addArrow(line);

    m_scene->ViewScene2::move(QPointF(40, -25));
    m_scene->checkAnchorItem(target);
    m_scene->checkAnchorItem(point);
    EXPECT_EQ(target->pos(), kStart);
    const QPointF expected = m_scene->screenPos(point->pixelCoordinate());
    EXPECT_NE(expected, kStart);
    EXPECT_EQ(point->pos(), expected);
    EXPECT_EQ(end->pos(), expected - QPointF(-12, 8));
}

TEST_F(MoveZoom, WheelStepsDeferTheOutlineRebuildToOneTimer)
{
    auto *path = Drawn(Diagonal());
    m_scene->addItem(path);
    path->setInitialContentRect(kInitial, 1.0f);
    path->slotItemTransformed(path, PaintItem::TransformScale, 0, QRectF());
    QTimer *timer = m_scene->itemTimer();
    // The timer repeats, so it has to be stopped once the rebuild is done; waiting for timer 0 to
    // become inactive is therefore waiting for the rebuild. The steps share this one timer, so its
    // pointer must not change.
    EXPECT_EQ(timer->interval(), 700);
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_FALSE(m_scene->activeMZTimer(0));

    // No events are processed between the steps, so the timer cannot fire in between.
    QSignalSpy moved(m_scene.get(), &MoveZoomScene::signalSceneMoved);
    for (int step = 0; step < 3; ++step) {
        wheel(120);
        EXPECT_TRUE(m_scene->activeMZTimer(0));
        EXPECT_EQ(m_scene->itemTimer(), timer);
        EXPECT_NEAR(path->contentRect().width(), 50 * m_scene->getZoomLevel(), 1e-3);
        // The content follows each step at once, while the outline still belongs to an earlier
        // size until the timer fires.
        EXPECT_FALSE(OutlineFits(*path));
    }
    EXPECT_EQ(moved.count(), 3);
    ASSERT_TRUE(waitFor([this] { return !m_scene->activeMZTimer(0); }));
    EXPECT_TRUE(OutlineFits(*path));
    EXPECT_FALSE(m_scene->activeMZTimer(1));
}

TEST_F(MoveZoom, EndsOfGesturesRebuildAtOnce)
{
    auto *path = Drawn(Diagonal());
    m_scene->addItem(path);
    path->setInitialContentRect(kInitial, 1.0f);

    struct EndRow {
        const char *name;
        bool zoomMode;
        std::function<void()> end;
        bool rebuilds;
    };
    // With the right button still held the release rebuilds; with the left one held it does so in
    // zoom mode only. When nothing is held after a right release, the rebuild is left to the
    // timer.
    const EndRow rows[] = {
        {"programmatic release", false, [this] { m_scene->released(); }, true},
        {"right button still held", false, [this] { release(Qt::LeftButton, Qt::RightButton); }, true},
        {"left held in zoom mode", true, [this] { release(Qt::RightButton, Qt::LeftButton); }, true},
        {"left held without zoom mode", false, [this] { release(Qt::RightButton, Qt::LeftButton); }, false},
        {"plain right release", false, [this] { release(Qt::RightButton, Qt::NoButton); }, false},
    };
    float zoom = 0.6f;
    for (const EndRow &row : rows) {
        SCOPED_TRACE(row.name);
        // The zooms run 0.8, 1.0, 1.2, 1.4 and 1.6. Each row needs a new one, because a row that
        // rebuilds leaves an outline that fits, and the check before row.end() would then stop the
        // test.
        zoom += 0.2f;
        m_scene->setZoomActive(row.zoomMode);
        m_scene->moveZoom(zoom);
        m_scene->scaleItems();
        // The timer is started by hand and no events run before the checks, so a rebuild seen
        // afterwards comes from row.end() and not from the timer.
        m_scene->startMZTimer(0);
        ASSERT_FALSE(OutlineFits(*path));
        row.end();
        EXPECT_EQ(OutlineFits(*path), row.rebuilds);
        EXPECT_EQ(m_scene->activeMZTimer(0), !row.rebuilds);
        m_scene->stopMZTimer(0);
    }
}

TEST_F(MoveZoom, PinchUsedByADerivedSceneLeavesTheMap)
{
    auto *box = new TextContent;
    box->setText(QStringLiteral("x"));
    m_scene->addItem(box);
    box->setInitialContentRect(QRectF(0, 0, 100, 40), 1.0f);
    // The handled round must come first: moveZoom() changes the zoom without resizing the box, and
    // a pinch used by the derived scene must leave it at 100. In the second round the pinch goes
    // on to the map scene, which sizes the box to the zoom, 100 * 1.25 = 125; the pinch's own
    // factor of 1.1 does not enter that width.
    for (bool handled : {true, false}) {
        SCOPED_TRACE(handled);
        m_scene->handlesPinch = handled;
        m_scene->hookCalls = 0;
        m_scene->moveZoom(handled ? 1.5f : 1.25f);
        QPinchGesture pinch;
        pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
        pinch.setScaleFactor(1.1);
        m_scene->slotGesture(Qt::PinchGesture, &pinch);
        EXPECT_EQ(m_scene->hookCalls, 1);
        EXPECT_EQ(box->contentRect().width(), handled ? 100.0 : 125.0);
    }
    // A null gesture must be dropped before the hook is called, so the count stays at the 1 of the
    // last round.
    m_scene->slotGesture(Qt::PinchGesture, nullptr);
    EXPECT_EQ(m_scene->hookCalls, 1);
}

TEST_F(MoveZoom, ProgrammaticZoomKeepsTheViewCentre)
{
    auto *box = new TextContent;
    box->setText(QStringLiteral("x"));
    m_scene->addItem(box);
    box->setInitialContentRect(QRectF(0, 0, 100, 40), 1.0f);
    const QPointF centre(kZoomViewWidth / 2.0, kZoomViewHeight / 2.0);
    // The map point under the centre is noted before the zoom and read again after it; a shift of
    // up to one map pixel is allowed for rounding.
    const QPointF mapCentre = m_scene->pixelPos(centre);
    QSignalSpy moved(m_scene.get(), &MoveZoomScene::signalSceneMoved);
    m_scene->pressed();
    m_scene->move(0.5f);
    EXPECT_FLOAT_EQ(float(m_scene->getZoomLevel()), 0.5f);
    const QPointF after = m_scene->pixelPos(centre);
    EXPECT_NEAR(after.x(), mapCentre.x(), 1.0);
    EXPECT_NEAR(after.y(), mapCentre.y(), 1.0);
    EXPECT_EQ(box->contentRect().size(), QSizeF(50, 20));
    EXPECT_EQ(moved.count(), 1);
}
