/*
 * Drives the text tool the way a user would. Most tests put a TextContent on the active view's
 * scene, select it and call requestConfig(), which loads its text into the panel's edit and
 * remembers it as the saved text. Typing then changes the item at once without an undo entry, and
 * slotClickedItem() with a button id confirms, cancels, deletes or leaves the edit open. The other
 * tests work on the style and step buttons, the placement and the stored settings.
 */
#include "FontUtilsWidget.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"
#include "PanelTestServices.h"
#include "PlainTextEdit.h"
#include "Settings.h"
#include "TextContent.h"
#include "UndoRedoManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VLWidget.h"
#include "ui_FontUtilsWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The text tool on a running view: a real drawing layer on the active view's scene, the
// tools panel's tool group with its pointer, and a bounds widget of 1600 x 1000.
struct TextTool
{
    TextTool()
    {
        // A screen that holds the bounds, which floating windows keep inside.
        VLWidget::setScreenGeometries([] { return QList<QRect>{QRect(0, 0, 1920, 1200)}; });
        // The view has to exist before its scene and its drawing layer can be fetched in the next
        // step.
        control.initialize();
        paint()->setScene(control.activeView()->scene());
        bounds.setGeometry(0, 0, 1600, 1000);
        pointer.setCheckable(true);
        tools.addButton(&pointer, 3157);
        panel = new FontUtilsWidget(&bounds);
        panel->setViewControl(&control);
        panel->initialize(&tools, nullptr);
    }

    // The geometry function is static and would otherwise stay in force for later tests; an empty
    // one withdraws it.
    ~TextTool() { VLWidget::setScreenGeometries({}); }

    PaintItemBasis *paint() const { return control.activeView()->paintManager(); }
    // The id becomes the item's name, by which requestConfig() and getItem() find it. `confirmed`
    // sets `undoable`, which decides whether cancelling restores the item or deletes it. Without
    // the selectable flag, setSelected() in select() would have no effect.
    TextContent *addText(const QString &id, const QString &text, bool confirmed)
    {
        auto *item = new TextContent;
        item->setText(text);
        item->name = id;
        item->undoable = confirmed;
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        paint()->addPaintItem(item);
        return item;
    }
    // Clears first so that exactly one item is selected, because a selection left from an earlier
    // item would stay otherwise.
    void select(QGraphicsItem *item)
    {
        paint()->scene()->clearSelection();
        item->setSelected(true);
    }
    void type(const QString &text) { panel->textEdit()->setPlainText(text); }
    bool canUndo() const { return paint()->undoRedoManager()->canUndo(); }

    // Declared first, so the services are installed before the control and the widgets are built
    // and are withdrawn after those are gone.
    PanelTestServices services;
    VLViewControl control;
    QWidget bounds;
    QButtonGroup tools;
    QPushButton pointer;
    FontUtilsWidget *panel = nullptr; // owned by `bounds`
};

TEST(TextTool, TypingChangesTheItemWithoutUndoEntry)
{
    TextTool t;
    TextContent *item = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), false);
    t.select(item);
    t.panel->requestConfig(QStringLiteral("a"), true);
    EXPECT_EQ(t.panel->textEdit()->toPlainText(), QStringLiteral("Rhein"));
    t.type(QStringLiteral("Main"));
    EXPECT_EQ(item->getText(), QStringLiteral("Main"));
    // The text from before the edit is kept beside the typed one; cancelling needs it.
    EXPECT_EQ(item->savedText(), QStringLiteral("Rhein"));
    EXPECT_FALSE(t.canUndo());
    // An empty edit is not passed on, so the item keeps the last text that was not empty.
    t.type(QString());
    EXPECT_EQ(item->getText(), QStringLiteral("Main"));
}

TEST(TextTool, ANewTextTakesTheTypingAtOnce)
{
    TextTool t;
    // Showing the widget gives it a native window; windowHandle() is needed below to move the
    // focus.
    t.bounds.show();
    t.select(t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), true));
    t.panel->requestConfig(QStringLiteral("a"), true);
    // The click on the map that makes the next text leaves the map's window active.
    t.bounds.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == t.bounds.windowHandle(); }, 2000));
    TextContent *item = t.addText(QStringLiteral("b"), TextContent::getTextPlaceHolder(), false);
    t.select(item);
    // The panel is already open from the first request, so this one must bring the focus back to
    // it by itself.
    t.panel->requestConfig(QStringLiteral("b"), true);
    // Keys go to the window that has the focus, as the window system delivers them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == t.panel->windowHandle(); }, 2000));
    for (char key : {'E', 'l', 'b', 'e'})
        QTest::keyClick(QGuiApplication::focusWindow(), key);
    // The typed word stands alone: the placeholder was replaced and not added to.
    EXPECT_EQ(item->getText(), QStringLiteral("Elbe"));
}

TEST(TextTool, EndActions)
{
    // Deleted means the item is gone from the layer, Typed that it keeps "Main", Restored that it
    // is back at "Rhein".
    enum Outcome { Deleted, Typed, Restored };
    const struct
    {
        int id;
        bool confirmed;
        Outcome outcome;
        // An empty string means the saved text was cleared when the edit ended; "Rhein" means it
        // is still held. It is null for deleted items, which are never compared.
        const char *savedAfter;
        bool pointerClicked;
        bool visibleAfter;
    } cases[] = {
        {1025, false, Typed, "", true, false},
        {1025, true, Typed, "", true, false},
        {9, false, Deleted, nullptr, true, false},
        {9, true, Restored, "", true, false},
        {6, false, Deleted, nullptr, true, false},
        {6, true, Restored, "", true, false},
        {7, false, Deleted, nullptr, false, false},
        {7, true, Restored, "Rhein", false, false},
        {1024, true, Deleted, nullptr, true, false},
        {8, false, Typed, "Rhein", false, true},
    };
    for (const auto &c : cases) {
        TextTool t;
        TextContent *item = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), c.confirmed);
        t.select(item);
        t.panel->requestConfig(QStringLiteral("a"), true);
        t.type(QStringLiteral("Main"));
        QSignalSpy clicked(&t.pointer, &QAbstractButton::clicked);

        t.panel->slotClickedItem(c.id);

        EXPECT_EQ(clicked.size(), c.pointerClicked ? 1 : 0) << c.id << " " << c.confirmed;
        EXPECT_EQ(t.panel->isVisible(), c.visibleAfter) << c.id << " " << c.confirmed;
        // Looked up by name, since `item` may point to a deleted object by now.
        QGraphicsItem *left = t.paint()->getItem(QStringLiteral("a"));
        if (c.outcome == Deleted) {
            EXPECT_EQ(left, nullptr) << c.id << " " << c.confirmed;
            // Nothing below may run for a deleted item, because the checks read through `item`.
            continue;
        }
        ASSERT_EQ(left, item) << c.id << " " << c.confirmed;
        EXPECT_EQ(item->getText(), c.outcome == Typed ? QStringLiteral("Main") : QStringLiteral("Rhein"))
            << c.id << " " << c.confirmed;
        EXPECT_EQ(item->savedText(), QLatin1String(c.savedAfter)) << c.id << " " << c.confirmed;
        if (c.id == 1025) {
            // Confirming also turns a new item into a confirmed one, so a later cancel would
            // restore it instead of deleting it.
            EXPECT_TRUE(item->undoable);
            // Exactly one entry, from the text before editing to the final text.
            t.paint()->undoRedoManager()->undo();
            EXPECT_EQ(item->getText(), QStringLiteral("Rhein"));
            EXPECT_FALSE(t.canUndo());
        } else {
            EXPECT_FALSE(t.canUndo()) << c.id;
        }
    }
}

TEST(TextTool, OkWithAnEmptyEditRecordsNothing)
{
    TextTool t;
    TextContent *item = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), false);
    t.select(item);
    t.panel->requestConfig(QStringLiteral("a"), true);
    t.type(QString());
    t.panel->slotClickedItem(1025);
    // The empty edit never reached the item, so its text equals the saved one and there is no
    // change to record. The item still counts as confirmed afterwards.
    EXPECT_FALSE(t.canUndo());
    EXPECT_TRUE(item->undoable);
    EXPECT_EQ(item->getText(), QStringLiteral("Rhein"));
}

TEST(TextTool, StyleButtons)
{
    TextTool t;
    TextContent *item = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), true);
    t.select(item);
    Ui::FontUtilsWidget *f = t.panel->form();

    // The style buttons act on the selected item, so no requestConfig() is needed here. Weights
    // are on the 0 to 99 scale, where 50 is normal and 75 is bold.
    f->text_fett->click();
    EXPECT_FALSE(f->text_normal->isChecked());
    EXPECT_EQ(item->font().weight(), 75);
    f->text_kursiv->click();
    EXPECT_TRUE(item->font().italic());
    // Bold goes off while italic is still on, so the normal button must stay off. It comes back on
    // by itself when the last of the two is released.
    f->text_fett->click();
    EXPECT_FALSE(f->text_normal->isChecked());
    f->text_kursiv->click();
    EXPECT_TRUE(f->text_normal->isChecked());
    EXPECT_EQ(item->font().weight(), 50);
    EXPECT_FALSE(item->font().italic());

    // The other direction: with both styles on, one click on normal clears them together.
    f->text_fett->click();
    f->text_kursiv->click();
    f->text_normal->click();
    EXPECT_FALSE(f->text_fett->isChecked());
    EXPECT_FALSE(f->text_kursiv->isChecked());
    EXPECT_TRUE(f->text_normal->isChecked());
}

TEST(TextTool, StepButtonsTurnAndSizeTheItem)
{
    TextTool t;
    TextContent *item = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), true);
    item->setInitialContentRect(QRectF(-25, -10, 50, 20), 1.0f);
    t.select(item);
    Ui::FontUtilsWidget *f = t.panel->form();
    EXPECT_TRUE(f->btnRotateLeft->autoRepeat());
    // Two steps right and one left leave one step, which is 10 degrees.
    f->btnRotateRight->click();
    f->btnRotateRight->click();
    f->btnRotateLeft->click();
    EXPECT_EQ(item->rotation(), 10);
    // One step up adds half the size, from 50 x 20 to 75 x 30, and one step down returns exactly
    // to the start.
    f->btnScale_plus->click();
    EXPECT_EQ(item->contentRect().size(), QSizeF(75, 30));
    f->btnScale_minus->click();
    EXPECT_EQ(item->contentRect().size(), QSizeF(50, 20));
}

TEST(TextTool, ItemFontMovesTheControlsWithoutSendingItBack)
{
    TextTool t;
    QFont font(QStringLiteral("Courier"), 20);
    // Lies between normal (50) and bold (75), so it matches neither style button exactly.
    font.setWeight(63);
    TextContent *item = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), true);
    item->setFont(font);
    t.select(item);
    Ui::FontUtilsWidget *f = t.panel->form();
    // Both buttons start checked to make the effect visible: the request must uncheck normal and
    // leave bold alone. setChecked() emits no clicked signal, unlike click().
    f->text_fett->setChecked(true);
    f->text_normal->setChecked(true);

    t.panel->requestConfig(QStringLiteral("a"), true);
    EXPECT_TRUE(f->text_fett->isChecked()); // weight 63 leaves it
    EXPECT_FALSE(f->text_normal->isChecked());
    // The item's font is read back from its text, so compare what the text keeps of it.
    EXPECT_EQ(item->font().family(), font.family());
    EXPECT_EQ(item->font().pointSize(), font.pointSize());
    EXPECT_EQ(item->font().weight(), font.weight());
    EXPECT_FALSE(t.canUndo());
}

TEST(TextTool, PlacementBelowOrAboveTheItemInsideTheBounds)
{
    // The item is 100 x 40 and the panel 400 x 300. The second case fits below: x is 500 - 50 =
    // 450, y is 200 + 44 + 20 + 15 = 279, and 279 + 300 stays under 1000. The third gives -40 and
    // -121, both clamped to 0. In the first, the clamped x is 1599 - 400 = 1199, as the last pixel
    // column of the bounds is 1599.
    const struct
    {
        QPointF pos;
        QPoint topLeft;
    } cases[] = {
        // trunc(1501 - 50) = 1451, trunc(944 + 20 + 15) = 979: no room below, so above the
        // item (979 - 300 - 40 - 30 = 609), the right edge clamped; the item stays uncovered.
        {{1500.5, 900.4}, {1199, 609}},
        {{500, 200}, {450, 279}},
        {{10, -200}, {0, 0}},
    };
    for (const auto &c : cases) {
        const QRect place =
            FontUtilsWidget::placeBelow(c.pos, QSizeF(100, 40), QSize(400, 300), QRect(0, 0, 1600, 1000));
        EXPECT_EQ(place, QRect(c.topLeft, QSize(400, 300))) << c.pos.x();
    }

    // The panel itself moves there, keeping its size.
    TextTool t;
    TextContent *item = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), true);
    item->setPos(500, 200);
    t.select(item);
    t.panel->requestConfig(QStringLiteral("a"), true);
    const QSize size = t.panel->size();
    EXPECT_FALSE(size.isEmpty());
    EXPECT_EQ(t.panel->geometry(),
              FontUtilsWidget::placeBelow(item->scenePos(), item->boundingRect().size(), size, t.bounds.geometry()));
    // A second request at another place may move the panel but must not change its size.
    item->setPos(300, 100);
    t.panel->requestConfig(QStringLiteral("a"), true);
    EXPECT_EQ(t.panel->size(), size);
}

TEST(TextTool, SecondItemTakesOverTheEdit)
{
    TextTool t;
    TextContent *a = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), false);
    TextContent *b = t.addText(QStringLiteral("b"), QStringLiteral("Elbe"), true);
    t.select(a);
    t.panel->requestConfig(QStringLiteral("a"), true);
    t.type(QStringLiteral("x"));

    t.select(b);
    t.panel->requestConfig(QStringLiteral("b"), true);
    EXPECT_EQ(t.panel->textEdit()->toPlainText(), QStringLiteral("Elbe"));
    t.type(QStringLiteral("Oder"));
    EXPECT_EQ(b->getText(), QStringLiteral("Oder"));
    EXPECT_EQ(a->getText(), QStringLiteral("x"));

    // Cancelling concerns just the current item: "b" returns to its own saved text, while "a"
    // keeps what was typed before the switch.
    t.panel->slotClickedItem(9);
    EXPECT_EQ(a->getText(), QStringLiteral("x"));
    EXPECT_EQ(b->getText(), QStringLiteral("Elbe"));
}

TEST(TextTool, ConfirmedItemWithoutSavedTextKeepsItsTextOnCancel)
{
    TextTool t;
    TextContent *item = t.addText(QStringLiteral("a"), QStringLiteral("Rhein"), true);
    t.select(item);
    // The panel is shown directly, without requestConfig(), so no text was saved for the item.
    // Cancelling must then leave the text alone, as restoring the empty saved text would blank it.
    t.panel->show();
    t.panel->slotClickedItem(9);
    EXPECT_EQ(item->getText(), QStringLiteral("Rhein"));
}

TEST(TextTool, SettingsRoundTrip)
{
    const struct
    {
        bool normal;
        bool bold;
        bool italic;
    } cases[] = {{true, false, false}, {false, true, false}, {false, true, true}, {false, false, true}};
    for (const auto &c : cases) {
        // A new TextTool for each case brings its own temporary settings file, so no case reads
        // what an earlier one saved.
        TextTool t;
        Ui::FontUtilsWidget *f = t.panel->form();
        f->fontComboBox->setCurrentFont(QFont(QStringLiteral("Courier")));
        // Read back from the box, because the family it really holds may differ from the requested
        // one where that font is not installed.
        const QString family = f->fontComboBox->currentFont().family();
        f->text_normal->setChecked(c.normal);
        f->text_fett->setChecked(c.bold);
        f->text_kursiv->setChecked(c.italic);
        t.panel->saveData();

        // A second panel in the same services reads the stored values during initialize(). It is a
        // local with a parent, declared after `t`, so it is destroyed first and detaches itself
        // before `bounds` deletes its children.
        FontUtilsWidget other(&t.bounds);
        other.initialize(&t.tools, nullptr);
        EXPECT_EQ(other.form()->fontComboBox->currentFont().family(), family);
        EXPECT_EQ(other.form()->text_normal->isChecked(), c.normal);
        EXPECT_EQ(other.form()->text_fett->isChecked(), c.bold);
        EXPECT_EQ(other.form()->text_kursiv->isChecked(), c.italic);
    }
}

TEST(TextTool, EmptyFontSettingGivesTheNormalStyle)
{
    TextTool t;
    Ui::FontUtilsWidget *f = t.panel->form();
    // Starts from the opposite of the expected style and saves nothing, so the checks pass only if
    // restoreData() sets all three buttons itself.
    f->text_fett->setChecked(true);
    f->text_kursiv->setChecked(true);
    f->text_normal->setChecked(false);
    t.panel->restoreData();
    EXPECT_TRUE(f->text_normal->isChecked());
    EXPECT_FALSE(f->text_fett->isChecked());
    EXPECT_FALSE(f->text_kursiv->isChecked());
}

} // namespace
