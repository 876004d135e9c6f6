// Mouse and gesture input of the drawing layer on a map scene: the click timing of the
// scene, the filters before the tools, the long press of the text and symbol tools, the
// eraser, the double click, pinches and gestures, and the reports that become undo steps.
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "NotizItem5.h"
#include "PaintItemBasis.h"
#include "RecordingViewCursor.h"
#include "SnapShotItem.h"
#include "TestServices.h"
#include "TextContent.h"
#include "UndoRedoManager.h"
#include "VLScene.h"
#include "VelmoraResources.h"
#include "ViewInfo.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// A point inside the 800 by 600 scene, away from the drawings of the tests that use it, so a click
// here meets the bare map.
const QPointF kEmpty(700, 500);

// Sends mouse events into the scene, which passes them on to the controller as its drawing layer.
// The scene's clock reads the member now, so tests set the length of a click by adding to it.
// Results are read from the controller's items, the selection and the undo stack.
class DrawingInput : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    DrawingInput()
    {
        view.resize(800, 600);
        view.setScene(&scene);
        scene.setSceneRect(0, 0, 800, 600);
        scene.setDrawingLayer(&controller);
        // The lambda reads the member at each call, so a changed value counts at once and no test
        // has to wait.
        scene.setClock([this] { return now; });
        controller.setScene(&scene);
    }
    ~DrawingInput() override
    {
        // Notes take their anchors along before the scene goes.
        controller.deleteAllItems(false);
        // The controller is declared after the scene and is destroyed before it, so the scene must
        // let go of its pointer first.
        scene.setDrawingLayer(nullptr);
    }

    // Sends one mouse event to the scene as the view does; answers whether it ended accepted.
    bool mouse(QEvent::Type type, const QPointF &at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool accepted = false)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setLastScenePos(m_last);
        event.setButtonDownScenePos(button, m_pressAt);
        // A move names no button as its cause but still reports the button as held, while a
        // release reports none held. Moves sent from here are therefore always drags.
        const bool move = type == QEvent::GraphicsSceneMouseMove;
        event.setButton(move ? Qt::NoButton : button);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        event.setModifiers(modifiers);
        // Passing true stands for an event that an item has already taken before the drawing layer
        // sees it.
        event.setAccepted(accepted);
        if (type == QEvent::GraphicsSceneMousePress)
            m_pressAt = at;
        m_last = at;
        // sendEvent delivers before it returns, so the effects can be checked on the next line. An
        // unaccepted move is the one the map may use for panning.
        QApplication::sendEvent(&scene, &event);
        return event.isAccepted();
    }
    bool press(const QPointF &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return mouse(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, modifiers);
    }
    bool move(const QPointF &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return mouse(QEvent::GraphicsSceneMouseMove, at, Qt::LeftButton, modifiers);
    }
    bool release(const QPointF &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return mouse(QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, modifiers);
    }
    void doubleClick(const QPointF &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends the double click and its release, without the first press and release that come
        // before it under a real mouse. Nothing but the double click can cause what the tests see.
        mouse(QEvent::GraphicsSceneMouseDoubleClick, at, Qt::LeftButton, modifiers);
        release(at, modifiers);
    }
    // A press and release on the bare map `ms` milliseconds apart.
    void click(qint64 ms, const QPointF &at = kEmpty)
    {
        press(at);
        // The time passes between press and release, so the scene measures exactly ms.
        now += ms;
        release(at);
    }

    // Drawings made with the tools, then the tool put away.
    GraphicsPathItem *drawLine(const QPointF &from, const QPointF &to)
    {
        // Leaves the tool at NoPaint whatever was set before, so a test has to choose its tool
        // after calling this. The finished line is the last item in the list.
        controller.setPaintMode(PaintItem::Line);
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
        controller.setPaintMode(PaintItem::NoPaint);
        return dynamic_cast<GraphicsPathItem *>(controller.paintItems().last());
    }
    QGraphicsItem *insertSymbol(int mode, const QPointF &at)
    {
        // Calls the insertion directly, without a press, so neither the chosen tool nor the long
        // press plays a part.
        controller.insertObjectFcn(mode, at);
        return controller.paintItems().last();
    }
    TextContent *insertText(const QPointF &at)
    {
        controller.insertTextFcn(at);
        auto *text = dynamic_cast<TextContent *>(controller.paintItems().last());
        // The flag is set after insertion and the selection is cleared, so that each test starts
        // with nothing selected and selects for itself.
        text->undoable = true;
        scene.clearSelection();
        return text;
    }
    // A note whose item covers its window's place on the map.
    NotizItem5 *insertNote(const QPointF &centre)
    {
        controller.insertNotizFcn(centre, false);
        auto *note = dynamic_cast<NotizItem5 *>(controller.paintItems().last());
        // The rectangle lies evenly around the item's origin. With the centre at (600, 150) the
        // note covers x from 540 to 660 and y from 110 to 190, so its centre is a sure hit.
        note->resizeContents(QRectF(-60, -40, 120, 80));
        note->setPos(centre);
        return note;
    }
    QUndoStack *stack() const { return controller.undoRedoManager()->undoStack(); }
    int count() const { return controller.paintItems().size(); }
    // Mapped to the scene, so the point is also right for an item that has been moved or turned.
    QPointF centreOf(const QGraphicsItem *item) const { return item->mapToScene(item->boundingRect().center()); }

    TestServices services{1.0};
    RecordingViewCursor cursor;
    QGraphicsView view;
    VLScene scene{QStringLiteral("ViewObject1"), nullptr};
    // Declared after the scene, so it goes first; the destructor's clean-up relies on both being
    // alive.
    PaintItemBasis controller;
    qint64 now = 1000;

private:
    QPointF m_pressAt;
    QPointF m_last;
};

TEST_F(DrawingInput, AShortClickOnTheMapDeselectsAPathOrSymbol)
{
    QGraphicsItem *path = drawLine(QPointF(100, 100), QPointF(300, 200));
    QGraphicsItem *symbol = insertSymbol(PaintItem::FlagObject, QPointF(500, 150));
    struct Row {
        qint64 ms;
        bool deselected;
    };
    for (QGraphicsItem *item : {path, symbol}) {
        // The limit is 400 ms: 399 still counts as a short click and deselects, while exactly 400
        // does not.
        for (const Row &row : {Row{300, true}, Row{399, true}, Row{400, false}, Row{2000, false}}) {
            SCOPED_TRACE(row.ms);
            // Each row starts with the one item selected, since the row before may have deselected
            // it.
            scene.clearSelection();
            item->setSelected(true);
            click(row.ms);
            EXPECT_EQ(item->isSelected(), !row.deselected);
        }
    }
}

TEST_F(DrawingInput, TheClickTimingLeavesTextsAndAcceptedPressesAlone)
{
    TextContent *text = insertText(QPointF(400, 300));
    text->setSelected(true);
    // At 100 ms a path would be deselected; a text keeps its selection.
    click(100);
    EXPECT_TRUE(text->isSelected());

    QGraphicsItem *path = drawLine(QPointF(100, 100), QPointF(300, 200));
    path->setSelected(true);
    click(1000);
    ASSERT_TRUE(path->isSelected());
    // An item took the next press: the clock still runs from the press before.
    mouse(QEvent::GraphicsSceneMousePress, kEmpty, Qt::LeftButton, Qt::NoModifier, true);
    now += 100;
    release(kEmpty);
    EXPECT_TRUE(path->isSelected());
}

TEST_F(DrawingInput, TextAndSymbolToolsInsertAtOnceOnTheMapAndAfterALongPressOnAnItem)
{
    for (int mode : {int(PaintItem::Text), int(PaintItem::FlagObject), int(PaintItem::TriangleFill),
                     int(PaintItem::RectFill), int(PaintItem::CircleFill), int(PaintItem::QuarterCircleFill)}) {
        SCOPED_TRACE(mode);
        // Each tool starts with an empty drawing and history, so the counts below are the same in
        // each round.
        controller.deleteAllItems(false);
        controller.resetUndoRedo();
        QGraphicsItem *path = drawLine(QPointF(100, 100), QPointF(300, 200));
        // Has to come after drawLine, which puts the tool away.
        controller.setPaintMode(mode);

        // On the bare map the press inserts at once: the path and the new item make two.
        press(QPointF(600, 400));
        release(QPointF(600, 400));
        ASSERT_EQ(count(), 2);
        // A selected item would keep the long press from inserting, so nothing may be selected
        // when the path is pressed.
        scene.clearSelection();

        const QPointF onPath = centreOf(path);
        // On an item the press starts the timer instead of inserting. The release does not stop
        // it.
        press(onPath);
        release(onPath);
        EXPECT_EQ(count(), 2);
        QTimer *timer = controller.longPressTimer();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(timer->isSingleShot());
        EXPECT_EQ(timer->interval(), 500);

        // The press selected the item by the time the timer runs out: nothing is inserted.
        path->setSelected(true);
        // The slot is called directly in place of the timer running out, so the test does not wait
        // 500 ms.
        controller.slotMousePressed();
        EXPECT_EQ(count(), 2);

        scene.clearSelection();
        // With nothing selected the same call inserts the third item at the remembered point of
        // the press, not at the place of the release.
        controller.slotMousePressed();
        ASSERT_EQ(count(), 3);
        QGraphicsItem *inserted = controller.paintItems().last();
        // The text tool makes a TextContent, the flag a LabelItem, and the four filled shapes make
        // path items.
        EXPECT_EQ(inserted->type(), mode == PaintItem::Text       ? GraphicsItemType::TextContent
                                    : mode == PaintItem::FlagObject ? GraphicsItemType::LabelItem
                                                                    : GraphicsItemType::GraphicsPathItem);
        if (mode == PaintItem::Text) {
            EXPECT_EQ(inserted->pos(), onPath);
        }

        // Every press stops a running timer.
        scene.clearSelection();
        press(onPath);
        ASSERT_TRUE(timer->isActive());
        release(onPath);
        // This press is on the bare map and would insert at once; the long press started before it
        // must not insert a second time.
        press(QPointF(650, 450));
        EXPECT_FALSE(timer->isActive());
        release(QPointF(650, 450));
    }
}

TEST_F(DrawingInput, APressThatReachesTheToolDeselectsTheSelectedText)
{
    TextContent *text = insertText(QPointF(400, 300));
    for (int mode : {int(PaintItem::Freehand), int(PaintItem::Line), int(PaintItem::PolyLine)}) {
        SCOPED_TRACE(mode);
        controller.setPaintMode(mode);
        // Selected again in each round, because the press of the round before has deselected it.
        text->setSelected(true);
        press(kEmpty);
        EXPECT_FALSE(text->isSelected());
        release(kEmpty);
        // Ends what the press began, so a path under way does not reach into the next tool.
        controller.beendePaint(mode);
    }
}

TEST_F(DrawingInput, FiltersKeepInputFromTheTools)
{
    GraphicsPathItem *path = drawLine(QPointF(100, 100), QPointF(300, 200));
    const int before = count();
    const QPointF pan = scene.getTranslateLevel();

    // While a gesture runs.
    controller.setPaintMode(PaintItem::Line);
    // A gesture needs a selected drawing to start. The answer false means the drawing layer has
    // taken it.
    path->setSelected(true);
    ASSERT_FALSE(controller.handleGesture(0, 0, 0.f, QPoint()));
    ASSERT_TRUE(controller.isGestureActive());
    // With the selection gone, the running gesture is what holds the tools back below.
    scene.clearSelection();
    press(QPointF(400, 400));
    EXPECT_FALSE(move(QPointF(500, 500)));
    release(QPointF(500, 500));
    doubleClick(QPointF(500, 500));
    EXPECT_EQ(count(), before);
    // The path is selected again so that the end of the gesture meets the drawing it started with.
    path->setSelected(true);
    controller.handleGesture(0, 2, 0.f, QPoint());
    EXPECT_FALSE(controller.isGestureActive());
    scene.clearSelection();

    // No tool: the map pans.
    controller.setPaintMode(PaintItem::NoPaint);
    press(QPointF(400, 400));
    EXPECT_FALSE(move(QPointF(500, 500)));
    release(QPointF(500, 500));
    EXPECT_EQ(count(), before);

    // Shift: the tools see nothing, the map still does not pan.
    controller.setPaintMode(PaintItem::Line);
    press(QPointF(400, 400), Qt::ShiftModifier);
    // Accepted, although no tool draws: this is what keeps the map from panning, as the unchanged
    // translate level shows.
    EXPECT_TRUE(move(QPointF(500, 500), Qt::ShiftModifier));
    release(QPointF(500, 500), Qt::ShiftModifier);
    EXPECT_EQ(count(), before);
    EXPECT_EQ(scene.getTranslateLevel(), pan);

    // Events already taken by an item are left alone.
    mouse(QEvent::GraphicsSceneMousePress, QPointF(400, 400), Qt::LeftButton, Qt::NoModifier, true);
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(500, 500), Qt::LeftButton, Qt::NoModifier, true);
    EXPECT_EQ(count(), before);

    // The answers of the press itself.
    auto answer = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool accepted) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setScenePos(kEmpty);
        event.setButton(button);
        event.setButtons(button);
        event.setModifiers(modifiers);
        event.setAccepted(accepted);
        return controller.mousePress(&event);
    };
    // With a tool chosen, Shift and the right button are both held back by the layer. A press
    // already taken, or one made without a tool, is not.
    EXPECT_TRUE(answer(Qt::LeftButton, Qt::ShiftModifier, false));
    EXPECT_TRUE(answer(Qt::RightButton, Qt::NoModifier, false));
    EXPECT_FALSE(answer(Qt::LeftButton, Qt::NoModifier, true));
    controller.setPaintMode(PaintItem::NoPaint);
    EXPECT_FALSE(answer(Qt::RightButton, Qt::NoModifier, false));

    // A tool draws again once the filters are past.
    controller.setPaintMode(PaintItem::Line);
    // The same press, move and release that drew nothing above now draws a line, so the filters
    // were the cause and not the points chosen.
    press(QPointF(400, 400));
    move(QPointF(500, 500));
    release(QPointF(500, 500));
    EXPECT_EQ(count(), before + 1);
}

TEST_F(DrawingInput, TheEraserDeletesDrawingsUnderThePointerAsUndoableSteps)
{
    GraphicsPathItem *path = drawLine(QPointF(100, 100), QPointF(300, 100));
    NotizItem5 *note = insertNote(QPointF(600, 150));
    TextContent *text = insertText(QPointF(200, 400));
    QGraphicsItem *symbol = insertSymbol(PaintItem::RectFill, QPointF(500, 400));
    auto *label = new GraphicsSimpleTextItem;
    label->setText(QStringLiteral("12.0 km"));
    label->setPos(100, 500);
    // In the scene but not among the controller's items, like the plain rectangle below. The
    // eraser has to leave both alone.
    scene.addItem(label);
    auto *other = new QGraphicsRectItem(0, 0, 40, 40);
    other->setPos(300, 500);
    scene.addItem(other);
    const int steps = stack()->count();
    const QPointF pan = scene.getTranslateLevel();

    controller.setPaintMode(PaintItemBasis::EraserMode);
    // Starts on the bare map, so the drawings are deleted by the moves that follow.
    press(QPointF(20, 20));
    for (const QPointF &at : {QPointF(200, 100), centreOf(note)})
        EXPECT_TRUE(move(at));
    // Two of four drawings are gone and two steps have been added: each deletion can be undone by
    // itself.
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(stack()->count(), steps + 2);
    // The moves over the label and the rectangle are accepted too, so erasing does not pan the map
    // even where there is nothing to delete.
    for (const QPointF &at : {centreOf(text), centreOf(symbol), centreOf(label), centreOf(other)})
        EXPECT_TRUE(move(at));
    release(QPointF(320, 520));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(label->scene(), &scene);
    EXPECT_EQ(other->scene(), &scene);
    EXPECT_EQ(scene.getTranslateLevel(), pan);

    controller.setPaintMode(PaintItem::NoPaint);
    // Steps are undone from the last to the first: the first two bring back the symbol and the
    // text, the next two the note and the path.
    controller.undo();
    controller.undo();
    EXPECT_EQ(count(), 2);
    controller.undo();
    controller.undo();
    ASSERT_EQ(count(), 4);
    // The same objects return to the scene. Deleting must therefore keep the item alive for its
    // step; these pointers depend on it.
    EXPECT_EQ(path->scene(), &scene);
    EXPECT_EQ(note->scene(), &scene);
}

TEST_F(DrawingInput, ADoubleClickSelectsADrawingOrEndsAPath)
{
    NotizItem5 *note = insertNote(QPointF(600, 150));
    GraphicsPathItem *path = drawLine(QPointF(100, 100), QPointF(300, 100));
    scene.clearSelection();

    doubleClick(centreOf(note));
    EXPECT_TRUE(note->isSelected());
    scene.clearSelection();

    controller.setPaintMode(PaintItem::RectFill);
    // With a drawing tool chosen, Shift lets the double click select the path instead of going to
    // the tool.
    doubleClick(QPointF(200, 100), Qt::ShiftModifier);
    EXPECT_TRUE(path->isSelected());
    scene.clearSelection();

    // In the polyline tool the double click ends the polyline; a path under way also keeps
    // Shift from selecting.
    controller.setPaintMode(PaintItem::PolyLine);
    const int before = count();
    // Clicks set the corners, and the polyline stays under way after the last release.
    for (const QPointF &at : {QPointF(400, 300), QPointF(500, 300)}) {
        press(at);
        release(at);
    }
    ASSERT_TRUE(controller.isPathPaint());
    // The same double click selected the path above. With a polyline under way it ends that one
    // and leaves the path unselected.
    doubleClick(QPointF(200, 100), Qt::ShiftModifier);
    EXPECT_FALSE(path->isSelected());
    EXPECT_FALSE(controller.isPathPaint());
    ASSERT_EQ(count(), before + 1);
    auto *polyline = dynamic_cast<GraphicsPathItem *>(controller.paintItems().last());
    ASSERT_NE(polyline, nullptr);
    EXPECT_TRUE(polyline->isFinished());
}

TEST_F(DrawingInput, APinchResizesTheSelectedDrawingAsOneStep)
{
    scene.viewInfo()->scale = 0.5;
    GraphicsPathItem *path = drawLine(QPointF(100, 100), QPointF(300, 200));
    TextContent *text = insertText(QPointF(400, 400));
    const auto changes = QPinchGesture::ChangeFlags(QPinchGesture::ScaleFactorChanged);
    // The weights in the expected scale are 0.7 and 0.3 in float precision. This check shows that
    // the long decimal is exactly 0.7f widened to double.
    EXPECT_EQ(0.699999988079071, double(0.7f));

    for (AbstractContent *item : {static_cast<AbstractContent *>(path), static_cast<AbstractContent *>(text)}) {
        SCOPED_TRACE(item->name.toStdString());
        scene.clearSelection();
        item->setSelected(true);
        const QRectF start = item->contentRect();
        // The index is compared, not the count: an undone step stays on the stack until the next
        // one replaces it, so the count does not fall after undo.
        const int steps = stack()->index();

        EXPECT_TRUE(controller.pinchStep(Qt::GestureStarted, changes, 1.0, 1.0));
        EXPECT_TRUE(controller.isGestureActive());
        // Unchanged at the end: no step.
        EXPECT_TRUE(controller.pinchStep(Qt::GestureFinished, {}, 1.0, 1.0));
        EXPECT_FALSE(controller.isGestureActive());
        EXPECT_EQ(stack()->index(), steps);

        EXPECT_TRUE(controller.pinchStep(Qt::GestureStarted, changes, 1.0, 1.0));
        // A value far from the scene's scale of 0.5, so the check below can tell that the update
        // has set it.
        item->scaleFactor = 3;
        EXPECT_TRUE(controller.pinchStep(Qt::GestureUpdated, changes, 1.5, 1.2));
        // The fourth argument weighs 0.7 and the third 0.3: 1.2 * 0.7 + 1.5 * 0.3 = 0.84 + 0.45 =
        // 1.29.
        EXPECT_DOUBLE_EQ(controller.pinchScale(), 1.2 * 0.699999988079071 + 1.5 * 0.30000001192092896);
        EXPECT_FLOAT_EQ(item->scaleFactor, 0.5f);
        EXPECT_GT(item->contentRect().width(), start.width());
        EXPECT_TRUE(controller.pinchStep(Qt::GestureFinished, {}, 1.0, 1.0));
        EXPECT_FALSE(controller.isGestureActive());
        // One gesture makes one step, added when it finishes, and undoing it restores the
        // rectangle from before the start.
        ASSERT_EQ(stack()->index(), steps + 1);
        controller.undo();
        EXPECT_EQ(item->contentRect(), start);
    }
}

TEST_F(DrawingInput, APinchWithoutAFittingSelectionChangesNothing)
{
    QGraphicsItem *symbol = insertSymbol(PaintItem::FlagObject, QPointF(500, 150));
    auto *locked = dynamic_cast<AbstractContent *>(symbol);
    ASSERT_NE(locked, nullptr);
    const auto changes = QPinchGesture::ChangeFlags(QPinchGesture::ScaleFactorChanged);
    const int steps = stack()->count();

    // Three starts are refused in turn: with nothing selected, with a card selected, and with a
    // locked symbol selected. None of them may leave the gesture active, or the tools would stay
    // blocked.
    EXPECT_FALSE(controller.pinchStep(Qt::GestureStarted, changes, 1.5, 1.0));
    controller.showSnapShot(QPointF(100, 100), QImage(40, 30, QImage::Format_RGB32));
    ASSERT_EQ(controller.snapShotItems().size(), 1);
    controller.snapShotItems().first()->setSelected(true);
    EXPECT_FALSE(controller.pinchStep(Qt::GestureStarted, changes, 1.5, 1.0));
    scene.clearSelection();
    locked->setLocked(true);
    symbol->setSelected(true);
    EXPECT_FALSE(controller.pinchStep(Qt::GestureStarted, changes, 1.5, 1.0));
    EXPECT_FALSE(controller.isGestureActive());

    // An unlocked symbol takes the pinch; a cancelled gesture frees the tools again.
    locked->setLocked(false);
    EXPECT_TRUE(controller.pinchStep(Qt::GestureStarted, changes, 1.0, 1.0));
    EXPECT_TRUE(controller.isGestureActive());
    // The answer is false, but the gesture is over all the same. Nothing was resized, so the
    // number of steps has not changed.
    EXPECT_FALSE(controller.pinchStep(Qt::GestureCanceled, changes, 1.5, 1.0));
    EXPECT_FALSE(controller.isGestureActive());
    EXPECT_EQ(stack()->count(), steps);

    QPinchGesture pinch;
    EXPECT_FALSE(controller.pinchTriggered(&pinch)); // no state yet
    EXPECT_FALSE(controller.pinchTriggered(nullptr));
}

TEST_F(DrawingInput, GestureEntryPointsScaleAndTurnTheSelectedDrawing)
{
    // True means the gesture was not taken, here because nothing is selected.
    EXPECT_TRUE(controller.handleGesture(0, 0, 0.f, QPoint()));
    TextContent *text = insertText(QPointF(400, 300));
    text->setSelected(true);
    const QRectF start = text->contentRect();

    EXPECT_FALSE(controller.handleGesture(0, 0, 0.f, QPoint()));
    // In a scale gesture the value is the change against the start: 0.5 gives a height of 1 + 0.5
    // = 1.5 times the first one, within one pixel.
    EXPECT_FALSE(controller.handleGesture(0, 1, 0.5f, QPoint()));
    EXPECT_NEAR(text->contentRect().height(), start.height() * 1.5, 1.0);
    const int steps = stack()->count();
    EXPECT_FALSE(controller.handleGesture(0, 2, 0.f, QPoint()));
    EXPECT_EQ(stack()->count(), steps + 1);
    controller.undo();
    EXPECT_EQ(text->contentRect(), start);

    text->setRotation(10);
    EXPECT_FALSE(controller.handleGesture(1, 0, 0.f, QPoint()));
    // In a turn gesture the value is taken off the rotation at the start: 10 - 25 = -15.
    EXPECT_FALSE(controller.handleGesture(1, 1, 25.f, QPoint()));
    EXPECT_DOUBLE_EQ(text->rotation(), -15);
    EXPECT_FALSE(controller.handleGesture(1, 2, 0.f, QPoint()));
    // Still one more than before, not two: the new step has replaced the scale step that was
    // undone.
    EXPECT_EQ(stack()->count(), steps + 1);
    controller.undo();
    EXPECT_DOUBLE_EQ(text->rotation(), 10);

    // Phases run from 0 to 2 and kinds from 0 to 1. Values outside are not taken, even though a
    // text is selected.
    for (int phase : {-1, 3})
        EXPECT_TRUE(controller.handleGesture(0, phase, 0.f, QPoint()));
    EXPECT_TRUE(controller.handleGesture(1, 3, 0.f, QPoint()));
    EXPECT_TRUE(controller.handleGesture(2, 0, 0.f, QPoint()));
    // A null item is answered like a gesture that is not taken.
    EXPECT_TRUE(controller.handleScaleGesture(nullptr, 0, 0.f, QPoint()));
    EXPECT_TRUE(controller.handleRotateGesture(nullptr, 0, 0.f, QPoint()));
}

TEST_F(DrawingInput, FinishedMovesAndHandleDragsBecomeSteps)
{
    GraphicsPathItem *path = drawLine(QPointF(100, 100), QPointF(300, 200));
    const QPointF startPixel = path->pixelCoordinate();
    const QPointF startPos = path->pos();
    const int steps = stack()->count();

    path->setLocked(false);
    // Neither report adds a step: the path has not moved since it was drawn, and no item has the
    // second name.
    controller.slotItemMoved(path->name);
    EXPECT_EQ(stack()->count(), steps);
    controller.slotItemMoved(QStringLiteral("nothing"));
    EXPECT_EQ(stack()->count(), steps);

    path->setLocked(true);
    path->setPos(startPos + QPointF(40, 30));
    controller.slotItemMoved(path->name);
    // The report stores the old pixel coordinate in lastPos and sets the new one from the scene
    // position. The step needs both to go back and forth.
    EXPECT_EQ(path->lastPos, startPixel);
    EXPECT_EQ(path->pixelCoordinate(), scene.pixelPos(startPos + QPointF(40, 30)));
    ASSERT_EQ(stack()->count(), steps + 1);
    controller.undo();
    // Undo restores the pixel coordinate and the scene position together; one without the other
    // would leave the path out of place.
    EXPECT_EQ(path->pixelCoordinate(), startPixel);
    EXPECT_EQ(path->pos(), startPos);

    // A handle drag reports the rectangle it started from.
    const QRectF start = path->contentRect();
    path->resizeContents(QRectF(start.topLeft(), start.size() * 2));
    // The path already has its new size here. The rectangle passed along is the old one, and undo
    // has no other source for it.
    path->transformChanged(PaintItem::TransformScale, float(path->rotation()), start);
    ASSERT_EQ(stack()->count(), steps + 1);
    controller.undo();
    EXPECT_EQ(path->contentRect(), start);

    path->setRotation(30);
    // The drag is reported as having started at 5 degrees, so undo goes to 5 and not to the
    // rotation the path had before setRotation.
    path->transformChanged(PaintItem::TransformRotate, 5.f, path->contentRect());
    controller.undo();
    EXPECT_DOUBLE_EQ(path->rotation(), 5);
    // A report without an item has to pass without effect; the test ends well if the call returns.
    controller.slotItemTransformed(nullptr, PaintItem::TransformScale, 0.f, QRectF());
}

} // namespace
