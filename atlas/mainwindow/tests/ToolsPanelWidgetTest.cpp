// The map tools panel over a running product in miniature: its cells and groups, pressing
// cells from code, the order in which a click is dispatched, measuring, deleting, the
// drawing palette's placement, the undo and redo cells and the item configuration.
#include "BoxAnswerer.h"
#include "Button.h"
#include "FontUtilsWidget.h"
#include "GraphicsPathItem.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"
#include "PaletteWidget.h"
#include "PanelTestServices.h"
#include "TestCatalogue.h"
#include "TextContent.h"
#include "UndoRedoManager.h"
#include "UtilsItem.h"
#include "UtilsWidget.h"
#include "VLMainWidgetBasis.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "WirtschaftTabMenu.h"
#include "ui_UtilsWidget.h"

#include <QButtonGroup>
#include <QSignalSpy>
#include <QUndoCommand>

#include <gtest/gtest.h>

namespace {

const QString kMap = QStringLiteral("570310_001_01_01");

// Services, a main window frame and a view control whose active view has a real drawing
// layer, with the frame's tools panel initialised on them.
struct ToolsFixture
{
    // The order matters: the frame gets its view control and the control its views before the
    // panel is initialised on them. The recorder is connected last, so clicks made during
    // initialisation don't appear in clicked.
    ToolsFixture()
    {
        // The flag is static and outlives a panel. Without the reset, a palette placed in one test
        // would count as placed in the next.
        UtilsWidget::palettePlaced = false;
        frame.setViewControl(&control);
        control.initialize();
        tools = frame.utilsWidget();
        tools->initialize();
        connect();
    }

    // Records every id the groups dispatch.
    void connect()
    {
        // idClicked also fires for click() from code, so presses the panel makes itself are
        // recorded too, in the order in which they reach this lambda. The lambda holds this, so a
        // fixture must not be copied or moved.
        for (QButtonGroup *group : {tools->toolGroup(), tools->commandGroup()})
            QObject::connect(group, &QButtonGroup::idClicked, [this](int id) { clicked << id; });
    }

    PaintItemBasis *paint() const { return control.activeView()->paintManager(); }

    // The path goes straight into the drawing layer and no undo command is pushed for it here; the
    // delete test builds on that. The selectable flag is needed because Qt ignores
    // setSelected(true) on an item without it.
    GraphicsPathItem *addPath(const QString &id)
    {
        auto *path = new GraphicsPathItem;
        path->name = id;
        path->setPathType(2);
        path->setFlag(QGraphicsItem::ItemIsSelectable);
        paint()->addPaintItem(path);
        return path;
    }

    // Gives the active view a catalogue map of that scale denominator.
    void showMapOfScale(int massstab)
    {
        // 10 km drawn over 400 pixels gives 10000 / 400 = 25 metres per pixel, the value the
        // measuring test expects whatever the scale denominator is.
        MapInfoExt *entry = catalogue.add(kMap);
        entry->scaleKm = 10;
        entry->scalePx = 400;
        entry->massstab = massstab;
        control.activeView()->mapRecord()->setMap(kMap, false);
    }

    // Members are built from top to bottom and destroyed in reverse, so the services and the
    // catalogue are there before the frame and the control and outlive both.
    PanelTestServices services;
    TestCatalogue catalogue;
    VLMainWidgetBasis frame{QStringLiteral("skin")};
    VLViewControl control;
    UtilsWidget *tools = nullptr;
    QList<int> clicked;
};

// A step of history that changes nothing.
class NoChange : public QUndoCommand
{
};

TEST(ToolsPanel, CellsGroupsAndStartState)
{
    ToolsFixture f;
    // Ids 3157 to 3161 are the exclusive tools, of which one is checked at a time; the rest are
    // commands. Note that undo is 3164 and redo 3163, not the other way round.
    const struct
    {
        const char *cell;
        int id;
        bool tool;
        bool checkable;
    } cells[] = {
        {"Pointer", 3157, true, true},   {"Paint", 3158, true, true},       {"Messen", 3159, true, true},
        {"Text", 3160, true, true},      {"Flag", 3161, true, true},        {"Loeschen", 3162, false, false},
        {"Undo", 3164, false, false},    {"Redo", 3163, false, false},      {"Snapshot", 3165, false, false},
        {"Screenshot", 3166, false, false}, {"ColoredOverlay", 3167, false, true}, {"Notiz", 3168, false, false},
    };
    EXPECT_TRUE(f.tools->toolGroup()->exclusive());
    EXPECT_FALSE(f.tools->commandGroup()->exclusive());
    for (const auto &c : cells) {
        auto *item = f.tools->findChild<UtilsItem *>(c.cell);
        ASSERT_NE(item, nullptr) << c.cell;
        QButtonGroup *group = c.tool ? f.tools->toolGroup() : f.tools->commandGroup();
        EXPECT_EQ(group->id(item->btn()), c.id) << c.cell;
        EXPECT_EQ(item->btn()->isCheckable(), c.checkable) << c.cell;
        EXPECT_EQ(item->btn()->showLine, c.id != 3168) << c.cell;
        EXPECT_FALSE(item->btn()->toolTip().isEmpty()) << c.cell;
    }
    EXPECT_EQ(f.tools->objectName(), QStringLiteral("werkzeugewidget"));
    // A fresh panel starts on the pointer with paint mode 0, and with no history yet both history
    // cells are disabled.
    EXPECT_EQ(f.tools->toolGroup()->checkedId(), 3157);
    EXPECT_FALSE(f.tools->button(3164)->isEnabled());
    EXPECT_FALSE(f.tools->button(3163)->isEnabled());
    EXPECT_EQ(f.paint()->paintMode(), 0);
}

TEST(ToolsPanel, ButtonClickPressesOnlyItsCells)
{
    // 3165 and 3168 are real cells that buttonClick still leaves alone, while 10 and 4711 belong
    // to no cell. A test that needs the cut-out therefore has to click its button directly.
    const struct
    {
        int id;
        bool pressed;
    } cases[] = {
        {3157, true}, {3158, true}, {3159, true},  {3160, true},  {3161, true},  {3162, true}, {3163, true},
        {3164, true}, {3166, true}, {3167, true},  {3165, false}, {3168, false}, {10, false},  {4711, false},
    };
    for (const auto &c : cases) {
        // Each id gets a fresh fixture, so the tool or panel left by one press can't influence the
        // next.
        ToolsFixture f;
        f.showMapOfScale(250000);
        // Undo and redo start disabled, and click() on a disabled button does nothing. Without
        // these two calls 3163 and 3164 would record no click.
        f.tools->slotCanUndoChanged(true);
        f.tools->slotCanRedoChanged(true);
        f.clicked.clear();
        {
            // Delete with nothing to delete answers with a box.
            BoxAnswerer boxes({QMessageBox::Ok});
            f.tools->buttonClick(c.id);
        }
        if (c.pressed) {
            // This asks for containment and not equality, because one press can cause another:
            // delete (3162) also presses the pointer (3157).
            EXPECT_TRUE(f.clicked.contains(c.id)) << c.id;
        } else {
            EXPECT_TRUE(f.clicked.isEmpty()) << c.id;
        }
    }
}

TEST(ToolsPanel, NeutralBackgroundCellTogglesAndStaysUnchecked)
{
    ToolsFixture f;
    MoveZoomScene *scene = f.control.activeView()->scene();
    scene->setFileName(QStringLiteral("K_570310_010_01_01.idx"), true);
    ASSERT_FALSE(scene->isColoredOverlay());
    f.tools->buttonClick(3167);
    EXPECT_TRUE(scene->isColoredOverlay());
    // The cell is checkable, yet its check mark is gone after each click. Whether the overlay is
    // on has to be read from the scene and not from the button.
    EXPECT_FALSE(f.tools->button(3167)->isChecked());
    f.tools->buttonClick(3167);
    EXPECT_FALSE(scene->isColoredOverlay());
    EXPECT_FALSE(f.tools->button(3167)->isChecked());
}

TEST(ToolsPanel, SetEnabledOnlyForItsCells)
{
    ToolsFixture f;
    for (int id = 3157; id <= 3168; ++id) {
        f.tools->setEnabled(id, false);
        // setEnabled reaches 3157 to 3164 and 3166. The cells 3165, 3167 and 3168 ignore it and
        // stay enabled, so they pass the second check without having changed.
        const bool follows = id <= 3164 || id == 3166;
        EXPECT_EQ(f.tools->button(id)->isEnabled(), !follows) << id;
        f.tools->setEnabled(id, true);
        EXPECT_TRUE(f.tools->button(id)->isEnabled()) << id;
    }
}

TEST(ToolsPanel, PaletteModesClickPaintOnlyForDrawingModes)
{
    for (int mode : {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 14, 16}) {
        ToolsFixture f;
        f.tools->show();
        f.clicked.clear();
        emit f.tools->palette->signalSetPaintMode(mode);
        // The modes 1 to 5, 11, 12 and 14 press Paint; these five do not. Mode 12, for example,
        // records {3158} on the first signal and nothing on the second, while mode 8 records
        // nothing either time.
        const bool stops = mode == 0 || mode == 6 || mode == 8 || mode == 10 || mode == 16;
        EXPECT_EQ(f.clicked, stops ? QList<int>() : QList<int>{3158}) << mode;
        // A second drawing mode finds Paint checked and clicks nothing more.
        f.clicked.clear();
        emit f.tools->palette->signalSetPaintMode(mode);
        EXPECT_TRUE(f.clicked.isEmpty()) << mode;
    }
}

TEST(ToolsPanel, DispatcherOrder)
{
    // Every id but delete closes an open text tool; every id but Paint hides the palette
    // and the signature panel and clears drawingActive.
    for (int id : {3157, 3158, 3159, 3160, 3162, 3163, 3164, 3168, 17, 18, 19}) {
        ToolsFixture f;
        f.showMapOfScale(250000);
        f.tools->show();
        f.tools->textPanel->show();
        f.tools->palette->show();
        WirtschaftTabMenu *signatures = f.frame.wirtschaftTabMenu();
        signatures->show();
        // The text tool, the palette, the signature panel and this flag are all switched on by
        // hand, so whatever is off afterwards was switched off by the dispatcher.
        f.tools->drawingActive = true;
        QSignalSpy util(f.tools, &UtilsWidget::signalUtil);
        {
            BoxAnswerer boxes({QMessageBox::Ok});
            // Calling the slot directly skips the buttons, so the check state of the tool group
            // doesn't change first and ids without a button can be tried as well.
            f.tools->slotClickedItem(id);
        }
        // Delete returns to the pointer, whose click closes the text tool in turn.
        EXPECT_FALSE(f.tools->textPanel->isVisible()) << id;
        EXPECT_EQ(f.tools->palette->isVisible(), id == 3158) << id;
        EXPECT_EQ(signatures->isVisible(), id == 3158) << id;
        EXPECT_EQ(f.tools->drawingActive, id == 3158) << id;
        const bool unhandled = id == 17 || id == 18 || id == 19;
        EXPECT_EQ(util.count(), unhandled ? 1 : 0) << id;
        if (unhandled) {
            EXPECT_EQ(util.first().first().toInt(), id);
        }
    }
}

TEST(ToolsPanel, SignatureToolShowsItsPanelAgain)
{
    ToolsFixture f;
    f.tools->buttonClick(3161);
    EXPECT_TRUE(f.frame.wirtschaftTabMenu()->isVisible());
    f.tools->buttonClick(3157);
    EXPECT_FALSE(f.frame.wirtschaftTabMenu()->isVisible());
}

TEST(ToolsPanel, ScreenshotAndCutOutSwitchToThePointerFirst)
{
    for (int id : {3165, 3166}) {
        ToolsFixture f;
        // Measuring is chosen first so that the return to the pointer shows in checkedId, which
        // would be 3157 from the start otherwise.
        f.tools->buttonClick(3159);
        f.clicked.clear();
        // The button itself is clicked because buttonClick does not press 3165.
        f.tools->button(id)->click();
        ASSERT_GE(f.clicked.size(), 2) << id;
        // The pointer's click comes before the cell's own id. Only the first two entries are
        // compared, so further clicks may follow.
        EXPECT_EQ(f.clicked.mid(0, 2), (QList<int>{3157, id}));
        EXPECT_EQ(f.tools->toolGroup()->checkedId(), 3157);
    }
}

TEST(ToolsPanel, MeasuringWarnsOnSmallScalesAndStillMeasures)
{
    // Both limits are tried on either side. The warning starts at exactly 50000000, and the
    // large-scale flag holds below 500000, so 499999 has it and 500000 has not. A denominator of
    // -1 counts as below the limit and gives no warning.
    const struct
    {
        int massstab;
        bool warns;
        bool oneDecimal;
    } cases[] = {
        {49999999, false, false},
        {50000000, true, false},
        {499999, false, true},
        {500000, false, false},
        {-1, false, true},
    };
    for (const auto &c : cases) {
        ToolsFixture f;
        f.showMapOfScale(c.massstab);
        BoxAnswerer boxes({QMessageBox::Ok});
        f.tools->buttonClick(3159);
        ASSERT_EQ(boxes.texts.size(), c.warns ? 1 : 0) << c.massstab;
        if (c.warns) {
            EXPECT_EQ(boxes.titles.first(), QStringLiteral("Information"));
            EXPECT_EQ(boxes.texts.first(),
                      QStringLiteral("Das Messen von Entfernungen in Karten dieses Maßstabes führt nur zu "
                                     "Näherungswerten."));
        }
        // The warning only informs: paint mode 8 is set after the box just as it is without one.
        EXPECT_EQ(f.paint()->paintMode(), 8) << c.massstab;
        EXPECT_EQ(f.paint()->distanceMetresPerPixel(), 25.0f) << c.massstab;
        EXPECT_EQ(f.paint()->isDistanceLargeScale(), c.oneDecimal) << c.massstab;
    }
}

TEST(ToolsPanel, DeleteTakesTheSelectionOrAsksForAll)
{
    enum Start { Selected, History, Nothing };
    // The selection comes first and is deleted without a question. With no selection but some
    // history the user is asked about everything, and No keeps both paths. With neither, the box
    // reports nothing to delete although two paths lie in the layer, since they were added without
    // history.
    const struct
    {
        const char *name;
        Start start;
        QMessageBox::StandardButton answer;
        int itemsLeft;
        const char *box;
    } cases[] = {
        {"selected item", Selected, QMessageBox::NoButton, 1, nullptr},
        {"history, Yes", History, QMessageBox::Yes, 0, "Alle Zeichnungen, Texte, Signaturen und Notizen löschen?"},
        {"history, No", History, QMessageBox::No, 2, "Alle Zeichnungen, Texte, Signaturen und Notizen löschen?"},
        {"nothing", Nothing, QMessageBox::Ok, 2, "Keine Elemente zum Löschen vorhanden."},
    };
    for (const auto &c : cases) {
        ToolsFixture f;
        GraphicsPathItem *first = f.addPath(QStringLiteral("a"));
        f.addPath(QStringLiteral("b"));
        // An empty command is enough to give the stack a history, and it leaves the two paths as
        // they are, so the item counts depend on the answer alone.
        if (c.start == History)
            f.paint()->undoRedoManager()->push(new NoChange);
        // Starting from the measuring tool makes the final check for 3157 meaningful, as the
        // pointer is what a fresh panel has checked.
        f.tools->buttonClick(3159);
        // Choosing a tool clears the selection: the item is selected afterwards.
        if (c.start == Selected)
            first->setSelected(true);
        f.clicked.clear();
        BoxAnswerer boxes({c.answer});
        f.tools->buttonClick(3162);
        EXPECT_EQ(f.paint()->paintItems().size(), c.itemsLeft) << c.name;
        if (c.start == Selected) {
            EXPECT_EQ(f.paint()->getItem(QStringLiteral("a")), nullptr) << c.name;
        }
        ASSERT_EQ(boxes.texts.size(), c.box ? 1 : 0) << c.name;
        if (c.box) {
            EXPECT_EQ(boxes.texts.first(), QString::fromUtf8(c.box)) << c.name;
            EXPECT_EQ(boxes.titles.first(), c.start == History ? QStringLiteral("Zeichnungen")
                                                               : QStringLiteral("Information"))
                << c.name;
        }
        // The pointer is pressed from within the delete command.
        EXPECT_EQ(f.clicked.size(), 2) << c.name;
        EXPECT_TRUE(f.clicked.contains(3162) && f.clicked.contains(3157)) << c.name;
        EXPECT_EQ(f.tools->toolGroup()->checkedId(), 3157) << c.name;
    }
}

TEST(ToolsPanel, PaletteIsPlacedBesideThePanelOnce)
{
    ToolsFixture f;
    f.tools->show();
    const QRect panel = f.tools->geometry();
    f.tools->buttonClick(3158);
    ASSERT_TRUE(f.tools->palette->isVisible());
    EXPECT_TRUE(f.tools->drawingActive);
    // QRect::right() is left + width - 1, so adding 6 leaves a gap of five pixels. A panel at (0,
    // 0) that is 100 wide would put the palette at (105, 100): the vertical offset is the panel's
    // width, not its height.
    EXPECT_EQ(f.tools->palette->pos(), QPoint(panel.right() + 6, panel.top() + panel.width()));
    EXPECT_EQ(f.tools->heightPalette(), f.tools->palette->geometry().height());

    // This move plays the user's part. Closing and reopening the palette must not run the
    // placement again.
    f.tools->palette->move(300, 200);
    f.tools->buttonClick(3157);
    EXPECT_FALSE(f.tools->palette->isVisible());
    f.tools->buttonClick(3158);
    EXPECT_TRUE(f.tools->palette->isVisible());
    EXPECT_EQ(f.tools->palette->pos(), QPoint(300, 200));

    // A second panel in the same process keeps the palette where it is put.
    ToolsFixture other;
    // The constructor of the second fixture has just reset the flag, so it is set again here to
    // get the state of a process in which the palette was already placed.
    UtilsWidget::palettePlaced = true;
    other.tools->show();
    other.tools->palette->move(10, 20);
    other.tools->buttonClick(3158);
    EXPECT_EQ(other.tools->palette->pos(), QPoint(10, 20));
}

TEST(ToolsPanel, HiddenPanelShowsNoPaletteAndHidingTakesItAlong)
{
    ToolsFixture f;
    // The panel has not been shown yet, so Paint becomes the chosen tool but opens no palette and
    // leaves drawingActive false.
    f.tools->buttonClick(3158);
    EXPECT_FALSE(f.tools->palette->isVisible());
    EXPECT_FALSE(f.tools->drawingActive);

    f.tools->show();
    f.tools->buttonClick(3158);
    f.tools->textPanel->show();
    f.tools->hide();
    EXPECT_FALSE(f.tools->palette->isVisible());
    EXPECT_FALSE(f.tools->textPanel->isVisible());
    f.tools->show();
    // Paint was still in use when the panel was hidden, so the palette comes back with it. After
    // the change to measuring below, showing the panel leaves the palette closed.
    EXPECT_TRUE(f.tools->palette->isVisible());

    f.tools->buttonClick(3159);
    f.tools->hide();
    f.tools->show();
    EXPECT_FALSE(f.tools->palette->isVisible());
}

TEST(ToolsPanel, UndoAndRedoCellsFollowTheHistory)
{
    ToolsFixture f;
    QAbstractButton *undo = f.tools->button(3164);
    QAbstractButton *redo = f.tools->button(3163);
    // The slots are called directly with no command on the stack, so each cell's answer to a
    // single signal can be seen.
    f.tools->slotCanUndoChanged(true);
    f.tools->slotCanRedoChanged(true);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    f.tools->slotCleanChanged(false);
    EXPECT_TRUE(redo->isEnabled());
    // A clean history disables redo and leaves undo alone; only slotCanUndoChanged(false) disables
    // undo. An unclean one, as above, changes nothing for redo.
    f.tools->slotCleanChanged(true);
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(undo->isEnabled());
    f.tools->slotCanUndoChanged(false);
    EXPECT_FALSE(undo->isEnabled());
}

TEST(ToolsPanel, DeselectedItemsReturnToThePointerUnlessAToolHoldsOn)
{
    // Deselecting presses the pointer only where no tool is in use. Measuring and a palette mode
    // hold on for paths and texts alike; writing and stamping are tried with a text.
    const struct
    {
        const char *name;
        int tool;           // the tool chosen before
        bool paletteMode;   // a palette mode in force
        bool text;          // a text item rather than a path
        bool clicksPointer;
    } cases[] = {
        {"path under the pointer", 3157, false, false, true},
        {"path under a palette mode", 3158, true, false, false},
        {"path while measuring", 3159, false, false, false},
        {"text under the pointer", 3157, false, true, true},
        {"text while measuring", 3159, false, true, false},
        {"text while writing", 3160, false, true, false},
        {"text while stamping", 3161, false, true, false},
        {"text under a palette mode", 3158, true, true, false},
    };
    for (const auto &c : cases) {
        ToolsFixture f;
        // A denominator of 250000 is far below the warning limit, so choosing the measuring tool
        // opens no box and the empty answer list is enough.
        f.showMapOfScale(250000);
        f.tools->show();
        {
            BoxAnswerer boxes({});
            f.tools->buttonClick(c.tool);
        }
        if (c.paletteMode)
            f.tools->palette->slotSetPaintMode(2);
        QString id = QStringLiteral("p");
        if (c.text) {
            auto *text = new TextContent;
            text->name = id;
            f.paint()->addPaintItem(text);
        } else {
            f.addPath(id);
        }
        f.clicked.clear();
        // The second argument tells selection from deselection; false means that the item has just
        // lost its selection.
        f.tools->slotRequestConfig(id, false);
        EXPECT_EQ(f.clicked, c.clicksPointer ? QList<int>{3157} : QList<int>()) << c.name;
    }
}

TEST(ToolsPanel, SelectedPathConfiguresThePalette)
{
    ToolsFixture f;
    GraphicsPathItem *path = f.addPath(QStringLiteral("p"));
    // The type set by addPath is 2. Using 12 here shows that the palette takes its mode from the
    // item, with the path type serving as the button id.
    path->setPathType(12);
    f.tools->slotRequestConfig(QStringLiteral("p"), true);
    EXPECT_EQ(f.tools->palette->modeGroup()->checkedId(), 12);
    // The test never shows the tools panel, yet the palette opens. A press of Paint on a hidden
    // panel does not do that.
    EXPECT_TRUE(f.tools->palette->isVisible());
    // An unknown id changes nothing.
    f.clicked.clear();
    // With a known path this same call would press the pointer. An id that the layer can't find
    // has to leave the tool alone.
    f.tools->slotRequestConfig(QStringLiteral("unknown"), false);
    EXPECT_TRUE(f.clicked.isEmpty());
}

TEST(ToolsPanel, MinimiseLabelCollapsesAndRestores)
{
    ToolsFixture f;
    f.tools->show();
    QWidget *body = f.tools->form()->utilsBody;
    // One id does both: the first call collapses the panel and the second restores it, depending
    // on the collapsed flag.
    f.tools->slotClickedItem(4);
    EXPECT_TRUE(f.tools->collapsed);
    EXPECT_FALSE(body->isVisible());
    f.tools->slotClickedItem(4);
    EXPECT_FALSE(f.tools->collapsed);
    EXPECT_TRUE(body->isVisible());
}

TEST(ToolsPanel, WithoutActiveViewTheCellsDoNothing)
{
    PanelTestServices services;
    // This frame gets no view control, which is why the test does without ToolsFixture. Each of
    // the twelve cell ids must then return without a box and without changing the checked tool.
    VLMainWidgetBasis frame{QStringLiteral("skin")};
    UtilsWidget *tools = frame.utilsWidget();
    tools->initialize();
    BoxAnswerer boxes({});
    for (int id = 3157; id <= 3168; ++id)
        tools->slotClickedItem(id);
    EXPECT_EQ(boxes.texts.size(), 0);
    EXPECT_EQ(tools->toolGroup()->checkedId(), 3157);
}

} // namespace
