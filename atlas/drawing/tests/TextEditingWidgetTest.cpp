/*
 * Checks how edits reach the text items of a drawing layer and which of them can be undone. Typing
 * arrives through setItemTextChange, which finds its item by name and records nothing; textChange
 * then ends the editing on the selected item and records one step from the saved text to the final
 * one. Rotating and resizing go through setItemTransform, also on the selected item. Each case
 * builds a new Layer, so selection and undo history never carry over.
 */
#include "GraphicsPathItem.h"
#include "PaintItemBasis.h"
#include "TextContent.h"
#include "UndoRedoManager.h"

#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TextContent *written(const QString &text)
{
    auto *item = new TextContent;
    item->setText(text);
    return item;
}

// A drawing layer on a real scene with a path and two text items; `selected` is chosen.
struct Layer
{
    // The member initialisers have already created the three items here, so the body only names
    // them and adds them to the layer, once that has its scene.
    Layer()
    {
        layer.setScene(&scene);
        path->name = QStringLiteral("path");
        a->name = QStringLiteral("a");
        b->name = QStringLiteral("b");
        for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(path), static_cast<QGraphicsItem *>(a),
                                    static_cast<QGraphicsItem *>(b)}) {
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            layer.addPaintItem(item);
        }
    }
    // Clearing first leaves the given item as the only selected one, which is what textChange and
    // setItemTransform act on.
    void select(QGraphicsItem *item)
    {
        scene.clearSelection();
        item->setSelected(true);
    }
    bool canUndo() const { return layer.undoRedoManager()->canUndo(); }

    // Declared before the layer, so the scene is destroyed after it.
    QGraphicsScene scene;
    PaintItemBasis layer;
    GraphicsPathItem *path = new GraphicsPathItem;
    TextContent *a = written(QStringLiteral("Rhein"));
    TextContent *b = written(QStringLiteral("Elbe"));
};

// The name "path" does exist but belongs to an item without text, so a match by name alone must
// not be enough. Unknown and empty names change nothing either.
TEST(TextEditing, LiveChangesTouchOnlyTheNamedTextItem)
{
    const struct
    {
        const char *id;
        QString aAfter;
        QString bAfter;
    } cases[] = {
        {"a", QStringLiteral("Main"), QStringLiteral("Elbe")},
        {"b", QStringLiteral("Rhein"), QStringLiteral("Main")},
        {"path", QStringLiteral("Rhein"), QStringLiteral("Elbe")},
        {"unknown", QStringLiteral("Rhein"), QStringLiteral("Elbe")},
        {"", QStringLiteral("Rhein"), QStringLiteral("Elbe")},
    };
    for (const auto &c : cases) {
        Layer l;
        l.layer.setItemTextChange(QLatin1String(c.id), QStringLiteral("Main"));
        EXPECT_EQ(l.a->getText(), c.aAfter) << c.id;
        EXPECT_EQ(l.b->getText(), c.bAfter) << c.id;
        EXPECT_FALSE(l.canUndo()) << c.id;
    }
}

// Follows one editing session: the old text is saved, typing changes the item live, and textChange
// closes the session. With nothing saved, undo falls back to the placeholder, not to the "Rhein"
// the item showed before.
TEST(TextEditing, EndOfEditingRecordsOneChangeFromTheSavedText)
{
    const QString placeholder = TextContent::getTextPlaceHolder();
    const struct
    {
        const char *what;
        QString saved;
        QString typed;
        bool recorded;
        QString afterUndo;
    } cases[] = {
        {"saved text", QStringLiteral("Rhein"), QStringLiteral("Main"), true, QStringLiteral("Rhein")},
        {"nothing saved", QString(), QStringLiteral("Main"), true, placeholder},
        {"unchanged", QStringLiteral("Rhein"), QStringLiteral("Rhein"), false, QStringLiteral("Rhein")},
    };
    for (const auto &c : cases) {
        Layer l;
        l.select(l.a);
        l.a->setSavedText(c.saved);
        l.layer.setItemTextChange(QStringLiteral("a"), c.typed);
        l.layer.textChange(c.typed, QStringLiteral("ignored"));
        // The saved text is used up by the end of editing, so the next session cannot start from
        // an old one.
        EXPECT_TRUE(l.a->savedText().isEmpty()) << c.what;
        EXPECT_EQ(l.a->getText(), c.typed) << c.what;
        EXPECT_EQ(l.canUndo(), c.recorded) << c.what;
        // In the unchanged case nothing was recorded, so this undo has nothing to do and the text
        // stays "Rhein".
        l.layer.undoRedoManager()->undo();
        EXPECT_EQ(l.a->getText(), c.afterUndo) << c.what;
        EXPECT_FALSE(l.canUndo()) << c.what;
        l.layer.undoRedoManager()->redo();
        EXPECT_EQ(l.a->getText(), c.typed) << c.what;
        EXPECT_EQ(l.b->getText(), QStringLiteral("Elbe")) << c.what;
    }
}

TEST(TextEditing, EmptyTextDeletesAndPlaceholderOrNoTextItemChangesNothing)
{
    {
        Layer l;
        l.select(l.a);
        l.layer.textChange(QString(), QString());
        EXPECT_EQ(l.layer.getItem(QStringLiteral("a")), nullptr);
        EXPECT_EQ(l.layer.paintItems().size(), 2);
    }
    {
        Layer l;
        l.select(l.a);
        l.a->setSavedText(QStringLiteral("Rhein"));
        l.layer.textChange(TextContent::getTextPlaceHolder(), QString());
        // The placeholder counts as no input: even the saved text stays, as if editing had not
        // ended.
        EXPECT_EQ(l.a->savedText(), QStringLiteral("Rhein"));
        EXPECT_FALSE(l.canUndo());
    }
    {
        Layer l;
        l.select(l.path);
        // An empty text deletes only a selected text item; with the path selected all three items
        // remain.
        l.layer.textChange(QString(), QString());
        l.layer.textChange(QStringLiteral("Main"), QString());
        EXPECT_EQ(l.layer.paintItems().size(), 3);
        EXPECT_FALSE(l.canUndo());
    }
    {
        Layer l; // nothing selected
        l.layer.textChange(QStringLiteral("Main"), QString());
        EXPECT_EQ(l.a->getText(), QStringLiteral("Rhein"));
        EXPECT_FALSE(l.canUndo());
    }
}

TEST(TextEditing, UndoAfterTheItemIsGoneDoesNothing)
{
    Layer l;
    l.select(l.a);
    l.a->setSavedText(QStringLiteral("Rhein"));
    l.layer.textChange(QStringLiteral("Main"), QString());
    // The recorded text change outlives its item, so the undo must cope with an item that is no
    // longer there and must not touch the other text.
    l.layer.deletePaintItem(l.a);
    l.layer.undoRedoManager()->undo();
    EXPECT_EQ(l.b->getText(), QStringLiteral("Elbe"));
}

// Codes 4 and 5 turn by 10 degrees either way, 6 and 7 grow and shrink; their neighbours 3 and 8
// must do nothing and record nothing.
TEST(TextEditing, TransformStepsAreUndoable)
{
    const struct
    {
        int code;
        qreal rotation;
        QSizeF size;
    } cases[] = {
        {4, -10, {50, 20}},
        {5, 10, {50, 20}},
        {6, 0, {75, 30}},
        {7, 0, {25, 10}},
        {3, 0, {50, 20}},
        {8, 0, {50, 20}},
    };
    for (const auto &c : cases) {
        Layer l;
        l.a->setInitialContentRect(QRectF(0, 0, 50, 20), 1.0f);
        l.select(l.a);
        l.layer.setItemTransform(c.code);
        EXPECT_EQ(l.a->rotation(), c.rotation) << c.code;
        EXPECT_EQ(l.a->contentRect().size(), c.size) << c.code;
        if (c.code >= 6 && c.code <= 7) {
            // Resizing centres the rectangle on the item's origin. It started at (0, 0), so undo
            // has to restore its place as well as its size.
            EXPECT_EQ(l.a->contentRect().center(), QPointF(0, 0)) << c.code;
        }
        const bool changed = c.code >= 4 && c.code <= 7;
        EXPECT_EQ(l.canUndo(), changed) << c.code;
        l.layer.undoRedoManager()->undo();
        EXPECT_EQ(l.a->rotation(), 0) << c.code;
        EXPECT_EQ(l.a->contentRect(), QRectF(0, 0, 50, 20)) << c.code;
    }

    // A path, and a step that would leave no height, are left.
    Layer l;
    // The steps above take 50 by 20 to 75 by 30 or 25 by 10, a difference of 25 by 10. Taken from
    // 25 by 10, that would leave nothing, so the step is refused and not recorded.
    l.a->setInitialContentRect(QRectF(0, 0, 25, 10), 1.0f);
    l.select(l.a);
    l.layer.setItemTransform(7);
    EXPECT_EQ(l.a->contentRect(), QRectF(0, 0, 25, 10));
    l.select(l.path);
    l.layer.setItemTransform(5);
    EXPECT_EQ(l.path->rotation(), 0);
    EXPECT_FALSE(l.canUndo());
}

} // namespace
