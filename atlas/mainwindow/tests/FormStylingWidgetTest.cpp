/*
 * Runs the styling of each form and compares the resulting style sheets, colours and pictures with
 * exact expected values. The fixture loads a colour table in which a colour spells out its id, so
 * a wrong id shows directly in a failed string. checkRows() compares style sheets and the pictures
 * of clickable labels, while checkButtons() compares the colour and font fields of painted
 * buttons. A test creates PanelTestServices, then the form, calls initUi() unless the constructor
 * already styles it, and finds the widgets by object name.
 */
#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "HeaderWidgetV.h"
#include "MyUI.h"
#include "PanelTestServices.h"
#include "QssSkin.h"
#include "SCol.h"
#include "LocationDialog.h"
#include "LocationSelection.h"
#include "Iconbutton.h"
#include "PageProdukte.h"
#include "PaletteWidget.h"
#include "ProxySettingWidget.h"
#include "FontUtilsWidget.h"
#include "VLTextEditor2.h"
#include <QFontComboBox>
#include "VLHomeWidget.h"
#include "VLOptionen.h"
#include "WidgetSelection.h"
#include "UtilsItem.h"
#include "UtilsWidget.h"
#include "ZoomWidget.h"
#include "Toolbar.h"
#include "VLSkinManager.h"
#include "SearchLineEdit.h"
#include "ResultWidget5.h"
#include "ui_ResultWidget5.h"
#include "ui_VLMainWidget.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <QLabel>

#include "Button.h"

#include <functional>

namespace {

// The fixture table of the look-and-feel tests: id N is rgb(N / 10, N % 10, 200).
class FormStylingTest : public testing::Test
{
protected:
    // Id 103 becomes rgb(10, 3, 200) and id 170 becomes rgb(17, 0, 200). The table must be in
    // place before a form is styled, so it is loaded here and not in the tests.
    void SetUp() override { SCol::init(QStringLiteral(VELMORA_SOURCE_DIR "/atlas/style/tests/data/colors.txt"), true); }
    // SCol keeps the table in static state, which would otherwise outlast the test.
    void TearDown() override { SCol::reset(); }
};

// Style sheets are compared character by character, so the missing blank after each semicolon
// matters. The colours are ids 103 and 100.
const QString kLabel = QStringLiteral("background-color: rgb(10, 3, 200);color: rgb(10, 0, 200);"
                                      "font: 12pt \"Verdana\"; border: none;");

// One styled widget: its object name, and the style sheet or picture it must get.
struct Row
{
    const char *widget;
    // A null QString skips the comparison, whereas an empty but non-null one would demand an empty
    // style sheet.
    QString styleSheet;   // compared when not null
    // With nullptr no picture is checked. A name requires the widget to be a ClickLabel.
    const char *picture;  // an image name whose half-scaled picture the clickable label shows
};

// The label "what" only marks failures with the form or run being checked. The form's pictures are
// compared with those of the same image manager, so the expectation follows the scale.
void checkRows(QWidget *form, const QVector<Row> &rows, VLPsdManager &images, const char *what)
{
    for (const Row &row : rows) {
        // findChild() looks at descendants only, so a row that names the form itself needs this
        // extra comparison.
        QWidget *widget = form->objectName() == QLatin1String(row.widget) ? form
                                                                            : form->findChild<QWidget *>(row.widget);
        // ASSERT leaves this function but not the calling test, so the rest of the rows is skipped
        // and the test goes on.
        ASSERT_NE(widget, nullptr) << what << " " << row.widget;
        if (!row.styleSheet.isNull()) {
            EXPECT_EQ(widget->styleSheet(), row.styleSheet) << what << " " << row.widget;
        }
        if (row.picture) {
            auto *label = qobject_cast<ClickLabel *>(widget);
            ASSERT_NE(label, nullptr) << row.widget;
            // QPixmap has no comparison by content, so both sides are turned into images first.
            EXPECT_EQ(label->pixmap().toImage(), images.pixmapFromName(row.picture).toImage())
                << what << " " << row.widget;
        }
    }
}

TEST_F(FormStylingTest, HorizontalTitleBar)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        // Horizontal: both points have y 0 and x runs from 0 to 1, between colour ids 140 and 141.
        const QString gradient = QssSkin::bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0));
        // One table serves both scales. The font stays at 12pt, and only the pictures depend on
        // the scale.
        const QVector<Row> rows = {
            {"widget", QStringLiteral("background-color: rgb(10, 3, 200)"), nullptr},
            {"label", kLabel, nullptr},
            {"header", gradient, nullptr},
            {"lblMinimize", QString(), "klapppfeil_zu_klein"},
            {"lblClose", QString(), "close"},
        };
        // Styling the bar itself, styling its form through MyUI and styling it twice must all end
        // in the same look, so repeated calls may not add up.
        const std::pair<const char *, std::function<void(HeaderWidget &)>> ways[] = {
            {"initUi", [](HeaderWidget &bar) { bar.initUi(); }},
            {"initUiApp", [](HeaderWidget &bar) { MyUI::instance()->initUiApp(bar.form()); }},
            {"twice", [](HeaderWidget &bar) {
                 bar.initUi();
                 bar.initUi();
             }},
        };
        for (const auto &way : ways) {
            // A new bar for each way, so none can pass on what an earlier one has set.
            HeaderWidget bar;
            way.second(bar);
            checkRows(&bar, rows, services.images, way.first);
        }
    }
}

TEST_F(FormStylingTest, VerticalTitleBar)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        const QString gradient = QssSkin::bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0));
        QWidget window;
        // The window owns the bar, so it is not deleted here.
        auto *bar = new HeaderWidgetV(&window);
        // The arrow is only set on a visible label, so the window has to be shown before initUi().
        window.show();
        bar->initUi();
        bar->initUi();
        checkRows(bar, {{"header", gradient, nullptr}, {"lblMinimize", QString(), "klapppfeil_auf_v_klein"}},
                  services.images, "shown");

        // A hidden label keeps the picture it had.
        HeaderWidgetV hidden;
        // This bar is never shown. Its label keeps the empty picture it started with, while the
        // gradient is applied all the same.
        hidden.initUi();
        EXPECT_TRUE(hidden.findChild<ClickLabel *>("lblMinimize")->pixmap().isNull());
        EXPECT_EQ(hidden.findChild<QWidget *>("header")->styleSheet(), gradient);
    }
}

// The colours, text colours and font of a painted button.
struct ButtonLook
{
    // Colours are given as SCol ids, not as colour values; checkButtons() looks them up.
    const char *widget;
    int background;
    int text;
    int checkedBackground; // 0: left unset (transparent)
    // Follows the same rule as checkedBackground: 0 expects the unset colour.
    int checkedText;
    // 0 skips the font check altogether, for buttons whose font is not pinned here.
    int pointSize;
};

// Reads the button's public fields and paints nothing. How those fields turn into pixels is a
// matter for the button's own tests.
void checkButtons(QWidget *form, const QVector<ButtonLook> &looks, const char *what)
{
    for (const ButtonLook &look : looks) {
        auto *button = form->findChild<Button *>(look.widget);
        ASSERT_NE(button, nullptr) << what << " " << look.widget;
        EXPECT_EQ(button->backgroundColor, SCol::c(look.background)) << what << " " << look.widget;
        EXPECT_EQ(button->textColor, SCol::c(look.text)) << what << " " << look.widget;
        // Transparent is the value that Button treats as "not set", falling back to its plain
        // colours.
        const QColor unset(Qt::transparent);
        EXPECT_EQ(button->checkedBackground, look.checkedBackground ? SCol::c(look.checkedBackground) : unset)
            << what << " " << look.widget;
        EXPECT_EQ(button->checkedTextColor, look.checkedText ? SCol::c(look.checkedText) : unset)
            << what << " " << look.widget;
        if (look.pointSize) {
            EXPECT_EQ(button->font.pointSize(), look.pointSize) << what << " " << look.widget;
            // Weight is checked together with the size, so a bold font of the right size still
            // fails.
            EXPECT_EQ(button->font.weight(), QFont::Normal) << what << " " << look.widget;
        }
    }
}

TEST_F(FormStylingTest, PanelChooser)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        WidgetSelection chooser;
        chooser.initUi();
        const QVector<Row> rows = {
            {"widget1", QStringLiteral("background-color: rgb(11, 0, 200)"), nullptr},
            {"widget", QStringLiteral("background-color: rgb(10, 0, 200)"), nullptr},
            {"widget_2", QStringLiteral("background-color: rgb(15, 0, 200)"), nullptr},
            {"selection",
             QStringLiteral("QLabel { background-color: rgb(10, 3, 200); color: rgb(11, 0, 200); "
                            "font: 12pt \"Verdana\"; }"),
             nullptr},
            {"lblClose", QString(), "close"},
        };
        // The ids behind the frames are 110 for the outer widget, 100 for the inner one and 150
        // for widget_2.
        checkRows(&chooser, rows, services.images, "chooser");
        // Only btnAll gets checked colours, 101 and 120, as it is the one that toggles. The zeros
        // for btnReset demand that its checked colours stay unset.
        checkButtons(&chooser, {{"btnAll", 103, 110, 101, 120, 12}, {"btnReset", 103, 110, 0, 0, 12}}, "chooser");
    }
}

TEST_F(FormStylingTest, DrawingPalette)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        PaletteWidget palette;
        palette.initUi();
        const QString frame = QStringLiteral("background-color: rgb(10, 0, 200)");
        const QString label = QStringLiteral("color: rgb(11, 0, 200); font: 12pt \"Verdana\";");
        const QVector<Row> rows = {
            {"widget_4", frame, nullptr}, {"widget_5", frame, nullptr}, {"widget_6", frame, nullptr},
            {"lblClose", QString(), "close"},
        };
        checkRows(&palette, rows, services.images, "palette");
        // The body's labels; the title bar has a "label" of its own.
        QVector<Row> labels;
        // The label texts share one look, so the rows are generated from the names.
        for (const char *name : {"label", "label_2", "label_3", "label_4", "label_5", "label_6", "label_7", "label_8",
                                 "label_9", "label_10"})
            labels.append({name, label, nullptr});
        // Starts at the body, so "label" cannot resolve to the title bar's label of that name.
        checkRows(palette.findChild<QWidget *>("paletteBody"), labels, services.images, "palette body");

        const std::pair<const char *, const char *> pictures[] = {
            {"btnFreehand", "freihand"},
            {"btnLine", "gerade"},
            {"btnPolyLine", "bezier"},
            {"btnFreehandFill", "form-linienkurve"},
            {"btnPolygonFill", "form-liniengerade"},
            {"btnTriangleFill", "form-dreieck"},
            {"btnRectFill", "form-rechteck"},
            {"btnCircleFill", "form-kreis"},
            {"btnPx1", "strichstaerke1"},
            {"btnPx2", "strichstaerke2"},
            {"btnPx3", "strichstaerke3"},
            {"btnPx4", "strichstaerke4"},
        };
        for (const auto &picture : pictures) {
            // These are icon buttons, whose picture sits in a QIcon, so checkRows() cannot compare
            // it.
            auto *button = palette.findChild<Iconbutton *>(picture.first);
            ASSERT_NE(button, nullptr) << picture.first;
            const QPixmap expected = services.images.pixmapFromName(QLatin1String(picture.second));
            // Two null pixmaps would compare equal, so a misspelt image name must fail here.
            EXPECT_FALSE(expected.isNull()) << picture.second;
            // The icon has to be shown at the picture's own size; otherwise it would be scaled.
            EXPECT_EQ(button->iconSize(), expected.size()) << picture.first;
            // Asking for the expected size returns the stored picture unscaled, ready for an exact
            // comparison.
            EXPECT_EQ(button->icon().pixmap(expected.size()).toImage(), expected.toImage()) << picture.first;
        }
        // The title bar's own labels keep their own look.
        EXPECT_NE(palette.findChild<QWidget *>("header")->findChild<QLabel *>("label")->styleSheet(), label);
    }
}

TEST_F(FormStylingTest, TextTool)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        FontUtilsWidget tool;
        tool.initUi();
        const QString frame = QStringLiteral("background-color: rgb(10, 0, 200)");
        const QString label = QStringLiteral("color: rgb(11, 0, 200); font: 12pt \"Verdana\";");
        // The text field gets both parts, frame and label look, joined by a semicolon. The combo
        // box is compared with what QssSkin builds for an empty argument.
        const QVector<Row> rows = {
            {"line", frame, nullptr},
            {"line_2", frame, nullptr},
            {"line_3", frame, nullptr},
            {"fontComboBox", QssSkin::combobox(QString()), nullptr},
            {"plainTextEdit", frame + QLatin1Char(';') + label, nullptr},
            {"lblClose", QString(), "close"},
        };
        checkRows(&tool, rows, services.images, "text tool");
        QVector<Row> labels;
        for (const char *name : {"label", "label_3", "label_4", "label_5", "label_6", "label_10", "label_11",
                                 "label_13", "label_14", "label_15", "label_16"})
            labels.append({name, label, nullptr});
        // Limited to the text style area for the same reason as in the palette: the title bar has
        // its own "label".
        checkRows(tool.findChild<QWidget *>("textstyle"), labels, services.images, "text tool body");
        // Three buttons share the ids 102 and 120, and only btnOk differs with 80 and 101. No
        // checked colours are expected, and the trailing 0 leaves the fonts unchecked.
        checkButtons(&tool, {{"btnDelete", 102, 120, 0, 0, 0}, {"btnAbbrechen", 102, 120, 0, 0, 0},
                             {"btnApply", 102, 120, 0, 0, 0}, {"btnOk", 80, 101, 0, 0, 0}},
                     "text tool");
        // The tool is never shown, so isVisible() would be false for every child. For a child,
        // isHidden() is true only if it was hidden explicitly.
        EXPECT_TRUE(tool.findChild<QWidget *>("btnApply")->isHidden());
        const std::pair<const char *, const char *> pictures[] = {
            {"text_normal", "schrift-normal"},           {"text_fett", "schrift-fett"},
            {"text_kursiv", "schrift-kursiv"},           {"btnRotateLeft", "schrift-drehen-gegenuhr"},
            {"btnRotateRight", "schrift-drehen-imuhr"}, {"btnScale_plus", "schrift-plus"},
            {"btnScale_minus", "schrift-minus"},
        };
        for (const auto &picture : pictures) {
            auto *button = tool.findChild<Iconbutton *>(picture.first);
            ASSERT_NE(button, nullptr) << picture.first;
            const QPixmap expected = services.images.pixmapFromName(QLatin1String(picture.second));
            // Guards against an unknown name, where both sides could be null and still match.
            EXPECT_FALSE(expected.isNull()) << picture.second;
            EXPECT_EQ(button->icon().pixmap(expected.size()).toImage(), expected.toImage()) << picture.first;
        }
    }
}

TEST_F(FormStylingTest, NoteEditor)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        VLTextEditor2 editor;
        editor.initUi();
        // The editing area shares id 100 with the inner frame, so both show the same background.
        const QVector<Row> rows = {
            {"widget_2", QStringLiteral("background-color: rgb(15, 0, 200)"), nullptr},
            {"widget1", QStringLiteral("background-color: rgb(11, 0, 200)"), nullptr},
            {"widget", QStringLiteral("background-color: rgb(10, 0, 200)"), nullptr},
            {"richTextEdit", QStringLiteral("background-color: rgb(10, 0, 200)"), nullptr},
            {"lblClose", QString(), "close"},
        };
        checkRows(&editor, rows, services.images, "note editor");
    }
}

TEST_F(FormStylingTest, FederalStateChoiceAndDialog)
{
    PanelTestServices services;
    LocationSelection selection;
    // No initUi() call before this: the selection has to style itself in its constructor.
    checkRows(&selection, {{"comboBox", QssSkin::combobox(QString()), nullptr}}, services.images, "selection");

    LocationDialog dialog;
    // The dialog, in contrast, is styled by an explicit call.
    dialog.initUi();
    const QVector<Row> rows = {
        {"widget_2", QStringLiteral("background-color: rgb(15, 0, 200)"), nullptr},
        {"widget1", QStringLiteral("background-color: rgb(11, 0, 200)"), nullptr},
        {"widget", QStringLiteral("background-color: rgb(10, 0, 200)"), nullptr},
        {"buttonBox", QssSkin::dialogButtonBox(), nullptr},
    };
    checkRows(&dialog, rows, services.images, "dialog");
    // The dialog gives the label of the nested selection its own text colour, id 120. On the
    // options page the same label gets id 110, so the look depends on the host form.
    EXPECT_EQ(dialog.findChild<LocationSelection *>()->findChild<QLabel *>("label")->styleSheet(),
              QStringLiteral("background-color: rgb(10, 3, 200); color: rgb(12, 0, 200); font: 12pt \"Verdana\"; "
                             "border: none;"));
    // The box creates its standard buttons itself, so they are taken from buttons() instead of
    // being looked up by name.
    for (QAbstractButton *button : dialog.findChild<QDialogButtonBox *>("buttonBox")->buttons()) {
        EXPECT_EQ(button->styleSheet(), QssSkin::pushbutton());
        EXPECT_TRUE(qobject_cast<QPushButton *>(button)->isFlat());
    }
}

TEST_F(FormStylingTest, ProxyForm)
{
    PanelTestServices services;
    // Styled by its constructor alone; the test never calls initUi().
    ProxySettingWidget form;
    const QWidget *group = form.findChild<QWidget *>("proxySupport");
    ASSERT_NE(group, nullptr);
    const QList<QLabel *> labels = group->findChildren<QLabel *>();
    // Without labels the loop below would check nothing and pass.
    ASSERT_FALSE(labels.isEmpty());
    // Dark text of the colour table, not the window text that the page around it sets.
    for (const QLabel *label : labels)
        EXPECT_EQ(label->styleSheet(),
                  QStringLiteral("background-color: rgb(10, 3, 200);color: rgb(11, 0, 200); font: 12pt \"Verdana\";"))
            << label->objectName().toStdString();
    const QVector<Row> rows = {
        {"cbProxyType", QssSkin::combobox(QString()), nullptr},
        {"proxySupport", QssSkin::lineEdit(), nullptr},
        {"sbProxyPort", QssSkin::spinbox(), nullptr},
    };
    // The group's sheet is the line edit style, set on the container and so inherited by the
    // fields inside it.
    checkRows(&form, rows, services.images, "proxy form");
    const Button *okay = form.findChild<Button *>("btnOkay");
    // Ids 170 and 100 for background and text while the button is held down.
    EXPECT_EQ(okay->pressedBackground, QColor(17, 0, 200));
    EXPECT_EQ(okay->pressedTextColor, QColor(10, 0, 200));
}

TEST_F(FormStylingTest, ProductsPage)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        PageProdukte page;
        const QString list = QStringLiteral("background-color: rgb(10, 3, 200)");
        // The inactive half fades from id 160 at the bottom, y1 being 1, to id 170 at the top, the
        // plain colour of the active half.
        const QVector<Row> rows = {
            {"trenner1", QStringLiteral("background-color: rgb(26, 0, 200)"), nullptr},
            {"wProduktAktiv", QStringLiteral("background-color: rgb(17, 0, 200)"), nullptr},
            {"wProduktInaktiv",
             QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
                            "stop:0 rgb(16, 0, 200), stop:1 rgb(17, 0, 200));"),
             nullptr},
            {"produktAktiv", list, nullptr},
        };
        // The first round checks what the constructor did, then calls initUi(). The second round
        // checks that the repeated styling left the same result.
        for (const char *run : {"constructor", "again"}) {
            checkRows(&page, rows, services.images, run);
            // "widget" is searched below produktAktiv, so another widget of that name on the page
            // cannot stand in for it.
            checkRows(page.findChild<QWidget *>(QStringLiteral("produktAktiv")), {{"widget", list, nullptr}},
                      services.images, run);
            page.initUi();
        }
    }
}

TEST_F(FormStylingTest, HomePanel)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        VLHomeWidget home;
        home.initUi();
        // Vertical, from id 160 at the bottom to 170 at the top. The stack and two of its pages
        // must carry the same gradient.
        const QString pages = QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0));
        const QVector<Row> rows = {
            {"homewidget", QStringLiteral("QLabel { background-color: rgb(10, 3, 200); }"), nullptr},
            {"lblName", QStringLiteral("font: 34pt \"Verdana\"; "), nullptr},
            {"stackedWidget", pages, nullptr},
            {"page_optionen", pages, nullptr},
            {"page_kartenmanager", pages, nullptr},
        };
        checkRows(&home, rows, services.images, "home");
        // Compared by hand, as checkRows() accepts pictures on a ClickLabel only. ReturnByValue
        // selects the QLabel overload that returns a pixmap and not a pointer.
        EXPECT_EQ(home.findChild<QLabel *>("lblVelmora")->pixmap(Qt::ReturnByValue).toImage(),
                  services.images.pixmapFromName("ravave").toImage());
        // A painted button keeps its picture in its own pixmap field, not in a QIcon.
        EXPECT_EQ(home.findChild<Button *>("btnClose")->pixmap.toImage(),
                  services.images.pixmapFromName("close").toImage());
    }
}

TEST_F(FormStylingTest, OptionsPage)
{
    // The margin is 3 units times the scale, so 1.5 gives 4.5px; the fraction is kept and not
    // rounded.
    for (const auto &c : {std::make_pair(1.0, "margin: 3px"), std::make_pair(1.5, "margin: 4.5px")}) {
        PanelTestServices services(c.first);
        VLOptionen page;
        page.initUi();
        // Text colour and weight only, without a background: the pages lie on the stack, which has
        // id 150.
        const QString pageText = QStringLiteral("color: rgb(11, 0, 200); font-weight: normal; ");
        const QVector<Row> rows = {
            {"VLOptionen2", QStringLiteral("background-color: rgb(10, 3, 200)"), nullptr},
            {"stackedWidget", QStringLiteral("background-color: rgb(15, 0, 200)"), nullptr},
            {"wButtons", QStringLiteral("background-color: rgb(15, 0, 200)"), nullptr},
            {"impressumText", QStringLiteral("font: 12pt \"Verdana\""), nullptr},
            {"pageUber", pageText, nullptr},
            {"pageStart", pageText, nullptr},
            {"lizenzText", QStringLiteral("background-color: rgb(10, 0, 200)"), nullptr},
            {"widget_7", QssSkin::lineEdit(), nullptr},
            {"btnStart", QString::fromLatin1(c.second), nullptr},
            {"btnDSGVO", QString::fromLatin1(c.second), nullptr},
        };
        checkRows(&page, rows, services.images, "options");
        EXPECT_EQ(page.findChild<LocationSelection *>()->findChild<QLabel *>("label")->styleSheet(),
                  QStringLiteral("background-color: rgb(10, 3, 200);color: rgb(11, 0, 200);font: 12pt \"Verdana\";"));
        // The five buttons that choose a page share one look with checked colours 141 and 100 at
        // 12pt. The other five use background 101, must leave their checked colours unset and have
        // no font check.
        checkButtons(&page,
                     {{"btnStart", 103, 120, 141, 100, 12},
                      {"btnProxySetting", 103, 120, 141, 100, 12},
                      {"btnLicense", 103, 120, 141, 100, 12},
                      {"btnUber", 103, 120, 141, 100, 12},
                      {"btnDSGVO", 103, 120, 141, 100, 12},
                      {"btnOkay", 101, 120, 0, 0, 0},
                      {"btnCancel", 101, 120, 0, 0, 0},
                      {"btnTestProxy", 101, 120, 0, 0, 0},
                      {"btnMaterialPath", 101, 120, 0, 0, 0},
                      {"btnApply", 101, 120, 0, 0, 0}},
                     "options");
        // ButtonLook has no fields for the pressed colours, so they are checked separately here.
        auto *apply = page.findChild<Button *>("btnApply");
        EXPECT_EQ(apply->pressedBackground, SCol::c(170));
        EXPECT_EQ(apply->pressedTextColor, SCol::c(100));
    }
}

} // namespace

// Stands after the end of the anonymous namespace, but the fixture and helpers remain reachable
// because they belong to the same source file.
TEST_F(FormStylingTest, ToolsAndZoomPanels)
{
    PanelTestServices services;
    UtilsWidget tools;
    ZoomWidget zoom;
    tools.initUi();
    zoom.initUi();
    // The variable names carry the colour ids: 110, 90 and 80 appear as rgb(11, 0, 200), rgb(9, 0,
    // 200) and rgb(8, 0, 200).
    const QString bkg110 = QStringLiteral("background-color: rgb(11, 0, 200)");
    const QString bkg90 = QStringLiteral("background-color: rgb(9, 0, 200)");
    const QString bkg80 = QStringLiteral("background-color: rgb(8, 0, 200)");
    checkRows(&tools, {{"widget1", bkg110, nullptr}, {"widget", bkg90, nullptr}, {"widget_2", bkg80, nullptr}},
              services.images, "tools");
    checkRows(&zoom,
              {{"widget1", bkg110, nullptr},
               {"widget", bkg90, nullptr},
               {"widget_2", bkg80, nullptr},
               {"widget_3", bkg90, nullptr}},
              services.images, "zoom");

    const struct
    {
        // The form that holds the cell, so that a single table can cover both panels.
        QWidget *panel;
        const char *cell;
        const char *picture;
    } pictures[] = {
        {&tools, "Pointer", "mauszeiger"},      {&tools, "Paint", "stift"},
        {&tools, "Messen", "lineal"},           {&tools, "Text", "schrift"},
        {&tools, "Flag", "stempel"},            {&tools, "Loeschen", "muelleimer"},
        {&tools, "Undo", "zurueck"},            {&tools, "Redo", "vor"},
        {&tools, "Snapshot", "screenshot01"},   {&tools, "Screenshot", "screenshot02"},
        {&tools, "ColoredOverlay", "linien"},   {&tools, "Notiz", "notiz"},
        {&zoom, "ZoomPlus", "zoom-plus"},       {&zoom, "ZoomMinus", "zoom-minus"},
        {&zoom, "ZoomToScreen", "zoom-auge"},
    };
    for (const auto &picture : pictures) {
        auto *cell = picture.panel->findChild<UtilsItem *>(picture.cell);
        // Has to stop the test, since the cell is dereferenced below.
        ASSERT_NE(cell, nullptr) << picture.cell;
        const QPixmap expected = services.images.pixmapFromName(QLatin1String(picture.picture));
        EXPECT_FALSE(expected.isNull()) << picture.picture;
        // The picture belongs to the button inside the cell, not to the cell itself.
        EXPECT_EQ(cell->btn()->pixmap.toImage(), expected.toImage()) << picture.cell;
    }
}

TEST_F(FormStylingTest, MainWindowFrame)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        VLSkinManager window(nullptr, nullptr);
        // The second pass styles the same window again and must find everything unchanged.
        for (int pass = 0; pass < 2; ++pass) {
            // The checks below carry no text of their own; the trace adds scale and pass to each
            // failure.
            SCOPED_TRACE(testing::Message() << scale << " pass " << pass);
            window.initUi();
            Ui::VLMainWidget *form = window.form();
            // This picture is fetched by number, the help picture below by name; both come from
            // the same image manager.
            EXPECT_EQ(form->lblLogoBar->pixmap(Qt::ReturnByValue).toImage(), services.images.icon(23).toImage());
            const QPixmap help = services.images.pixmapFromName(QStringLiteral("fragezeichen"));
            // An ASSERT, because a null picture has an empty size and the icon comparison would
            // then prove nothing.
            ASSERT_FALSE(help.isNull());
            EXPECT_EQ(form->btnHelp->icon().pixmap(help.size()).toImage(), help.toImage());
            EXPECT_EQ(form->searchLine->styleSheet(), QssSkin::searchLine());
        }
    }
}

TEST_F(FormStylingTest, MapToolbar)
{
    PanelTestServices services;
    // Never shown: the title bar's arrow is set although the label is hidden.
    Toolbar bar;
    // Called twice to show that styling again does no harm. Unlike HeaderWidgetV, which leaves a
    // hidden label alone, the toolbar must set the arrow anyway.
    bar.initUi();
    bar.initUi();
    checkRows(&bar,
              {{"widget1", QStringLiteral("background-color: rgb(11, 0, 200)"), nullptr},
               {"widget", QStringLiteral("background-color: rgb(9, 0, 200)"), nullptr},
               {"widget_2", QStringLiteral("background-color: rgb(8, 0, 200)"), nullptr},
               {"lblMinimize", QString(), "klapppfeil_auf_v_klein"}},
              services.images, "toolbar");

    // The vertical split shows the horizontal picture and the other way round.
    const struct
    {
        // Object name of the cell, looked up through the toolbar's own cell() and not with
        // findChild().
        const char *cell;
        const char *picture;
    } pictures[] = {
        {"TB_Verlauf", "chronik"},         {"TB_Save", "speichern"},
        {"TB_AddMap", "split-laden"},      {"TB_RemoveMap", "split-entfernen"},
        {"TB_SyncMap", "split_zoomsync"},  {"TB_VerticalView", "split-horizontal"},
        {"TB_HorizontalView", "split-vertikal"}, {"TB_Aufgaben", "aufgaben"},
        {"TB_View3D", "3D-oeffnen2"},      {"TB_Ravave", "ravave_icon"},
        {"TB_Website", "webportal"},       {"TB_Coach", "coach"},
        {"TB_WindowLayout", "fenster"},    {"TB_WindowLayoutArrow", "klapppfeil_geschlossen"},
    };
    for (const auto &picture : pictures) {
        UtilsItem *cell = bar.cell(QLatin1String(picture.cell));
        ASSERT_NE(cell, nullptr) << picture.cell;
        const QPixmap expected = services.images.pixmapFromName(QLatin1String(picture.picture));
        EXPECT_FALSE(expected.isNull()) << picture.picture;
        EXPECT_EQ(cell->btn()->pixmap.toImage(), expected.toImage()) << picture.cell;
    }
    // Kept out of the table because this button has two pictures: icon 4 normally and "bookmark"
    // while checked.
    Button *bookmark = bar.cell(QStringLiteral("TB_Bookmark"))->btn();
    EXPECT_EQ(bookmark->pixmap.toImage(), services.images.icon(4).toImage());
    EXPECT_EQ(bookmark->checkedPixmap.toImage(), services.images.pixmapFromName(QStringLiteral("bookmark")).toImage());
}

TEST_F(FormStylingTest, SearchWindow)
{
    // The second value is the edge of a colour swatch without its frame: 12 units, so 18 at scale
    // 1.5.
    for (const auto &c : {std::make_pair(1.0, 12), std::make_pair(1.5, 18)}) {
        PanelTestServices services(c.first);
        ResultWidget5 window;
        window.initUi();
        const QString frame = QStringLiteral("background-color: rgb(10, 3, 200)");
        const QString text = QStringLiteral("color: rgb(10, 0, 200); font: 12pt \"Verdana\";");
        // The header, close and legend areas share id 103. Both labels use text colour 100 at 12pt
        // whatever the scale.
        const QVector<Row> rows = {
            {"wHeader_2", frame, nullptr},
            {"wClose", frame, nullptr},
            {"wBtnLegende", frame, nullptr},
            {"wLegende", frame, nullptr},
            {"wBody", QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)), nullptr},
            {"searchLine", QssSkin::searchLine(), nullptr},
            {"label", text, nullptr},
            {"lblSearchCounter", text, nullptr},
        };
        checkRows(&window, rows, services.images, "search window");
        // Gives direct access to the generated members, so the checks below need no lookup by
        // name.
        Ui::ResultWidget5 *form = window.form();
        EXPECT_EQ(form->btnClose->pixmap.toImage(), services.images.pixmapFromName("close").toImage());
        // Background and text of the legend button are ids 102 and 120.
        EXPECT_EQ(form->btnLegende->backgroundColor, QColor(10, 2, 200));
        EXPECT_EQ(form->btnLegende->textColor, QColor(12, 0, 200));
        // Each map type's swatch: its colour inside a one-pixel black frame.
        const std::pair<QLabel *, QColor> swatches[] = {{form->lblPol, QColor(2, 0, 200)},
                                                        {form->lblTopo, QColor(4, 0, 200)},
                                                        {form->lblWirt, QColor(3, 0, 200)},
                                                        {form->lblPhy, QColor(1, 0, 200)},
                                                        {form->lblBev, QColor(5, 0, 200)}};
        for (const auto &swatch : swatches) {
            const QImage picture = swatch.first->pixmap(Qt::ReturnByValue).toImage();
            // The frame adds one pixel on each side: 14 × 14 at scale 1.0 and 20 × 20 at 1.5.
            EXPECT_EQ(picture.size(), QSize(c.second + 2, c.second + 2)) << c.first;
            EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black)) << c.first;
            // At scale 1.0 the last pixel is (13, 13) and must be black, while (12, 12) is the
            // last one in the swatch's colour. Testing both opposite corners pins the frame to one
            // pixel on all sides.
            EXPECT_EQ(picture.pixelColor(c.second + 1, c.second + 1), QColor(Qt::black)) << c.first;
            EXPECT_EQ(picture.pixelColor(1, 1), swatch.second) << c.first;
            EXPECT_EQ(picture.pixelColor(c.second, c.second), swatch.second) << c.first;
        }
    }
}
