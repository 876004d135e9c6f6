// The final look of the map browser's forms under the fixture colour table of the
// look-and-feel tests (id N is rgb(N / 10, N % 10, 200)): each form built by its own class,
// styled by its constructor and again by its initUi, as a language change does.
#include "Button.h"
#include "KartenTitelWidget3.h"
#include "PageDoppelseiten2.h"
#include "PageFavoriten2.h"
#include "PageProdukte.h"
#include "PageSachgruppen2.h"
#include "PageVerlauf.h"
#include "PageVerzeichnis2.h"
#include "QssSkin.h"
#include "SCol.h"
#include "TableWidgetUi2.h"
#include "TestServices.h"
#include "UbersichtenWidget2.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"
#include "ViewSelection.h"
#include "ViewsWidgetUi2.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace {

QString bkg(int r, int g)
{
    // Gives one declaration without a closing semicolon, since some forms carry it alone and
    // others join more to it with "; ". bkg(10, 3) is the colour of id 103: 103 / 10 = 10 and 103
    // % 10 = 3.
    return QStringLiteral("background-color: rgb(%1, %2, 200)").arg(r).arg(g);
}

// The gradient starts at y 1, the lower edge, with the colour of id 160 and ends at the top with
// that of id 170. Unlike bkg, the text includes its semicolon. Style sheets are compared as plain
// strings, so spacing and order count.
const QString kGradient = QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
                                         "stop:0 rgb(16, 0, 200), stop:1 rgb(17, 0, 200));");

// One styled widget: its object name and the style sheet it must carry.
struct Row
{
    const char *widget;
    QString styleSheet;
};

class BrowserFormStyling : public testing::Test
{
protected:
    void SetUp() override
    {
        initVelmoraResources();
        // The colour table is static state that the form constructors already read, so it is
        // loaded before a form is built and reset after each test.
        SCol::init(QStringLiteral(VELMORA_SOURCE_DIR "/atlas/style/tests/data/colors.txt"), true);
    }
    void TearDown() override { SCol::reset(); }

    // Checks the rows after the constructor and after a second styling run.
    template<typename Form>
    void check(const QVector<Row> &rows, const std::function<void(Form &)> &restyle, const char *what)
    {
        // Each scale gets its own settings file, services and form. The form is declared last and
        // so destroyed first, while the services and the folder still exist.
        for (const double scale : {1.0, 1.5}) {
            QTemporaryDir dir;
            TestServices services(scale);
            services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
            Form form;
            for (const char *run : {"constructor", "again"}) {
                // An empty restyle skips this step, and the second run then only repeats the
                // comparison on the unchanged form.
                if (restyle && QLatin1String(run) == QLatin1String("again"))
                    restyle(form);
                for (const Row &row : rows) {
                    // findChild searches descendants only, so a row that names the form itself has
                    // to be matched separately.
                    QWidget *widget = form.objectName() == QLatin1String(row.widget)
                        ? &form
                        : form.template findChild<QWidget *>(QLatin1String(row.widget));
                    // A failed ASSERT leaves check() but not the calling test, which goes on with
                    // its next form; the text says which form and widget failed.
                    ASSERT_NE(widget, nullptr) << what << " " << row.widget;
                    EXPECT_EQ(widget->styleSheet(), row.styleSheet) << what << " " << row.widget << " " << run
                                                                    << " " << scale;
                }
            }
        }
    }
};

TEST_F(BrowserFormStyling, MapIndexAndDoublePagesLookAlike)
{
    const QVector<Row> rows = {
        {"trenner1", bkg(26, 0)}, {"trenner2", bkg(26, 0)}, {"wTopBar", bkg(17, 0)}, {"wTable", bkg(17, 0)}};
    // With the form named explicitly nothing is left to deduce, so a lambda, or {} for no
    // restyling, converts to the std::function parameter.
    check<PageVerzeichnis2>(rows, [](PageVerzeichnis2 &page) { page.initUi(); }, "map index");
    check<PageDoppelseiten2>(rows, [](PageDoppelseiten2 &page) { page.initUi(); }, "double pages");
    check<PageSachgruppen2>(rows, [](PageSachgruppen2 &page) { page.initUi(); }, "subject groups");
}

TEST_F(BrowserFormStyling, FavouritesAndHistory)
{
    // Both pages share one set of rows, so a change to the look of either page alone fails here.
    const QVector<Row> rows = {{"trenner2", bkg(26, 0)}, {"wTable", bkg(17, 0)}};
    check<PageFavoriten2>(rows, [](PageFavoriten2 &page) { page.initUi(); }, "favourites");
    check<PageVerlauf>(rows, [](PageVerlauf &page) { page.initUi(); }, "history");
}

TEST_F(BrowserFormStyling, MapTitleListAndCategoryTable)
{
    // The common start of both labels: background of id 103, then text colour of id 100, each
    // followed by "; " so that the font can be appended directly.
    const QString text = bkg(10, 3) + QStringLiteral("; ") + QStringLiteral("color: rgb(10, 0, 200)") + QStringLiteral("; ");
    check<KartenTitelWidget3>(
        {
            {"KartenTitelWidget3", bkg(10, 3)},
            {"line", bkg(26, 0)},
            {"labelThema", text + QssSkin::font(false) + QStringLiteral(";")},
            // 14 points at every scale.
            {"labelVerzeichnis", text + QStringLiteral("font: 14pt \"Verdana\";")},
            {"tableWidgetKartenTitel", bkg(10, 3)},
            {"thumbnailView", bkg(10, 3)},
        },
        {}, "title list");
    check<TableWidgetUi2>(
        {
            {"lblTitelText", bkg(10, 3)},
            {"tableWidgetUbersichten",
             bkg(10, 3) + QStringLiteral("; selection-color: rgb(12, 0, 200); color: rgb(10, 0, 200); "
                                         "selection-background-color: rgb(10, 2, 200); ")
                 + QssSkin::font(false) + QStringLiteral(";")},
        },
        [](TableWidgetUi2 &table) { table.initUi(); }, "category table");
}

TEST_F(BrowserFormStyling, ViewsPanelIsStyledByItsInitUi)
{
    // The rows must hold right after construction too, before the lambda calls initUi.
    check<ViewsWidgetUi2>({{"wTitel", bkg(17, 0)}, {"wViewSelection", bkg(17, 0)}, {"coverListPage", kGradient}},
                          [](ViewsWidgetUi2 &views) { views.initUi(); }, "views");
}

TEST_F(BrowserFormStyling, ViewButtonsShowTheirPictureFadedUntilChecked)
{
    for (const double scale : {1.0, 1.5}) {
        TestServices services(scale);
        VLPsdManager images;
        ViewSelection buttons;
        buttons.initUi();
        EXPECT_EQ(buttons.styleSheet(), bkg(10, 3));
        const std::pair<const char *, const char *> pictures[] = {{"btnShowList", "details"},
                                                                  {"btnShowCoverflow", "coverflow"},
                                                                  {"btnShowPreview", "doppelseite_liste"},
                                                                  {"btnShowPreviewLarge", "doppelseite"}};
        for (const auto &[name, picture] : pictures) {
            auto *button = buttons.findChild<Button *>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            const QImage full = images.pixmapFromName(QLatin1String(picture)).toImage();
            ASSERT_FALSE(full.isNull()) << picture;
            // The checked picture is the source image unchanged, pixel for pixel; only the
            // unchecked one is faded.
            EXPECT_EQ(button->checkedPixmap.toImage(), full) << name;
            const QImage faded = button->pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(faded.size(), full.size()) << name;
            // An opaque pixel of the picture at 60 %.
            const QImage opaque = full.convertToFormat(QImage::Format_ARGB32);
            // A negative x means that no opaque pixel has been found yet. Both loops test it, so
            // the search ends at the first hit in row order.
            QPoint solid(-1, -1);
            for (int y = 0; y < opaque.height() && solid.x() < 0; ++y)
                for (int x = 0; x < opaque.width() && solid.x() < 0; ++x)
                    if (qAlpha(opaque.pixel(x, y)) == 255)
                        solid = QPoint(x, y);
            // Without an opaque pixel the point would still be (-1, -1), outside the image, and
            // the read below would be meaningless.
            ASSERT_GE(solid.x(), 0) << picture;
            // 255 * 0.6 = 153; the tolerance of 1 allows for rounding while painting.
            EXPECT_NEAR(qAlpha(faded.pixel(solid)), 153, 1) << name;
        }
    }
}

TEST_F(BrowserFormStyling, BrowserWindowButtons)
{
    TestServices services;
    VLPsdManager images;
    UbersichtenWidget2 browser;
    browser.initUi();
    EXPECT_EQ(browser.findChild<Button *>(QStringLiteral("btnClose"))->pixmap.toImage(),
              images.pixmapFromName(QStringLiteral("close")).toImage());
    // A browser that has just been built offers to maximise, so the button shows that picture.
    EXPECT_EQ(browser.findChild<Button *>(QStringLiteral("btnMinMax"))->pixmap.toImage(),
              images.icon(PSD_MAXIMIEREN).toImage());
}

} // namespace
