/*
 * Checks how the drawing palette keeps three things in step: its own buttons and colour menu, the
 * paint manager of the active view, and the tools panel of the frame. Clicks and line-width slots
 * travel from the palette to the paint manager, while requestConfig and itemPaintUtils bring an
 * item's settings back into the palette. Most tests build a fresh fixture, change one side and
 * then read the others. The last test leaves out the view control to show what the palette still
 * does alone.
 */
#include "ColorMenu.h"
#include "GraphicsPathItem.h"
#include "PaintItemManager.h"
#include "PaletteWidget.h"
#include "PanelTestServices.h"
#include "TextContent.h"
#include "UtilsWidget.h"
#include "VLMainWidgetBasis.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ui_PaletteWidget.h"

#include <QButtonGroup>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Black is the colour the menu starts with; red and grey differ from it, so an applied colour can
// be told from an untouched one.
const QColor kBlack(0, 0, 0, 255);
const QColor kRed(255, 24, 20);
const QColor kGrey(128, 128, 128);

// A running product in miniature: a main window frame and a view control whose active
// view holds a real drawing layer, and the palette initialised on them and wired to the
// frame's tools panel.
struct PaletteFixture
{
    explicit PaletteFixture(double scale = 1.0) : services(scale)
    {
        // As the tools panel does with its own palette.
        frame.setViewControl(&control);
        palette.setViewControl(&control);
        // Tests read the reaction to this palette from frame.utilsWidget(), so it has to be this
        // frame's panel that is connected. The palette is initialised last, once its view control
        // is set and initialised.
        frame.utilsWidget()->connectPalette(&palette);
        control.initialize();
        palette.initialize();
    }

    // Dereferences the active view unchecked, so a view must be active.
    PaintItemBasis *paint() const { return control.activeView()->paintManager(); }

    // A path in the drawing layer, drawn in `mode` with the pen.
    GraphicsPathItem *addPath(const QString &id, int mode, const QPen &pen)
    {
        auto *path = new GraphicsPathItem;
        // The id is stored as the item's name, the same string the tests later pass to
        // requestConfig.
        path->name = id;
        path->setPathType(mode);
        path->setPen(pen);
        paint()->addPaintItem(path);
        return path;
    }

    int checkedWidth() const { return palette.widthGroup()->checkedId(); }
    int checkedMode() const { return palette.modeGroup()->checkedId(); }
    bool widthsEnabled() const
    {
        // Reads the state of the first button and expects the others to match it, so a
        // half-disabled group fails the test instead of passing as one answer. The group must not
        // be empty.
        const auto buttons = palette.widthGroup()->buttons();
        const bool first = buttons.first()->isEnabled();
        for (QAbstractButton *button : buttons)
            EXPECT_EQ(button->isEnabled(), first) << button->objectName().toStdString();
        return first;
    }

    // Members are built in this order and destroyed in reverse, so the services with their scale
    // exist before the widgets and outlive them.
    PanelTestServices services;
    VLMainWidgetBasis frame{QStringLiteral("skin")};
    VLViewControl control;
    PaletteWidget palette;
};

TEST(Palette, WidthTableFollowsTheScale)
{
    const struct
    {
        double scale;
        QVector<int> widths; // ids 0 to 6
    } cases[] = {
        {1.0, {0, 2, 3, 4, 6, 9, 12}},
        {1.5, {0, 3, 4, 6, 9, 13, 18}},
    };
    for (const auto &c : cases) {
        PaletteFixture f(c.scale);
        for (int id = 0; id <= 6; ++id)
            EXPECT_EQ(f.palette.lineWidth(id), c.widths[id]) << "scale " << c.scale << " id " << id;
        // An id past the end of the table yields 0, the same as id 0.
        EXPECT_EQ(f.palette.lineWidth(7), 0);
    }
}

TEST(Palette, SelectedPathShowsItsWidthOnlyWhenAButtonHasIt)
{
    // The pen width is looked up backwards in the table for scale 1.0: 12 is id 6, which has a
    // button, while 9 is id 5, which has none. The 4 in the other rows is the initially checked
    // btnPx3.
    const struct
    {
        int penWidth;
        int checkedAfter;
    } cases[] = {
        {3, 4},  // id 2: no button, the buttons stay
        {9, 4},  // id 5: no button
        {12, 6}, // btnPx4
        {2, 1},  // btnPx1
        {7, 4},  // no id at all
    };
    for (const auto &c : cases) {
        // A new palette for each row, since a kept width would carry over: after the row with pen
        // width 2, the row with 7 would find id 1 checked instead of 4.
        PaletteFixture f;
        f.addPath(QStringLiteral("p"), 2, QPen(kGrey, c.penWidth));
        f.palette.requestConfig(QStringLiteral("p"), true);
        EXPECT_EQ(f.checkedWidth(), c.checkedAfter) << "pen width " << c.penWidth;
        EXPECT_EQ(f.checkedMode(), 2) << "pen width " << c.penWidth;
        EXPECT_EQ(f.palette.colorMenu()->color(), kGrey) << "pen width " << c.penWidth;
        EXPECT_TRUE(f.palette.isVisible());
    }
}

TEST(Palette, WidthWithoutEntryAppliesZero)
{
    PaletteFixture f;
    f.palette.slotChangeLineWidth(6);
    EXPECT_EQ(f.paint()->pen().widthF(), 12.0);
    // Id 2 has no button but does have a table entry, so the slot still applies its width of 3.
    f.palette.slotChangeLineWidth(2);
    EXPECT_EQ(f.paint()->pen().widthF(), 3.0);
    f.palette.slotChangeLineWidth(7);
    EXPECT_EQ(f.paint()->pen().widthF(), 0.0);
}

TEST(Palette, InitialState)
{
    PaletteFixture f;
    // These defaults, mode 1 and width id 4, are what other tests expect when a call must leave
    // the buttons alone.
    EXPECT_TRUE(f.palette.form()->btnFreehand->isChecked());
    EXPECT_TRUE(f.palette.form()->btnPx3->isChecked());
    EXPECT_EQ(f.palette.colorMenu()->color(), kBlack);
    EXPECT_TRUE(f.widthsEnabled());
    EXPECT_EQ(f.palette.objectName(), QStringLiteral("palettewidget"));
    EXPECT_FALSE(f.palette.rememberState);
}

TEST(Palette, ShapeButtonsSetTheModeAndTheWidthButtons)
{
    const struct
    {
        const char *button;
        int mode;
        bool widths;
    } cases[] = {
        {"btnFreehandFill", 4, false}, {"btnPolygonFill", 5, false}, {"btnLine", 2, true},
        {"btnTriangleFill", 11, false}, {"btnPolyLine", 3, true},     {"btnRectFill", 12, false},
        {"btnFreehand", 1, true},       {"btnCircleFill", 14, false},
    };
    // One palette serves all rows, so the width buttons must also come back on after a filled
    // shape, as from btnPolygonFill to btnLine.
    PaletteFixture f;
    QSignalSpy reported(&f.palette, &PaletteWidget::signalSetPaintMode);
    UtilsWidget *tools = f.frame.utilsWidget();
    for (const auto &c : cases) {
        // Reset before each click, otherwise the flag left by the previous row would satisfy the
        // check.
        tools->drawingActive = false;
        f.palette.findChild<QAbstractButton *>(c.button)->click();
        EXPECT_EQ(f.paint()->paintMode(), c.mode) << c.button;
        EXPECT_EQ(f.widthsEnabled(), c.widths) << c.button;
        EXPECT_TRUE(tools->drawingActive) << c.button;
        ASSERT_FALSE(reported.isEmpty());
        EXPECT_EQ(reported.takeLast().at(0).toInt(), c.mode) << c.button;
    }
}

TEST(Palette, ItemSettingsOfModesWithoutShapeChangeNothing)
{
    for (const int mode : {-1, 0, 6, 7, 8, 9, 10, 16}) {
        PaletteFixture f;
        f.palette.form()->btnLine->click();
        // Grey goes to the paint manager directly, past the palette, so pen and menu now differ.
        // Red in either, or one copied to the other, would show below.
        f.paint()->changePaintColor(2, kGrey);
        f.palette.itemPaintUtils(mode, kRed, 6);
        EXPECT_EQ(f.checkedMode(), 2) << mode;
        EXPECT_EQ(f.checkedWidth(), 4) << mode;
        EXPECT_EQ(f.palette.colorMenu()->color(), kBlack) << mode;
        EXPECT_EQ(f.paint()->pen().color(), kGrey) << mode;
        EXPECT_TRUE(f.widthsEnabled()) << mode;
    }
}

TEST(Palette, ItemSettingsOfOtherModesApplyTheColour)
{
    // 13 has no shape button: the colour is applied, the buttons stay as they are.
    PaletteFixture f;
    f.palette.itemPaintUtils(13, kRed, 6);
    EXPECT_EQ(f.palette.colorMenu()->color(), kRed);
    EXPECT_EQ(f.paint()->pen().color(), kRed);
    EXPECT_EQ(f.checkedMode(), 1);
    // Only the shape button stays: width id 6 is checked although mode 13 also disables the width
    // buttons.
    EXPECT_EQ(f.checkedWidth(), 6);
    EXPECT_FALSE(f.widthsEnabled());

    // A filled shape checks its button and disables the widths, without applying the mode.
    f.palette.itemPaintUtils(12, kGrey, 0);
    EXPECT_EQ(f.checkedMode(), 12);
    // Width id 0 has no button, so id 6 from the previous call remains checked.
    EXPECT_EQ(f.checkedWidth(), 6);
    EXPECT_NE(f.paint()->paintMode(), 12);
}

TEST(Palette, RequestConfigOnlyForDrawnPaths)
{
    PaletteFixture f;
    f.addPath(QStringLiteral("measure"), PaintItem::Distance, QPen(kRed, 12));
    f.addPath(QStringLiteral("shape"), 5, QPen(kRed, 12));
    auto *text = new TextContent;
    text->setText(QStringLiteral("Rhein"));
    text->name = QStringLiteral("text");
    f.paint()->addPaintItem(text);

    // A measuring line and a text item neither show nor change the palette; nor does an
    // unknown id.
    for (const char *id : {"measure", "text", "unknown"}) {
        f.palette.requestConfig(QLatin1String(id), true);
        EXPECT_FALSE(f.palette.isVisible()) << id;
        EXPECT_EQ(f.checkedMode(), 1) << id;
        EXPECT_EQ(f.checkedWidth(), 4) << id;
        EXPECT_EQ(f.palette.colorMenu()->color(), kBlack) << id;
    }

    f.palette.requestConfig(QStringLiteral("shape"), true);
    EXPECT_TRUE(f.palette.isVisible());
    EXPECT_EQ(f.checkedMode(), 5);
    EXPECT_EQ(f.checkedWidth(), 6);
    EXPECT_FALSE(f.widthsEnabled());

    // Deselecting any path hides the palette; deselecting a text item does not.
    f.palette.requestConfig(QStringLiteral("text"), false);
    // The text item has to come first, while the palette is still visible. The measuring line then
    // hides it, although selecting that line would not have shown it.
    EXPECT_TRUE(f.palette.isVisible());
    f.palette.requestConfig(QStringLiteral("measure"), false);
    EXPECT_FALSE(f.palette.isVisible());
}

TEST(Palette, SetValuesHandsThePaletteToTheController)
{
    PaletteFixture f;
    // Fills the palette with mode 3, red and width id 1, which is 2 pixels at scale 1.0. The
    // values set next on the paint manager all differ, so each match after setValues must come
    // from the palette.
    f.palette.itemPaintUtils(3, kRed, 1);
    // Another view's settings were in force in the controller.
    f.paint()->setPaintMode(0);
    f.paint()->changeLineWidth(20);
    f.paint()->changePaintColor(3, kGrey);

    f.palette.setValues();
    EXPECT_EQ(f.paint()->paintMode(), 3);
    EXPECT_EQ(f.paint()->pen().widthF(), 2.0);
    EXPECT_EQ(f.paint()->pen().color(), kRed);
    EXPECT_EQ(f.checkedMode(), 3);
    EXPECT_EQ(f.checkedWidth(), 1);
}

TEST(Palette, CloseLabelSwitchesToThePointer)
{
    PaletteFixture f;
    UtilsWidget *tools = f.frame.utilsWidget();
    // Starts from another tool, so that the pointer tool is a real change. The spy is created
    // afterwards and does not count this step.
    tools->buttonClick(UtilsWidget::MeasureToolId);
    f.palette.show();
    QSignalSpy clicked(tools->toolGroup(), &QButtonGroup::idClicked);

    f.palette.slotClickedItem(4);
    EXPECT_TRUE(f.palette.isVisible());
    EXPECT_TRUE(clicked.isEmpty());

    f.palette.slotClickedItem(5);
    EXPECT_FALSE(f.palette.isVisible());
    EXPECT_EQ(tools->toolGroup()->checkedId(), int(UtilsWidget::PointerTool));
    // QButtonGroup emits idClicked for clicks, not for setChecked, so a single signal shows that
    // the switch went through a click.
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().at(0).toInt(), int(UtilsWidget::PointerTool));
}

TEST(Palette, WithoutViewNothingIsApplied)
{
    PanelTestServices services;
    // No view control is set, so paintManager() is null and every call below has to cope with
    // that. The shape button still becomes checked, because that state belongs to the palette
    // itself.
    PaletteWidget palette;
    palette.initialize();
    palette.form()->btnRectFill->click();
    palette.slotChangeLineWidth(6);
    palette.requestConfig(QStringLiteral("p"), true);
    palette.setValues();
    EXPECT_EQ(palette.paintManager(), nullptr);
    EXPECT_EQ(palette.modeGroup()->checkedId(), 12);
    EXPECT_FALSE(palette.isVisible());
}

} // namespace
