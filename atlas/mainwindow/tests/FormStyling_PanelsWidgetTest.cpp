// The final look of the tool panels, the scene forms, the download list and the network
// dialogs under the fixture colour table of the look-and-feel tests (id N is
// rgb(N / 10, N % 10, 200)): each form built by its own class, styled by its owner and
// styled again as a language change does, at scale 1 and 1.5. The expected texts are typed
// from the look tables, not taken from the style builder.
#include "Button.h"
#include "ClickLabel.h"
#include "Ebenenansicht.h"
#include "EbenenPage.h"
#include "HeaderWidget.h"
#include "HeaderWidgetV.h"
#include "KartenDLWidget3.h"
#include "LegendePage.h"
#include "Legendeansicht.h"
#include "LektionWidget.h"
#include "LektionenWidget.h"
#include "Map3DToolbar.h"
#include "Map3DWidget.h"
#include "MyUI.h"
#include "PageSzenen2.h"
#include "PanelTestServices.h"
#include "ProxyAuthentication.h"
#include "QssSkin.h"
#include "ResultLegende.h"
#include "SCol.h"
#include "SzeneInputWidget2.h"
#include "SzenenDetailsWidget.h"
#include "UtilsItem.h"
#include "VLLegendeWidget.h"
#include "VLLocatorWidget2.h"
#include "VLNetworkInfo.h"
#include "VLTabMenu.h"
#include "VLTimelineWidget.h"
#include "WirtschaftTabMenu.h"
#include "ui_HeaderWidget.h"
#include "ui_HeaderWidgetV.h"
#include "ui_Map3DToolbar.h"
#include "ui_Map3DWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <functional>
#include <ostream>

// Readable texts in the failure messages.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Splits the id in decimal, so 103 becomes "rgb(10, 3, 200)" and 270 becomes "rgb(27, 0, 200)".
// Two different ids never give the same text, so a widget styled with the wrong id fails its
// comparison.
QString rgb(int id)
{
    return QStringLiteral("rgb(%1, %2, 200)").arg(id / 10).arg(id % 10);
}

// Gives one declaration without a closing semicolon. The look texts differ in whether they end
// with ";" and in the space after it, and they are compared character by character, so each caller
// adds the separators itself.
QString bkg(int id)
{
    return QStringLiteral("background-color: ") + rgb(id);
}

// The same for the text colour, also without a semicolon: color(110) is "color: rgb(11, 0, 200)".
QString color(int id)
{
    return QStringLiteral("color: ") + rgb(id);
}

// Holds no closing semicolon, as with the helpers above; a table whose text ends in one appends
// it.
const QString kFont = QStringLiteral("font: 12pt \"Verdana\"");
// Ids 140 and 141 written out, running left to right. Unlike bkg() the text carries its own
// semicolon, so it stands as a complete sheet.
const QString kTitleGradient = QStringLiteral(
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgb(14, 0, 200), "
    "stop:1 rgb(14, 1, 200));");
// Ids 160 and 170, running from the bottom (y1:1) to the top (y2:0). Swapping the two stops would
// be a different text and fail.
const QString kBrowserGradient = QStringLiteral(
    "background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, stop:0 rgb(16, 0, 200), "
    "stop:1 rgb(17, 0, 200));");

// The alpha has to be set as a fraction. QColor keeps it in 16 bits and compares it exactly, so an
// integer alpha of 76 or 77 would look the same on screen and still not be equal to 0.3.
QColor dimmed()
{
    QColor colour(0, 0, 0, 255);
    colour.setAlphaF(0.3);
    return colour;
}

// One styled widget: its object name and the style sheet it must carry.
struct PanelRow
{
    // Matched against the form's own object name first, then against its descendants.
    const char *widget;
    // The whole sheet, compared exactly; a missing space or an extra semicolon is a failure.
    QString styleSheet;
};

// The colours of a painted button that a table sets; 0 leaves a member unchecked.
struct Colours
{
    const char *widget;
    // Colour table ids, not colours: checkColours() resolves them through SCol::c() at the moment
    // of the check. The zero defaults let a row stop early, so {"btnResize", 102, 120} checks
    // background and text and leaves both pressed colours alone.
    int background = 0;
    int text = 0;
    int pressedBackground = 0;
    int pressedText = 0;
    // False means unchecked, not "must not be dimmed".
    bool dimmedDisabled = false;
};

// The look that recurs across the panels: background 101, text 120, pressed 170 on 100. The
// disabled colour stays unchecked. A button that differs in one value needs its own row instead.
Colours standard(const char *widget)
{
    return {widget, 101, 120, 170, 100, false};
}

// The colour table is shared static state, so it is loaded before each test and dropped after it;
// no test sees what another one left behind. The helpers are static and work on whatever form they
// are handed.
class PanelFormStyling : public testing::Test
{
protected:
    // The macro must expand to a string literal, because the path is built by joining adjacent
    // literals at compile time.
    void SetUp() override { SCol::init(QStringLiteral(VELMORA_SOURCE_DIR "/atlas/style/tests/data/colors.txt"), true); }
    void TearDown() override { SCol::reset(); }

    // findChild() looks at descendants only, so the form's own name is tested first. The search
    // goes through nested widgets too and returns a single match or null; where a name occurs
    // twice below the form, pass the nearer parent to pin down which one is meant.
    static QWidget *find(QWidget *form, const char *name)
    {
        return form->objectName() == QLatin1String(name) ? form : form->findChild<QWidget *>(QLatin1String(name));
    }

    // A missing widget ends this helper through ASSERT_NE, so the remaining rows are skipped, but
    // the calling check carries on after it. A wrong sheet is only recorded and the next row is
    // still compared.
    static void checkRows(QWidget *form, const QVector<PanelRow> &rows, const std::string &what)
    {
        for (const PanelRow &row : rows) {
            QWidget *widget = find(form, row.widget);
            ASSERT_NE(widget, nullptr) << what << " " << row.widget;
            EXPECT_EQ(widget->styleSheet(), row.styleSheet) << what << " " << row.widget;
        }
    }

    static void checkColours(QWidget *form, const QVector<Colours> &buttons, const std::string &what)
    {
        for (const Colours &look : buttons) {
            // The cast turns both cases into null, a name that is not found and a widget that is
            // not a Button, so the one assertion below covers them.
            auto *button = dynamic_cast<Button *>(find(form, look.widget));
            ASSERT_NE(button, nullptr) << what << " " << look.widget;
            const std::string where = what + " " + look.widget;
            // An id of 0 skips the member. This is why id 0 itself cannot be expected through this
            // table.
            if (look.background)
                EXPECT_EQ(button->backgroundColor, SCol::c(look.background)) << where;
            if (look.text)
                EXPECT_EQ(button->textColor, SCol::c(look.text)) << where;
            if (look.pressedBackground)
                EXPECT_EQ(button->pressedBackground, SCol::c(look.pressedBackground)) << where;
            if (look.pressedText)
                EXPECT_EQ(button->pressedTextColor, SCol::c(look.pressedText)) << where;
            if (look.dimmedDisabled)
                EXPECT_EQ(button->disabledColor, dimmed()) << where;
        }
    }

    // A title bar styled by its own overload shows the title gradient.
    static void checkTitleBar(QWidget *form, const std::string &what)
    {
        // The two bar classes are looked up by type and not by name, the horizontal lookup first
        // and HeaderWidgetV when that finds nothing. The pointer is a plain QWidget so that either
        // fits.
        QWidget *bar = form->findChild<HeaderWidget *>();
        if (!bar)
            bar = form->findChild<HeaderWidgetV *>();
        ASSERT_NE(bar, nullptr) << what;
        // Searched below the bar, not below the form, because a form can use the name "header"
        // itself, as the save dialog's rows do.
        QWidget *gradient = bar->findChild<QWidget *>(QStringLiteral("header"));
        ASSERT_NE(gradient, nullptr) << what;
        EXPECT_EQ(gradient->styleSheet(), kTitleGradient) << what;
    }

    // QPixmap has no comparison operator, while QImage compares size and pixels, so pictures are
    // converted before they are compared.
    static QImage picture(const QPixmap &pixmap) { return pixmap.toImage(); }

    // Builds the form at both scales, checks it, styles it again and checks it again.
    template<typename Form>
    void twice(const std::function<Form *()> &make, const std::function<void(Form &)> &restyle,
               const std::function<void(Form &, PanelTestServices &, double, const std::string &)> &check)
    {
        // Each scale gets fresh services and a fresh form, so nothing computed at 1.0 can carry
        // over to 1.5. The form type has to be named at the call, as in twice<LegendePage>, since
        // it cannot be deduced from lambdas.
        for (const double scale : {1.0, 1.5}) {
            // Must come before make(): the first check runs directly on the built form, so its
            // styling already needs the services and the scale. Declared first, they are also
            // destroyed after the form.
            PanelTestServices services(scale);
            std::unique_ptr<Form> form(make());
            // The first pass sees what building the form left; the second sees the result of
            // restyling. Both must match the same table, which catches a sheet that grows by being
            // appended to and a picture or colour lost on the way.
            for (const char *run : {"first", "again"}) {
                // std::to_string() prints six decimals, so a message reads "again at 1.500000".
                const std::string what = std::string(run) + " at " + std::to_string(scale);
                // Compared as text through QLatin1String; comparing the two char pointers would
                // depend on whether the literals share storage.
                if (QLatin1String(run) == QLatin1String("again"))
                    restyle(*form);
                check(*form, services, scale, what);
            }
        }
    }
};

TEST_F(PanelFormStyling, LayerPanelAndLayerPage)
{
    twice<VLTabMenu>(
        [] { return new VLTabMenu(new LegendePage, new LegendePage); }, [](VLTabMenu &panel) { panel.initUi(); },
        [](VLTabMenu &panel, PanelTestServices &services, double s, const std::string &what) {
            checkTitleBar(&panel, what);
            EbenenPage *page = panel.ebenenPage();
            // An assertion inside the lambda leaves just this one check. twice() then goes on with
            // the next pass and scale, so one missing page can be reported up to four times.
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->styleSheet(), bkg(150)) << what;
            auto *extern_ = panel.findChild<Button *>(QStringLiteral("btnExternLegende"));
            const QImage out = services.images.pixmapFromName(QStringLiteral("fenster_raus")).toImage();
            // Two null images compare equal, so without this a picture missing from the services
            // and from the button alike would pass.
            ASSERT_FALSE(out.isNull());
            EXPECT_EQ(picture(extern_->pixmap), out) << what;
            EXPECT_EQ(picture(extern_->checkedPixmap),
                      services.images.pixmapFromName(QStringLiteral("fenster_rein")).toImage())
                << what;

            // 19 × 1.5 is 28.5, and the fraction stays in the text instead of being rounded. At
            // scale 1 the number is written without decimals.
            const QString size = s == 1.0 ? QStringLiteral("19px") : QStringLiteral("28.5px");
            // Both sides of the indicator take the same size through %1, and %2 is the icon name.
            // The trailing space after the brace belongs to the expected text.
            auto checked = [&size](const char *image) {
                return QStringLiteral("QCheckBox::indicator::checked { width: %1; height: %1; image: "
                                      "url(:/icons/%2.png) } ")
                    .arg(size, QLatin1String(image));
            };
            checkRows(page,
                      {{"chkBoxBeschriftung", checked("checkbox_text")},
                       {"chkBoxTextItem", checked("checkbox_text")},
                       {"header_ebenen_2", bkg(270)},
                       {"header_ebenen_3", bkg(270)},
                       {"header_ebenen", color(180) + QStringLiteral("; ") + kFont},
                       {"ebenenTrenner2", bkg(100)},
                       {"ebenenTrenner2_5", bkg(100)},
                       {"ebenenTrenner3", bkg(100)},
                       {"chkBoxEbenen", checked("checkbox_auge")},
                       {"chkBoxPaintItem", checked("checkbox_auge")}},
                      what);
            // These two toggles are plain black and not an entry of the colour table, so they are
            // compared with Qt::black directly.
            for (const char *toggle : {"lblAllContent", "lblPaintItemContent"})
                EXPECT_EQ(page->findChild<Button *>(QLatin1String(toggle))->textColor, QColor(Qt::black)) << what;
            // The zeros in the starter map row leave its text colours open; its background 80 and
            // pressed background 170 are what is checked.
            checkColours(page,
                         {standard("btnAuswahlMerken"), standard("btnAuswahlLaden"),
                          {"btnStarterKarte", 80, 0, 170, 0, false}},
                         what);
        });
}

TEST_F(PanelFormStyling, LegendPageAndLargeLegendWindow)
{
    twice<LegendePage>([] { return new LegendePage; }, [](LegendePage &page) { page.initUi(); },
                       [](LegendePage &page, PanelTestServices &, double, const std::string &what) {
                           checkRows(&page, {{"scrollArea", bkg(100)}}, what);
                           // Background 102 sets this button apart from the standard look, which
                           // has 101; the pressed colours are left unchecked.
                           checkColours(&page, {{"btnResize", 102, 120}}, what);
                       });
    twice<VLLegendeWidget>([] { return new VLLegendeWidget; }, [](VLLegendeWidget &window) { window.initUi(); },
                           [](VLLegendeWidget &window, PanelTestServices &, double, const std::string &what) {
                               checkTitleBar(&window, what);
                           });
}

TEST_F(PanelFormStyling, SignaturePanel)
{
    twice<WirtschaftTabMenu>(
        [] { return new WirtschaftTabMenu; }, [](WirtschaftTabMenu &panel) { panel.initUi(); },
        [](WirtschaftTabMenu &panel, PanelTestServices &services, double s, const std::string &what) {
            checkTitleBar(&panel, what);
            // No space after the semicolons and one at the end: "background-color: rgb(10, 3,
            // 200);color: rgb(11, 0, 200);font: 12pt "Verdana";". The layer page's header uses ";
            // " and no closing semicolon, so the two texts cannot be shared.
            const QString label = bkg(103) + QLatin1Char(';') + color(110) + QLatin1Char(';') + kFont
                + QLatin1Char(';');
            const QList<QLabel *> labels = panel.findChild<QWidget *>(QStringLiteral("tab"))->findChildren<QLabel *>();
            // The loop below would pass without comparing anything if the tab held no labels.
            ASSERT_FALSE(labels.isEmpty());
            for (const QLabel *each : labels)
                EXPECT_EQ(each->styleSheet(), label) << what << " " << each->objectName().toStdString();
            // The combo box row takes its text from QssSkin, so it shows that the widget carries
            // that sheet, not what the sheet says. The other rows are spelled out.
            checkRows(&panel,
                      {{"comboBox", QssSkin::combobox(QString())},
                       {"widget_2", bkg(150)},
                       {"widget1", bkg(110)},
                       {"widget", bkg(100)},
                       {"tab", bkg(150)},
                       {"wTrenner_2", bkg(100)}},
                      what);

            // One canvas, 2 × s larger than the base picture; the picture centred at four widths.
            const QPixmap slider = services.images.icon(1);
            ASSERT_FALSE(slider.isNull());
            // The base picture is 22 wide at scale 1 and 33 at 1.5, with its height following the
            // proportions.
            const QPixmap base = slider.scaledToWidth(int(22 * s), Qt::SmoothTransformation);
            // The margin scales too: 2 + 22 gives a canvas 24 wide at scale 1, and 3 + 33 gives 36
            // at 1.5. The four buttons share this size even though their pictures differ in width.
            const QSize canvas(int(2 * s + base.width()), int(2 * s + base.height()));
            // At scale 1 these are 10, 14, 18 and 22, at scale 1.5 they are 15, 21, 27 and 33. The
            // last one is the base picture itself.
            const int widths[] = {int(10 * s), int(14 * s), int(18 * s), base.width()};
            const char *names[] = {"btnPx1", "btnPx2", "btnPx3", "btnPx4"};
            for (int i = 0; i < 4; ++i) {
                auto *button = panel.findChild<Button *>(QLatin1String(names[i]));
                const QImage shown = button->pixmap.toImage();
                EXPECT_EQ(shown.size(), canvas) << what << " " << names[i];
                // The opaque columns of the picture: its width, centred.
                int left = shown.width(), right = -1;
                // Any alpha above 0 counts, so soft edges are included. The start values are
                // chosen for the empty case: with no visible pixel, left stays at the canvas width
                // and right at -1, which gives a negative width and fails the lower bound.
                for (int x = 0; x < shown.width(); ++x)
                    for (int y = 0; y < shown.height(); ++y)
                        if (qAlpha(shown.pixel(x, y)) > 0) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                EXPECT_LE(right - left + 1, widths[i]) << what << " " << names[i];
                // Up to two columns may be missing, since smooth scaling can leave the outer
                // columns fully transparent. For a width of 14 the accepted range is 12 to 14;
                // wider is never accepted.
                EXPECT_GE(right - left + 1, widths[i] - 2) << what << " " << names[i];
                EXPECT_EQ(button->checkedPictureBackground, SCol::c(140)) << what << " " << names[i];
            }
            // Pins the typed numbers at scale 1. The fourth width is left out because it is read
            // from the base picture and not typed.
            if (s == 1.0)
                EXPECT_EQ(std::vector<int>(widths, widths + 3), (std::vector<int>{10, 14, 18}));
        });
}

TEST_F(PanelFormStyling, LayerAndLegendRows)
{
    twice<Ebenenansicht>([] { return new Ebenenansicht; }, [](Ebenenansicht &row) { row.initUi(); },
                         [](Ebenenansicht &row, PanelTestServices &, double, const std::string &what) {
                             checkRows(&row,
                                       {{"widget1", bkg(60)},
                                        {"title", color(110) + QStringLiteral("; ") + kFont},
                                        {"widget2", bkg(100)}},
                                       what);
                         });
    // The legend row's greys are fixed, not from the colour table.
    twice<Legendeansicht>([] { return new Legendeansicht; }, [](Legendeansicht &row) { row.initUi(); },
                          [](Legendeansicht &row, PanelTestServices &, double, const std::string &what) {
                              // lineTop does follow the colour table; the two typed greys must
                              // stay the same whatever table is loaded.
                              checkRows(&row,
                                        {{"widget1", QStringLiteral("background-color: rgb(250, 250, 250)")},
                                         {"lineTop", bkg(110)},
                                         {"lineBottom", QStringLiteral("background-color: rgb(210, 210, 210)")}},
                                        what);
                          });
    twice<ResultLegende>([] { return new ResultLegende; }, [](ResultLegende &panel) { panel.initUi(); },
                         [](ResultLegende &panel, PanelTestServices &, double, const std::string &what) {
                             checkTitleBar(&panel, what);
                             checkRows(&panel, {{"widget_2", bkg(80)}}, what);
                         });
}

TEST_F(PanelFormStyling, Navigator)
{
    twice<VLLocatorWidget2>(
        [] { return new VLLocatorWidget2; }, [](VLLocatorWidget2 &panel) { panel.initUi(); },
        [](VLLocatorWidget2 &panel, PanelTestServices &, double, const std::string &what) {
            checkTitleBar(&panel, what);
            checkRows(&panel, {{"stackedWidget", bkg(60)}, {"widget1", bkg(110)}, {"widget", bkg(100)}}, what);
        });
}

TEST_F(PanelFormStyling, ReliefWindowToolbarAndTimeLine)
{
    // This window is restyled through retranslateUi(), not initUi(), so the second pass covers the
    // path of a language change itself.
    twice<Map3DWidget>(
        [] { return new Map3DWidget; }, [](Map3DWidget &window) { window.retranslateUi(); },
        [](Map3DWidget &window, PanelTestServices &services, double, const std::string &what) {
            checkTitleBar(&window, what);
            checkRows(&window, {{"widget1", bkg(110)}, {"widget", bkg(100)}, {"widget_2", bkg(60)}}, what);
            // The maximise mark, also after a language change.
            EXPECT_EQ(window.form()->header->form()->lblMinimize->pixmap().toImage(),
                      services.images.icon(8).toImage())
                << what;
        });
    // Built with both arguments null, so building and styling the toolbar must not depend on
    // either of them.
    twice<Map3DToolbar>(
        [] { return new Map3DToolbar(nullptr, nullptr); }, [](Map3DToolbar &bar) { bar.initUi(); },
        [](Map3DToolbar &bar, PanelTestServices &services, double, const std::string &what) {
            checkTitleBar(&bar, what);
            // The inner widget is 90 here, where the relief window above has 100; the rows are not
            // interchangeable.
            checkRows(&bar, {{"widget1", bkg(110)}, {"widget", bkg(90)}, {"widget_2", bkg(80)}}, what);
            Ui::Map3DToolbar *form = bar.form();
            // For these items the picture is named like the widget, so the object name doubles as
            // the lookup key. Renaming one in the form changes which picture is expected.
            for (UtilsItem *item : {form->Map3D_Reset, form->Map3D_Rotate_Ani, form->Map3D_Rotate, form->Map3D_Move,
                                    form->Map3D_Uberh1zu1, form->Map3D_Uberh_minus, form->Map3D_Uberh_plus,
                                    form->Map3D_Water, form->Map3D_Water_minus, form->Map3D_Water_plus}) {
                const QImage expected = services.images.pixmapFromName(item->objectName()).toImage();
                // Guards against two null images comparing equal. It is an expectation and not an
                // assertion, so the remaining items are still looked at.
                EXPECT_FALSE(expected.isNull()) << item->objectName().toStdString();
                EXPECT_EQ(item->btn()->pixmap.toImage(), expected) << what << " " << item->objectName().toStdString();
            }
            // The zoom items break the naming rule: Map3D_ZoomIn shows Map3D_zoom_plus and
            // Map3D_ZoomOut shows Map3D_zoom_minus, so they stay out of the loop.
            EXPECT_EQ(form->Map3D_ZoomIn->btn()->pixmap.toImage(),
                      services.images.pixmapFromName(QStringLiteral("Map3D_zoom_plus")).toImage());
            EXPECT_EQ(form->Map3D_ZoomOut->btn()->pixmap.toImage(),
                      services.images.pixmapFromName(QStringLiteral("Map3D_zoom_minus")).toImage());
            // Never shown, and still the arrow.
            EXPECT_EQ(form->header->form()->lblMinimize->pixmap().toImage(),
                      services.images.pixmapFromName(QStringLiteral("klapppfeil_auf_v_klein")).toImage())
                << what;
        });
    twice<VLTimelineWidget>(
        [] { return new VLTimelineWidget(nullptr, nullptr); }, [](VLTimelineWidget &panel) { panel.initUi(); },
        [](VLTimelineWidget &panel, PanelTestServices &, double, const std::string &what) {
            checkTitleBar(&panel, what);
            checkRows(&panel, {{"widget1", bkg(110)}, {"widget", bkg(100)}}, what);
        });
}

TEST_F(PanelFormStyling, LessonWindows)
{
    twice<LektionenWidget>(
        [] { return new LektionenWidget; }, [](LektionenWidget &chooser) { chooser.initUi(); },
        [](LektionenWidget &chooser, PanelTestServices &, double, const std::string &what) {
            checkTitleBar(&chooser, what);
            const QString label = bkg(103) + QLatin1Char(';') + color(110) + QLatin1Char(';') + kFont
                + QLatin1Char(';');
            const QList<QLabel *> labels = chooser.findChild<QWidget *>(QStringLiteral("tab"))->findChildren<QLabel *>();
            // As with the signature panel, an empty list would make the loop below pass without a
            // comparison.
            ASSERT_FALSE(labels.isEmpty());
            for (const QLabel *each : labels)
                EXPECT_EQ(each->styleSheet(), label) << what << " " << each->objectName().toStdString();
            checkRows(&chooser,
                      {{"cbLektion", QssSkin::combobox(QString())},
                       {"cbAnzahlAufgaben", QssSkin::combobox(QString())},
                       {"widget_2", bkg(150)},
                       {"widget1", bkg(110)},
                       {"widget", bkg(100)},
                       {"wTrenner_2", bkg(100)}},
                      what);
            checkColours(&chooser, {standard("btnAnleitung"), {"btnStartAufgabe", 80, 0, 170}}, what);
        });
    twice<LektionWidget>(
        [] { return new LektionWidget(QStringLiteral("Hauptstädte")); }, [](LektionWidget &window) { window.initUi(); },
        [](LektionWidget &window, PanelTestServices &, double, const std::string &what) {
            checkTitleBar(&window, what);
            checkRows(&window,
                      {{"page", bkg(150)}, {"page_2", bkg(150)}, {"widget1", bkg(110)}, {"widget", bkg(100)}}, what);
            // Three looks side by side: the solution button has background 230, the ending and
            // category buttons 80, and the two remaining ones the standard look. The first two
            // kinds leave the text colours unchecked.
            checkColours(&window,
                         {{"btnLoesung", 230, 0, 170},
                          {"btnBeenden", 80, 0, 170},
                          standard("btnWiederholen"),
                          standard("btnNaechsteAufgabe"),
                          {"btnWechsleKategorie", 80, 0, 170},
                          {"btnBeenden_2", 80, 0, 170}},
                         what);
        });
}

TEST_F(PanelFormStyling, DownloadList)
{
    twice<KartenDLWidget3>(
        [] {
            // Here the maker calls initUi() itself, so the first pass already sees an explicit
            // styling call and the second pass the next one.
            auto *list = new KartenDLWidget3;
            list->initUi();
            return list;
        },
        [](KartenDLWidget3 &list) { list.initUi(); },
        [](KartenDLWidget3 &list, PanelTestServices &, double, const std::string &what) {
            const QString text = color(110) + QStringLiteral("; ") + kFont + QLatin1Char(';');
            // Putting "alternate-" in front of bkg(151) yields "alternate-background-color:
            // rgb(15, 1, 200)", the colour of every other row in the tree.
            checkRows(&list,
                      {{"treeWidget", bkg(150) + QStringLiteral("; alternate-") + bkg(151) + QStringLiteral("; ") + text},
                       {"progressBar", QssSkin::progressBar()},
                       {"widget_2", bkg(150) + QStringLiteral("; ") + text}},
                      what);
            // The tree's container is reached through parentWidget(), so this depends on the tree
            // staying its direct child in the form.
            EXPECT_EQ(list.findChild<QWidget *>(QStringLiteral("treeWidget"))->parentWidget()->styleSheet(), bkg(103))
                << what;
            // One call per name, so a missing button ends its own check and the other two are
            // still compared. This is the one table that also asks for the dimmed disabled colour.
            for (const char *name : {"btnLaden", "btnAktualisieren", "btnAbbrechen"})
                checkColours(&list, {{name, 80, 0, 170, 0, true}}, what);
        });
}

TEST_F(PanelFormStyling, ScenesPageEndsWithTheTreeRule)
{
    twice<PageSzenen2>(
        [] { return new PageSzenen2; }, [](PageSzenen2 &page) { page.initUi(); },
        [](PageSzenen2 &page, PanelTestServices &, double s, const std::string &what) {
            // 25 × 1.5 is 37.5; as with the check boxes, the fraction is kept.
            const QString icons = s == 1.0 ? QStringLiteral("25px") : QStringLiteral("37.5px");
            // The tree's sheet is three rules joined with nothing between them, so "}" is followed
            // directly by the next "QTreeWidget". Its font is 14pt, which is why kFont is not
            // used.
            checkRows(&page,
                      {{"trenner2", bkg(260)},
                       {"widget", kBrowserGradient},
                       {"tree", QStringLiteral("QTreeWidget { ") + bkg(103) + QStringLiteral("; selection-color: ")
                                    + rgb(120) + QStringLiteral("; ") + color(100) + QStringLiteral("; icon-size: ")
                                    + icons + QStringLiteral("; font: 14pt \"Verdana\"; }")
                                    + QStringLiteral("QTreeWidget::item:selected { ") + bkg(102)
                                    + QStringLiteral("; }") + QStringLiteral("QTreeWidget::item:disabled { ")
                                    + color(100) + QStringLiteral("; }")}},
                      what);
            checkColours(&page, {standard("btnReloadSzenenDir"), standard("btnSzenenVerzeichnis")}, what);

            // The details panel: its own look, and the three texts the page gives it.
            SzenenDetailsWidget *details = page.sdWidget();
            // The details panel is passed to the helpers as a form of its own, so general names
            // such as "label" are looked up below it and not across the whole page.
            const QString field = bkg(70) + QStringLiteral("; ") + color(100) + QStringLiteral("; ") + kFont
                + QLatin1Char(';');
            checkRows(details,
                      {{"plainTextEdit", field},
                       {"lblTitel", field},
                       {"lblProduktname", field},
                       {"labelPreview", bkg(103)},
                       {"label_3", bkg(103)},
                       {"label_2", bkg(103)},
                       {"label", bkg(103)}},
                      what);
            checkColours(details, {standard("btnSzeneLaden"), standard("btnSzeneLoschen")}, what);
        });
}

TEST_F(PanelFormStyling, SaveSceneDialog)
{
    twice<SzeneInputWidget2>(
        [] { return new SzeneInputWidget2; }, [](SzeneInputWidget2 &dialog) { dialog.initUi(); },
        [](SzeneInputWidget2 &dialog, PanelTestServices &, double, const std::string &what) {
            // No closing semicolon here, unlike the labels in the signature panel and the lesson
            // chooser.
            const QString label = bkg(103) + QLatin1Char(';') + color(110);
            // The title gradient is checked by name as an ordinary row, without checkTitleBar(),
            // so no HeaderWidget or HeaderWidgetV is required in this dialog.
            checkRows(&dialog,
                      {{"widget1", bkg(110)},
                       {"widget", bkg(100)},
                       {"widget_2", bkg(150)},
                       {"lblHeadline", bkg(103)},
                       {"lblName", label},
                       {"lblDescription", label},
                       {"lblTitel", label},
                       {"chkPreview", bkg(103)},
                       {"header", kTitleGradient},
                       {"body", bkg(150) + QStringLiteral("; ") + kFont + QLatin1Char(';')},
                       {"lineFileNamen", QssSkin::lineEdit()},
                       {"lineTitel", QssSkin::lineEdit()},
                       {"description", bkg(100)}},
                      what);
            // The saving button stands out with 80 on 100 against 101 on 120 for the other two;
            // the pressed colours are left open.
            checkColours(&dialog,
                         {{"btnSzeneDurchsuchen", 101, 120}, {"btnSzeneSpeichern", 80, 100}, {"btnAbbrechen", 101, 120}},
                         what);
        });
}

TEST_F(PanelFormStyling, ProxyLogInDialog)
{
    // Written out instead of using twice(), because the object that does the styling is the
    // ProxyAuthentication while the checks run on the dialog it hands out.
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        ProxyAuthentication proxy;
        // Fetched once and used in both passes, so initUi() has to restyle this same dialog and
        // must not replace it.
        QDialog *dialog = proxy.dialog();
        for (const char *run : {"built", "again"}) {
            const std::string what = std::string(run) + " at " + std::to_string(scale);
            checkTitleBar(dialog, what);
            checkRows(dialog, {{"widget1", bkg(110)}, {"widget", bkg(100)}, {"widget_2", bkg(60)},
                               {"u1", QssSkin::lineEdit()}, {"u2", QssSkin::lineEdit()}},
                      what);
            // One rule for the labels in general, followed by two rules by object name that repeat
            // the font. The three are joined without spaces, and the font inside the last two has
            // no semicolon.
            EXPECT_EQ(dialog->styleSheet(),
                      QStringLiteral("QLabel { ") + bkg(103) + QStringLiteral("; ") + color(120) + QStringLiteral("; ")
                          + kFont + QStringLiteral("; border: none; }#lblPass {") + kFont
                          + QStringLiteral("}#lblUser {") + kFont + QStringLiteral("}"))
                << what;
            checkColours(dialog, {{"btnOkay", 70, 100}, {"btnCancel", 70, 100}}, what);
            // Only looks: the password stays hidden, the texts stay.
            EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("u2"))->echoMode(), QLineEdit::Password) << what;
            EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("lblUser"))->text(), QStringLiteral("Benutzername:"));
            // Runs after the checks, so the "built" pass sees the untouched dialog and the "again"
            // pass sees the result of this call.
            proxy.initUi();
        }
    }
}

TEST_F(PanelFormStyling, NetworkInformationDialog)
{
    twice<VLNetworkInfo>(
        [] { return new VLNetworkInfo(nullptr, nullptr); }, [](VLNetworkInfo &dialog) { dialog.initUi(); },
        [](VLNetworkInfo &dialog, PanelTestServices &, double, const std::string &what) {
            checkTitleBar(&dialog, what);
            checkRows(&dialog, {{"widget1", bkg(110)}, {"widget", bkg(100)}, {"widget_2", bkg(60)}}, what);
            // The same label rule as in the proxy dialog, but without the two extra rules by
            // object name.
            EXPECT_EQ(dialog.styleSheet(), QStringLiteral("QLabel { ") + bkg(103) + QStringLiteral("; ") + color(120)
                                               + QStringLiteral("; ") + kFont + QStringLiteral("; border: none; }"))
                << what;
            checkColours(&dialog, {{"btnOkay", 70, 100}, {"btnCancel", 70, 100}, {"btnToNetwork", 70, 100}}, what);
            // The style's information icon at 32 × 32, not scaled, and no text.
            auto *icon = dialog.findChild<QLabel *>(QStringLiteral("iconLabel"));
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->text().isEmpty()) << what;
            // Taken from the running application's style, so the expected picture follows
            // whichever platform style the test runs under.
            const QImage expected = QApplication::style()
                                        ->standardIcon(QStyle::SP_MessageBoxInformation)
                                        .pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off)
                                        .toImage();
            // Qt::ReturnByValue selects the QLabel overload that returns a pixmap and not a
            // pointer to one.
            EXPECT_EQ(icon->pixmap(Qt::ReturnByValue).toImage(), expected) << what;
        });
}

// What a table names but the colour table or the built-in images lack is handed on as it
// comes: black in the text, the invalid colour in a button, a null picture, and no message.
TEST_F(PanelFormStyling, MissingColourAndPicture)
{
    PanelTestServices services;
    // Empties the table that SetUp() loaded, before the page is built, so the page styles itself
    // without any colours. TearDown() resets once more, which means reset() has to accept an
    // already empty table.
    SCol::reset();
    LegendePage page;
    EXPECT_EQ(page.findChild<QWidget *>(QStringLiteral("scrollArea"))->styleSheet(),
              QStringLiteral("background-color: rgb(0, 0, 0)"));
    // This line shows that the button holds exactly what SCol::c() returns for an unknown id, and
    // the next that this is an invalid colour. The sheet above is different: there the missing
    // colour is written out as 0, 0, 0.
    EXPECT_EQ(page.findChild<Button *>(QStringLiteral("btnResize"))->backgroundColor, SCol::c(102));
    EXPECT_FALSE(SCol::c(102).isValid());

    Button button;
    // The picture name matches no built-in image on purpose; the button must end up with a null
    // pixmap.
    MyUI::instance()->setButton(&button, QStringLiteral("kein_solches_bild"), QString());
    EXPECT_TRUE(button.pixmap.isNull());
}

} // namespace
