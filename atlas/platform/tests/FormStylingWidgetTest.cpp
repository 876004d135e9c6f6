// The final look of the start-up forms (product chooser, product list, product card) and
// the network settings window under
// the fixture colour table of the look-and-feel tests: id N is rgb(N / 10, N % 10, 200).
#include "Button.h"
#include "Produktansicht.h"
#include "ProduktWidget2.h"
#include "QssSkin.h"
#include "SCol.h"
#include "Settings.h"
#include "TestServices.h"
#include "VLNetworkWidget.h"
#include "VLProduktSelectWidget.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTemporaryDir>

namespace {

// Gives each test the program's resources and the fixture colour table, and takes the table away
// again afterwards, because SCol is reached through static calls and would otherwise carry it into
// the next test. A test first creates its TestServices, then the form, whose constructor does the
// styling, and compares the resulting style sheets as exact text. Locals are destroyed in reverse
// order, so a form is gone before the services it was built under.
class FormStylingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        initVelmoraResources();
        SCol::init(QStringLiteral(VELMORA_SOURCE_DIR "/atlas/style/tests/data/colors.txt"), true);
    }
    void TearDown() override { SCol::reset(); }

    // Returns the sheet set on the named child itself, not what it inherits from the form. A
    // missing child is reported by name and yields an empty string, so the caller's comparison
    // fails as well but nothing dereferences null.
    static QString sheet(QWidget *form, const char *name)
    {
        QWidget *widget = form->findChild<QWidget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget ? widget->styleSheet() : QString();
    }
};

TEST_F(FormStylingTest, ProductChooser)
{
    // The expected values are the same in both passes, so any size or colour that followed the
    // scale would fail at 1.5.
    for (const double scale : {1.0, 1.5}) {
        QTemporaryDir dir;
        TestServices services(scale);
        // The settings file is named before the window exists. The temporary folder is declared
        // first and therefore removed last.
        services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        VLPsdManager images;
        VLProduktSelectWidget window;
        // The three bars share id 170: 170 / 10 is 17 and 170 % 10 is 0.
        for (const char *bar : {"topBar", "widget_4", "wWelcome"})
            EXPECT_EQ(sheet(&window, bar), QStringLiteral("background-color: rgb(17, 0, 200)")) << bar;
        // The gradient runs from y 1 to y 0, so stop 0 (id 160) lies at the bottom and stop 1 (id
        // 170) at the top, in the colour of the bars.
        EXPECT_EQ(sheet(&window, "widget_2"),
                  QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
                                 "stop:0 rgb(16, 0, 200), stop:1 rgb(17, 0, 200));"));
        // 34 points at every scale.
        EXPECT_EQ(sheet(&window, "lblName"), QStringLiteral("font: 34pt \"Verdana\"; color: rgb(10, 0, 200)"));
        const QImage logo = window.findChild<QLabel *>(QStringLiteral("lblVelmora"))->pixmap(Qt::ReturnByValue).toImage();
        // Checked separately because two null images compare equal, so a logo missing on both
        // sides would pass the comparison below.
        EXPECT_FALSE(logo.isNull());
        EXPECT_EQ(logo, images.pixmapFromName(QStringLiteral("ravave")).toImage());
        // Compared as images, since QPixmap offers no comparison of its own.
        EXPECT_EQ(window.findChild<Button *>(QStringLiteral("btnClose"))->pixmap.toImage(),
                  images.pixmapFromName(QStringLiteral("close")).toImage());
        EXPECT_EQ(window.findChild<Button *>(QStringLiteral("btnNetwork"))->pixmap.toImage(),
                  images.pixmapFromName(QStringLiteral("netzwerk")).toImage());
    }
}

TEST_F(FormStylingTest, ProductListTakesBothScrollBarSheets)
{
    TestServices services;
    ProduktWidget2 list;
    // The comparison is of text, so the vertical sheet has to come first.
    EXPECT_EQ(list.scrollArea()->styleSheet(), QssSkin::scrollBarVertical() + QssSkin::scrollBarHorizontal());
}

TEST_F(FormStylingTest, ProductCard)
{
    for (const double scale : {1.0, 1.5}) {
        TestServices services(scale);
        Produktansicht card;
        EXPECT_EQ(sheet(&card, "widget"), QStringLiteral("background-color: rgb(6, 0, 200)"));
        // Set on the card and limited to QLabel, so it reaches the labels inside it while the
        // frame keeps its own sheet. Id 103 gives rgb(10, 3, 200) and id 120 gives rgb(12, 0,
        // 200).
        EXPECT_EQ(card.styleSheet(),
                  QStringLiteral("QLabel { background-color: rgb(10, 3, 200); color: rgb(12, 0, 200); }"));
        // The expected text comes from the same QssSkin helpers, so these lines check which helper
        // each child gets, not what the helper returns.
        EXPECT_EQ(sheet(&card, "lblTitel"), QssSkin::font(true));
        EXPECT_EQ(sheet(&card, "lblDescription"), QssSkin::font(false));
        EXPECT_EQ(sheet(&card, "progressBar"), QssSkin::progressBar());
        auto *apply = card.findChild<Button *>(QStringLiteral("btnApply"));
        ASSERT_NE(apply, nullptr);
        EXPECT_EQ(apply->backgroundColor, QColor(8, 0, 200));
        // Built with setAlphaF like this because QColor compares 16-bit channels: 0.3 is kept as
        // about 19660, while the nearest 8-bit alpha, 77, would be kept as 77 * 257 = 19789 and
        // not be equal.
        QColor dimmed(Qt::black);
        dimmed.setAlphaF(0.3);
        EXPECT_EQ(apply->disabledColor, dimmed);
        // The highlight comes and goes on the card's frame.
        card.changeHighlight(QssSkin::bkg(90));
        EXPECT_EQ(sheet(&card, "widget"), QStringLiteral("background-color: rgb(9, 0, 200)"));
        // Called without a sheet it has to bring back the normal frame colour, id 60, in place of
        // id 90.
        card.slotChangeHighlight();
        EXPECT_EQ(sheet(&card, "widget"), QStringLiteral("background-color: rgb(6, 0, 200)"));
    }
}

TEST_F(FormStylingTest, NetworkWindow)
{
    for (const double scale : {1.0, 1.5}) {
        QTemporaryDir dir;
        TestServices services(scale);
        services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        VLNetworkWidget window;
        // Styled by the constructor, then again as a language change does: the same result.
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(sheet(&window, "widget1"), QStringLiteral("background-color: rgb(11, 0, 200)"));
            EXPECT_EQ(sheet(&window, "widget"), QStringLiteral("background-color: rgb(10, 0, 200)"));
            EXPECT_EQ(sheet(&window, "widget_2"), QStringLiteral("background-color: rgb(6, 0, 200)"));
            // The label rule here also fixes font and border; the point size stays 12 at both
            // scales.
            EXPECT_EQ(window.styleSheet(), QStringLiteral("QLabel { background-color: rgb(10, 3, 200); "
                                                          "color: rgb(12, 0, 200); font: 12pt \"Verdana\"; "
                                                          "border: none; }"));
            for (const char *name : {"btnTestProxy", "btnOkay", "btnCancel"})
                EXPECT_EQ(window.findChild<Button *>(QLatin1String(name))->backgroundColor, QColor(8, 0, 200)) << name;
            // The proxy form's own look stays: the pressed and disabled looks of its OK button.
            auto *okay = window.findChild<Button *>(QStringLiteral("btnOkay"));
            EXPECT_EQ(okay->pressedBackground, QColor(17, 0, 200));
            EXPECT_EQ(okay->pressedTextColor, QColor(10, 0, 200));
            // The first pass checks what the constructor left and the second what this call left,
            // so a sheet that was appended to instead of replaced would show up there.
            window.initUi();
        }
    }
}

} // namespace
