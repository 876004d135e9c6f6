// The drawing controller: item names, the undo history of additions, removals and edits,
// unconfirmed texts, and who frees removed items.
#include "AnchorPointW.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemBasis.h"
#include "RecordingViewCursor.h"
#include "TestServices.h"
#include "TextContent.h"
#include "UndoRedoManager.h"
#include "UndoWindow.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QSignalSpy>
#include <QPointer>
#include <QUndoStack>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The controller with its tools' hand-over open to the tests.
class Controller : public PaintItemBasis
{
public:
    using PaintItemBasis::addItem;
    using PaintItemBasis::changePath;
    // The tests hand items over by raw pointer and do not delete them afterwards; the controller,
    // its history or the scene does that, except for an item fetched with getItem. The default
    // position suits tests that don't look at placement. A test that needs a known spot sets it
    // after the call, because adding places the item.
    void add(MyAbstractContent *item, QPointF pos = QPointF(100, 100)) { addItem(item, pos); }
};

// Black and 3 wide on purpose: these are the values the undo checks expect back. The item is not
// selectable yet, and Qt ignores setSelected on an item without that flag, so a test that works on
// the selection must set the flag first.
GraphicsPathItem *line()
{
    auto *path = new GraphicsPathItem;
    path->setPathType(PaintItem::Line);
    QPainterPath shape(QPointF(0, 0));
    shape.lineTo(80, 40);
    path->setPath(shape);
    path->setPen(QPen(Qt::black, 3));
    return path;
}

// The confirmed state goes into undoable before the item reaches the controller, so an unconfirmed
// text is already marked as such when its addition is recorded.
TextContent *text(const QString &content, bool confirmed)
{
    auto *item = new TextContent;
    item->setText(content);
    item->undoable = confirmed;
    return item;
}

// Members are built in the order written and destroyed in reverse. The services therefore exist
// before the scene and the controller, and the controller goes while its scene still lives. Keep
// that order when adding members.
class DrawingController : public testing::Test
{
protected:
    DrawingController() { controller.setScene(&scene); }

    // The names come in the registry's own order, unsorted, so the comparisons also check that a
    // new item is put at the end. Each registered item has to be an AbstractContent for the cast
    // to work.
    QStringList names() const
    {
        QStringList found;
        for (QGraphicsItem *item : controller.paintItems())
            found << dynamic_cast<AbstractContent *>(item)->name;
        return found;
    }
    // Direct access to the Qt stack, for counting steps and reading their texts. Index 0 is the
    // oldest step still kept, and count() includes steps that are undone but can still be redone.
    QUndoStack *stack() const { return controller.undoRedoManager()->undoStack(); }

    TestServices services{1.0};
    QGraphicsScene scene;
    Controller controller;
};

// The first item of a kind gets the bare name and the later ones count from 1. Once "Text1" is
// gone the next text fills that gap instead of becoming "Text3", and it stands behind "Text2"
// because the list follows the order of adding. Other kinds count for themselves, so the line is
// plain "Path".
TEST_F(DrawingController, EveryItemGetsTheFirstFreeNameOfItsKind)
{
    controller.add(text(QStringLiteral("a"), true));
    controller.add(text(QStringLiteral("b"), true));
    controller.add(text(QStringLiteral("c"), true));
    EXPECT_EQ(names(), QStringList({"Text", "Text1", "Text2"}));
    // Taking an item out hands it back to the caller, as to the removal step in the program.
    std::unique_ptr<QGraphicsItem> removed(controller.getItem(QStringLiteral("Text1")));
    // This releases the name, while the item itself lives on until the unique_ptr frees it at the
    // end of the test. Without this call the next text would find "Text1" still taken.
    controller.deleteItem(QStringLiteral("Text1"));
    controller.add(text(QStringLiteral("d"), true));
    controller.add(line());
    controller.add(new LabelItem);
    controller.add(new NotizItem5);
    EXPECT_EQ(names(), QStringList({"Text", "Text2", "Text1", "Path", "Object", "Notiz"}));
}

TEST_F(DrawingController, AnAdditionComesBackUnderAFreshName)
{
    GraphicsPathItem *first = line();
    controller.add(first);
    EXPECT_EQ(stack()->text(0), QStringLiteral("Hinzufügen Path"));
    // Undoing an addition takes the item out of both registry and scene but keeps it alive for a
    // redo, which is why its scene can still be asked for below.
    controller.undo();
    EXPECT_TRUE(controller.paintItems().isEmpty());
    EXPECT_EQ(first->scene(), nullptr);
    // From here on the pointer held in first is dangling and must not be used again.
    controller.add(line()); // pushing drops the undone addition and frees its item
    EXPECT_EQ(names(), QStringList({"Path"}));
    controller.undo();
    // The undone step is dropped by this push, so the history holds just these two additions.
    // Undoing both and redoing them one at a time must hand out "Path" and then "Path1" again, as
    // each redo looks for a free name in the registry as it is at that moment.
    controller.add(line());
    controller.add(line());
    controller.undo();
    controller.undo();
    controller.redo();
    EXPECT_EQ(names(), QStringList({"Path"}));
    controller.redo();
    EXPECT_EQ(names(), QStringList({"Path", "Path1"}));
    EXPECT_EQ(stack()->text(1), QStringLiteral("Hinzufügen Path1"));
}

TEST_F(DrawingController, TheHistoryKeepsTwentyFiveSteps)
{
    // One addition more than the history holds, so the oldest step falls off the end.
    for (int i = 0; i < 26; ++i)
        controller.add(line());
    EXPECT_EQ(stack()->count(), 25);
    // Of the 30 undos 25 take an item away and the last five find nothing to do. The one item
    // left, 26 - 25, is the first line: its step is gone, so it can no longer be undone, but
    // losing the step must not remove an item that is still shown.
    for (int i = 0; i < 30; ++i)
        controller.undo();
    EXPECT_EQ(controller.paintItems().size(), 1);
}

TEST_F(DrawingController, EditsOfTheSelectionAreSteps)
{
    GraphicsPathItem *path = line();
    path->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(path);
    path->setSelected(true);
    // Steps are counted relative to this value, so the addition itself does not matter to the
    // checks below.
    const int before = stack()->count();

    // A width of -1 leaves the tool pen at 1 and records no step, although a path is selected.
    controller.changeLineWidth(-1);
    EXPECT_EQ(controller.toolPen().width(), 1);
    EXPECT_EQ(stack()->count(), before);
    controller.changeLineWidth(7);
    EXPECT_EQ(path->pen().width(), 7);
    EXPECT_EQ(stack()->text(stack()->count() - 1), QStringLiteral("Setze Path's Linienstärke"));
    controller.changePaintColor(PaintItem::Line, Qt::blue);
    EXPECT_EQ(path->pen().color(), QColor(Qt::blue));
    // The same colour a second time changes nothing and must not add a step: the width and the
    // first change to blue make before + 2. Otherwise the next undo would seem to do nothing.
    controller.changePaintColor(PaintItem::Line, Qt::blue);
    EXPECT_EQ(stack()->count(), before + 2);
    controller.undo();
    EXPECT_EQ(path->pen().color(), QColor(Qt::black));
    // Steps come back in reverse order, first the colour and then the width, so each one has to
    // restore only its own property.
    controller.undo();
    EXPECT_EQ(path->pen().width(), 3);
    controller.redo();
    controller.redo();
    EXPECT_EQ(path->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(path->pen().width(), 7);

    // The move is reported by item name, not by pointer. The step's text writes the coordinates
    // without padding, 12.5 and 300.
    controller.undoRedoManager()->itemMoved(path->name, QPointF(12.5, 300));
    EXPECT_EQ(stack()->text(stack()->count() - 1), QStringLiteral("Bewege Path x: 12.5 y: 300"));
}

TEST_F(DrawingController, TextStepsChangeSizeAndRotationByName)
{
    TextContent *item = text(QStringLiteral("Rhein"), true);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(item);
    // A rectangle centred on the item's origin, so that growing and shrinking show evenly on all
    // sides.
    item->resizeContents(QRectF(-50, -25, 100, 50));
    item->setSelected(true);
    // Codes 6 and 7 are inverse to each other. Growing multiplies by 1.2, so 100 x 50 becomes 120
    // x 60, and shrinking divides by 1.2 and gives exactly 100 x 50 again. Taking off a fifth
    // instead would give 96 x 48.
    controller.setItemTransform(6);
    EXPECT_EQ(item->contentRect(), QRectF(-60, -30, 120, 60));
    controller.setItemTransform(7);
    EXPECT_EQ(item->contentRect(), QRectF(-50, -25, 100, 50));
    controller.setItemTransform(5);
    EXPECT_EQ(item->rotation(), 10);
    controller.undo();
    EXPECT_EQ(item->rotation(), 0);
    // The second undo takes back the shrinking, so the text stands at 120 x 60 for the
    // least-height check that follows.
    controller.undo();
    EXPECT_EQ(item->contentRect(), QRectF(-60, -30, 120, 60));

    // Lower than its least height a text is not made.
    item->minSize = QSizeF(10, 55);
    // The count still includes the two undone steps. A new step would drop both and add itself, so
    // even a wrongly recorded one would show as a changed count.
    const int steps = stack()->count();
    // Shrinking would bring the height from 60 to 50, below the 55 set above, so the call is
    // refused and leaves no step.
    controller.setItemTransform(7);
    EXPECT_EQ(stack()->count(), steps);
    // The same entry point also removes the selected item, here with the code 3162.
    controller.setItemTransform(3162);
    EXPECT_TRUE(controller.paintItems().isEmpty());
}

TEST_F(DrawingController, AnUnconfirmedTextLeavesWithItsOwnStepsOnly)
{
    // Its steps are the newest: they go, and undo never brings it back.
    TextContent *fresh = text(QStringLiteral("Neu"), false);
    fresh->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(line());
    controller.add(fresh);
    fresh->setSelected(true);
    // Called without an argument it works on the selection. An unconfirmed text gets no deletion
    // step; its addition is taken out of the history instead, which leaves the line's addition as
    // the single step.
    controller.deleteCurrentItem();
    EXPECT_EQ(names(), QStringList({"Path"}));
    EXPECT_EQ(stack()->count(), 1);
    // Had the addition merely been undone, this redo would bring the text back.
    controller.redo();
    EXPECT_EQ(names(), QStringList({"Path"}));

    // Other steps above it: "Text1" goes without a step, "Text10" keeps its history.
    controller.add(text(QStringLiteral("a"), true));
    TextContent *one = text(QStringLiteral("b"), false);
    one->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(one);
    // The numbers run up to 10 so that one name, "Text1", is the beginning of another, "Text10".
    // Matching steps by the start of a name would then take the wrong item's history as well.
    for (int i = 2; i <= 10; ++i)
        controller.add(text(QString::number(i), true));
    ASSERT_EQ(names().last(), QStringLiteral("Text10"));
    QGraphicsItem *ten = controller.paintItems().last();
    // Searches by content, not by name or pointer: the name "Text1" is given to another item
    // further down, and the removed text's pointer should not be used after its deletion.
    const auto holdsB = [this] {
        for (QGraphicsItem *item : controller.paintItems()) {
            auto *t = dynamic_cast<TextContent *>(item);
            if (t && t->getText() == QStringLiteral("b"))
                return true;
        }
        return false;
    };
    scene.clearSelection();
    one->setSelected(true);
    controller.deleteCurrentItem();
    EXPECT_FALSE(holdsB());
    EXPECT_TRUE(controller.isRegistered(ten));
    // The newest step is still the addition of "Text10", which shows that removing the unconfirmed
    // text added none of its own.
    controller.undo();
    EXPECT_FALSE(controller.isRegistered(ten));
    controller.redo();
    // Back under the first free name of its kind.
    EXPECT_TRUE(controller.isRegistered(ten));
    EXPECT_EQ(dynamic_cast<AbstractContent *>(ten)->name, QStringLiteral("Text1"));
    // As many undos as the history can hold, so it is surely back at its start, and then
    // everything is redone. The confirmed additions return and the unconfirmed text does not: one
    // line, "a" and the nine numbered texts make 11.
    for (int i = 0; i < 25; ++i)
        controller.undo();
    for (int i = 0; i < 25; ++i)
        controller.redo();
    EXPECT_FALSE(holdsB());
    EXPECT_EQ(controller.paintItems().size(), 11);
}

TEST_F(DrawingController, ARemovedNoteComesBackWithItsWindowAndAnchor)
{
    auto *note = new NotizItem5;
    note->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(note);
    QPointer<NotizWidget> window = note->notizWidget();
    window->move(40, 30);
    note->setSelected(true);
    controller.deleteCurrentItem();
    EXPECT_EQ(stack()->text(stack()->count() - 1), QStringLiteral("Lösche Notiz"));
    EXPECT_EQ(note->anchorPoint(), nullptr);
    // The window is moved while its note is deleted, so the position after the undo can only come
    // from what the deletion remembered, not from where the window happens to stand.
    window->move(0, 0);
    controller.undo();
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_NE(note->anchorPoint(), nullptr);
}

TEST_F(DrawingController, DeletingAllAndForgettingTheHistoryFreesTheItems)
{
    QPointer<GraphicsPathItem> path = line();
    auto *note = new NotizItem5;
    QPointer<NotizWidget> window = note->notizWidget();
    controller.add(path);
    controller.add(note);
    // Each item's removal is a step of its own: the single undo below brings back one item, not
    // both. The removed items stay alive, because the history may still need them.
    controller.deleteAllItems(false);
    EXPECT_TRUE(controller.paintItems().isEmpty());
    ASSERT_FALSE(path.isNull());
    controller.undo();
    EXPECT_EQ(controller.paintItems().size(), 1);
    controller.redo();
    // With both items deleted the history is the only one holding them, so clearing it frees them.
    // The note is observed through its window, which has to go with it.
    controller.resetUndoRedo();
    EXPECT_TRUE(path.isNull());
    EXPECT_TRUE(window.isNull());
}

TEST_F(DrawingController, StackingMovesTheSelectionPastItsNeighbours)
{
    struct Case {
        int selected;
        bool absolute;
        bool front;
        double z;
    };
    // Three own drawings on one spot at z 1, 2 and 3, and a foreign item at 5 that only
    // the absolute steps count.
    const Case cases[] = {
        {0, false, true, 2.1}, {2, false, true, 3.0},  {2, false, false, 1.9},
        {0, false, false, 1.0}, {1, false, true, 3.1}, {0, true, true, 5.1},
        {2, true, false, 0.0},
    };
    for (const Case &c : cases) {
        // Each case gets its own scene and controller, so no z value or selection carries over.
        // The scene is declared first so that it outlives the controller.
        QGraphicsScene own;
        Controller drawing;
        drawing.setScene(&own);
        QList<GraphicsPathItem *> paths;
        for (int i = 0; i < 3; ++i) {
            GraphicsPathItem *path = line();
            path->setFlag(QGraphicsItem::ItemIsSelectable);
            drawing.add(path);
            // Place and z value are set after adding, which would otherwise put the drawing at the
            // default position. All three then overlap each other and the foreign rectangle.
            path->setPos(0, 0);
            path->setZValue(i + 1);
            paths << path;
        }
        auto *foreign = own.addRect(-10, -10, 120, 80);
        foreign->setZValue(5);
        paths[c.selected]->setSelected(true);
        if (c.absolute)
            drawing.bringToFrontAbsolut(c.front);
        else
            drawing.bringToFront(c.front);
        EXPECT_NEAR(paths[c.selected]->zValue(), c.z, 1e-9)
            << c.selected << (c.absolute ? " absolute " : " ") << c.front;
    }

    // With nothing overlapping it, the item is set back to 0 instead of keeping its 4.
    GraphicsPathItem *alone = line();
    alone->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(alone);
    alone->setZValue(4);
    alone->setSelected(true);
    controller.bringToFrontAbsolut(true);
    EXPECT_EQ(alone->zValue(), 0.0);
}

TEST_F(DrawingController, TheLayerPageHearsOfFirstAndLastItems)
{
    QSignalSpy added(&controller, &PaintItemBasis::signalAddItemForSkin);
    QSignalSpy deleted(&controller, &PaintItemBasis::signalDeleteItemForSkin);
    GraphicsPathItem *path = line();
    path->setFlag(QGraphicsItem::ItemIsSelectable);
    TextContent *words = text(QStringLiteral("Fluss"), true);
    words->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(path);
    controller.add(words);
    ASSERT_EQ(added.size(), 2);
    // The first value names the group, false for drawings and true for texts. The second concerns
    // the registry as a whole: the text is the first of its group, yet it reports false because a
    // drawing is already there.
    EXPECT_EQ(added.at(0), (QVariantList{false, true}));
    EXPECT_EQ(added.at(1), (QVariantList{true, false}));

    path->setSelected(true);
    controller.deleteCurrentItem();
    words->setSelected(true);
    controller.deleteCurrentItem();
    ASSERT_EQ(deleted.size(), 2);
    // Removing the path empties its group but not the registry, so the second value is false. It
    // turns true only with the text, the last item left.
    EXPECT_EQ(deleted.at(0), (QVariantList{false, false}));
    EXPECT_EQ(deleted.at(1), (QVariantList{true, true}));
    EXPECT_FALSE(controller.isItemsVisible(false));
    EXPECT_FALSE(controller.isItemsVisible(true));
    // An empty group cannot be switched on; it goes on reporting that it is not visible.
    controller.setItemsVisible(true, true);
    EXPECT_FALSE(controller.isItemsVisible(true));

    // The next item opens its group again.
    controller.add(line());
    EXPECT_TRUE(controller.isItemsVisible(false));
    EXPECT_TRUE(controller.paintItems().first()->isVisible());
}

TEST_F(DrawingController, HidingDrawingsTakesTheirPartsAlong)
{
    GraphicsPathItem *path = line();
    auto *label = scene.addSimpleText(QStringLiteral("3 km"));
    path->addToChildList(label);
    auto *note = new NotizItem5;
    TextContent *words = text(QStringLiteral("Fluss"), true);
    controller.add(path);
    controller.add(note);
    controller.add(words);
    NotizWidget *window = note->notizWidget();
    window->show();
    ASSERT_NE(note->anchorPoint(), nullptr);

    // The first argument is the visibility and the second picks the group, false meaning the
    // drawings. The texts must stay as they are.
    controller.setItemsVisible(false, false);
    EXPECT_FALSE(path->isVisible());
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(note->anchorPoint()->isVisible());
    // The anchor may have no arrow, so its visibility is checked only when there is one.
    if (note->anchorPoint()->arrow()) {
        EXPECT_FALSE(note->anchorPoint()->arrow()->isVisible());
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(words->isVisible());

    controller.setItemsVisible(true, false);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(note->anchorPoint()->isVisible());
    EXPECT_TRUE(window->isVisible());

    // A closed window stays closed when the drawings come back.
    window->hide();
    // Before this the window was open and came back with the drawings. Now it is closed already
    // when they are hidden, so showing them must respect that and not open it.
    controller.setItemsVisible(false, false);
    controller.setItemsVisible(true, false);
    EXPECT_FALSE(window->isVisible());

    controller.setItemsVisible(false, true);
    EXPECT_FALSE(words->isVisible());
    EXPECT_TRUE(path->isVisible());
}

TEST_F(DrawingController, AToolChangeClearsTheSelectionAndSetsItsCursor)
{
    RecordingViewCursor cursor;
    QSignalSpy modes(&controller, &PaintItemBasis::signalChangePaintMode);
    GraphicsPathItem *path = line();
    path->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(path);
    path->setSelected(true);

    // A mode of -1 is ignored altogether: no signal, and the selection stays.
    controller.setPaintMode(-1);
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_TRUE(path->isSelected());

    controller.setPaintMode(PaintItem::PolyLine);
    ASSERT_EQ(modes.size(), 1);
    EXPECT_EQ(modes.at(0).at(0).toInt(), int(PaintItem::PolyLine));
    EXPECT_EQ(controller.paintMode(), int(PaintItem::PolyLine));
    EXPECT_FALSE(path->isSelected());
    ASSERT_FALSE(cursor.requests.isEmpty());
    // Requests are recorded as pairs. The first number is 0 for a tool's cursor, with the paint
    // mode as the second.
    EXPECT_EQ(cursor.requests.last(), qMakePair(0, int(PaintItem::PolyLine)));
}

TEST_F(DrawingController, ForgettingTheHistoryEmptiesTheRegistryOnly)
{
    QPointer<GraphicsPathItem> path = line();
    controller.add(path);
    // Unlike a deleted item, this one is still in the scene. It loses its place in the registry
    // but is not freed; the scene goes on holding it.
    controller.resetUndoRedo();
    EXPECT_TRUE(controller.paintItems().isEmpty());
    ASSERT_FALSE(path.isNull());
    EXPECT_EQ(path->scene(), &scene);
}

TEST_F(DrawingController, AGrownPathIsOneStepWithItsLabels)
{
    GraphicsPathItem *path = line();
    controller.add(path);
    const QPainterPath before = path->path();
    auto *first = new GraphicsSimpleTextItem;
    auto *total = new GraphicsSimpleTextItem;
    first->setText(QStringLiteral("2 km"));
    total->setText(QStringLiteral("2 km"));
    scene.addItem(first);
    scene.addItem(total);
    path->setChildList({first, total});

    QPainterPath grown(QPointF(10, 10));
    grown.lineTo(90, 50);
    grown.lineTo(130, 20);
    auto *second = new GraphicsSimpleTextItem;
    auto *newTotal = new GraphicsSimpleTextItem;
    second->setText(QStringLiteral("1.5 km"));
    // The new total is passed without a text, as changePath has to write it. The old total is not
    // passed at all: it is found through the path's child list.
    controller.changePath(QStringLiteral("Path"), grown, QPointF(70, 30), second, newTotal);
    EXPECT_EQ(stack()->text(stack()->count() - 1), QStringLiteral("Pfad hat sich geändert: Path"));
    // The grown path begins at (10, 10) and is stored shifted by that amount, so the item's path
    // starts at its own origin again.
    EXPECT_EQ(path->path(), grown.translated(-10, -10));
    // Section labels stand in order with the total last. The old total is replaced, and the new
    // one reads 2 km + 1.5 km = 3.5 km.
    EXPECT_EQ(path->getChildList(), (QList<QGraphicsItem *>{first, second, newTotal}));
    EXPECT_EQ(newTotal->text(), QStringLiteral("3.5 km"));

    controller.undo();
    EXPECT_EQ(path->path(), before);
    EXPECT_EQ(path->getChildList(), (QList<QGraphicsItem *>{first, total}));
    EXPECT_EQ(second->scene(), nullptr);
    controller.redo();
    EXPECT_EQ(path->path(), grown.translated(-10, -10));
    EXPECT_EQ(second->scene(), &scene);

    // The replaced total label lives only in the history; forgetting it frees the label.
    QPointer<GraphicsSimpleTextItem> oldTotal = total;
    // Being outside the scene is what makes the history the label's only holder. Without this the
    // check after the reset would prove nothing.
    ASSERT_EQ(total->scene(), nullptr);
    controller.resetUndoRedo();
    EXPECT_TRUE(oldTotal.isNull());
    EXPECT_EQ(newTotal->scene(), &scene);
}

// A measured line with its two distance labels standing in the scene.
GraphicsPathItem *measuredLine(QGraphicsScene *scene, QList<QPointer<GraphicsSimpleTextItem>> *labels)
{
    GraphicsPathItem *path = line();
    QList<QGraphicsItem *> children;
    // With a single section its length and the total are the same. The order counts: the section's
    // label comes first and the total second, and callers pick them by index.
    for (const QString &text : {QStringLiteral("2 km"), QStringLiteral("2 km")}) {
        auto *label = new GraphicsSimpleTextItem;
        label->setText(text);
        scene->addItem(label);
        children << label;
        *labels << label;
    }
    path->setChildList(children);
    return path;
}

TEST_F(DrawingController, ADeletedMeasuredPathTakesItsLabelsAlongAndFreesThemWithItsStep)
{
    QList<QPointer<GraphicsSimpleTextItem>> labels;
    QPointer<GraphicsPathItem> path = measuredLine(&scene, &labels);
    controller.add(path);
    // Passing the item directly needs neither a selection nor the selectable flag.
    controller.deleteCurrentItem(path);
    ASSERT_FALSE(path.isNull());
    for (const auto &label : labels) {
        ASSERT_FALSE(label.isNull());
        EXPECT_EQ(label->scene(), nullptr);
    }
    controller.undo();
    for (const auto &label : labels)
        EXPECT_EQ(label->scene(), &scene);
    controller.redo();
    for (const auto &label : labels)
        EXPECT_EQ(label->scene(), nullptr);

    // Once the deletion falls off the end of the history, path and labels are gone.
    for (int i = 0; i < UndoWindow::UndoLimit; ++i)
        controller.add(line());
    EXPECT_TRUE(path.isNull());
    for (const auto &label : labels)
        EXPECT_TRUE(label.isNull());
}

TEST_F(DrawingController, LabelsOnlyADroppedStepCouldBringBackAreFreed)
{
    struct Case {
        const char *name;
        bool undoTheGrowth; // the step is then dropped as a redo branch, else at the limit
    };
    // At the limit the growth stays in effect, so only the replaced total is out of reach and
    // freed. As an undone branch it is the other way round: the new section label and the new
    // total are freed, and the old total is shown again.
    for (const Case &c : {Case{"at the history's limit", false}, Case{"as an undone branch", true}}) {
        SCOPED_TRACE(c.name);
        QList<QPointer<GraphicsSimpleTextItem>> labels;
        auto *path = measuredLine(&scene, &labels);
        controller.add(path);
        const QString name = path->name;
        QPainterPath grown(QPointF(10, 10));
        grown.lineTo(90, 50);
        grown.lineTo(130, 20);
        QPointer<GraphicsSimpleTextItem> second = new GraphicsSimpleTextItem;
        QPointer<GraphicsSimpleTextItem> newTotal = new GraphicsSimpleTextItem;
        second->setText(QStringLiteral("1.5 km"));
        controller.changePath(name, grown, QPointF(70, 30), second, newTotal);
        const QPointer<GraphicsSimpleTextItem> first = labels[0], oldTotal = labels[1];
        ASSERT_EQ(oldTotal->scene(), nullptr);

        QList<QPointer<GraphicsSimpleTextItem>> gone = {oldTotal}, shown = {first, second, newTotal};
        if (c.undoTheGrowth) {
            controller.undo();
            gone = {second, newTotal};
            shown = {first, oldTotal};
            // One new step is enough here, since a push drops everything that could still be
            // redone.
            controller.add(line());
        } else {
            for (int i = 0; i < UndoWindow::UndoLimit; ++i)
                controller.add(line());
        }
        for (const auto &label : gone)
            EXPECT_TRUE(label.isNull());
        for (const auto &label : shown) {
            ASSERT_FALSE(label.isNull());
            EXPECT_EQ(label->scene(), &scene);
        }
        // Both cases run on the same controller. Deleting all moves what is left into the history
        // and the reset then frees it, so the second case starts empty.
        controller.deleteAllItems(false);
        controller.resetUndoRedo();
    }
}

} // namespace
