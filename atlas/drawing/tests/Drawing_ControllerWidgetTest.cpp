// The drawing controller: item names, the undo history of additions, removals and edits,
// unconfirmed texts, and who frees removed items.
#include "GraphicsPathItem.h"
#include "LabelItem.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemBasis.h"
#include "TestServices.h"
#include "TextContent.h"
#include "UndoRedoManager.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// The controller with its tools' hand-over open to the tests.
class Controller : public PaintItemBasis
{
public:
    using PaintItemBasis::addItem;
    void add(MyAbstractContent *item, QPointF pos = QPointF(100, 100)) { addItem(item, pos); }
};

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

TextContent *text(const QString &content, bool confirmed)
{
    auto *item = new TextContent;
    item->setText(content);
    item->undoable = confirmed;
    return item;
}

class DrawingController : public testing::Test
{
protected:
    DrawingController() { controller.setScene(&scene); }

    QStringList names() const
    {
        QStringList found;
        for (QGraphicsItem *item : controller.paintItems())
            found << dynamic_cast<AbstractContent *>(item)->name;
        return found;
    }
    QUndoStack *stack() const { return controller.undoRedoManager()->undoStack(); }

    TestServices services{1.0};
    QGraphicsScene scene;
    Controller controller;
};

TEST_F(DrawingController, EveryItemGetsTheFirstFreeNameOfItsKind)
{
    controller.add(text(QStringLiteral("a"), true));
    controller.add(text(QStringLiteral("b"), true));
    controller.add(text(QStringLiteral("c"), true));
    EXPECT_EQ(names(), QStringList({"Text", "Text1", "Text2"}));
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
    controller.undo();
    EXPECT_TRUE(controller.paintItems().isEmpty());
    EXPECT_EQ(first->scene(), nullptr);
    controller.add(line()); // pushing drops the undone addition and frees its item
    EXPECT_EQ(names(), QStringList({"Path"}));
    controller.undo();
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
    for (int i = 0; i < 26; ++i)
        controller.add(line());
    EXPECT_EQ(stack()->count(), 25);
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
    const int before = stack()->count();

    controller.changeLineWidth(-1);
    EXPECT_EQ(controller.toolPen().width(), 1);
    EXPECT_EQ(stack()->count(), before);
    controller.changeLineWidth(7);
    EXPECT_EQ(path->pen().width(), 7);
    EXPECT_EQ(stack()->text(stack()->count() - 1), QStringLiteral("Setze Path's Linienstärke"));
    controller.changePaintColor(PaintItem::Line, Qt::blue);
    EXPECT_EQ(path->pen().color(), QColor(Qt::blue));
    controller.changePaintColor(PaintItem::Line, Qt::blue);
    EXPECT_EQ(stack()->count(), before + 2);
    controller.undo();
    EXPECT_EQ(path->pen().color(), QColor(Qt::black));
    controller.undo();
    EXPECT_EQ(path->pen().width(), 3);
    controller.redo();
    controller.redo();
    EXPECT_EQ(path->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(path->pen().width(), 7);

    controller.undoRedoManager()->itemMoved(path->name, QPointF(12.5, 300));
    EXPECT_EQ(stack()->text(stack()->count() - 1), QStringLiteral("Bewege Path x: 12.5 y: 300"));
}

TEST_F(DrawingController, TextStepsChangeSizeAndRotationByName)
{
    TextContent *item = text(QStringLiteral("Rhein"), true);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(item);
    item->resizeContents(QRectF(-50, -25, 100, 50));
    item->setSelected(true);
    controller.setItemTransform(6);
    EXPECT_EQ(item->contentRect(), QRectF(-60, -30, 120, 60));
    controller.setItemTransform(7);
    EXPECT_EQ(item->contentRect(), QRectF(-50, -25, 100, 50));
    controller.setItemTransform(5);
    EXPECT_EQ(item->rotation(), 10);
    controller.undo();
    EXPECT_EQ(item->rotation(), 0);
    controller.undo();
    EXPECT_EQ(item->contentRect(), QRectF(-60, -30, 120, 60));

    // Lower than its least height a text is not made.
    item->minSize = QSizeF(10, 55);
    const int steps = stack()->count();
    controller.setItemTransform(7);
    EXPECT_EQ(stack()->count(), steps);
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
    controller.deleteCurrentItem();
    EXPECT_EQ(names(), QStringList({"Path"}));
    EXPECT_EQ(stack()->count(), 1);
    controller.redo();
    EXPECT_EQ(names(), QStringList({"Path"}));

    // Other steps above it: "Text1" goes without a step, "Text10" keeps its history.
    controller.add(text(QStringLiteral("a"), true));
    TextContent *one = text(QStringLiteral("b"), false);
    one->setFlag(QGraphicsItem::ItemIsSelectable);
    controller.add(one);
    for (int i = 2; i <= 10; ++i)
        controller.add(text(QString::number(i), true));
    ASSERT_EQ(names().last(), QStringLiteral("Text10"));
    QGraphicsItem *ten = controller.paintItems().last();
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
    controller.undo();
    EXPECT_FALSE(controller.isRegistered(ten));
    controller.redo();
    // Back under the first free name of its kind.
    EXPECT_TRUE(controller.isRegistered(ten));
    EXPECT_EQ(dynamic_cast<AbstractContent *>(ten)->name, QStringLiteral("Text1"));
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
    controller.deleteAllItems(false);
    EXPECT_TRUE(controller.paintItems().isEmpty());
    ASSERT_FALSE(path.isNull());
    controller.undo();
    EXPECT_EQ(controller.paintItems().size(), 1);
    controller.redo();
    controller.resetUndoRedo();
    EXPECT_TRUE(path.isNull());
    EXPECT_TRUE(window.isNull());
}

} // namespace
