// The style-sheet text: colour text, numbers, every control fragment and the whole
// application sheet, each compared with text typed from the rule tables under the fixture
// colour table (id N is rgb(N / 10, N % 10, 200)).
#include "QssSkin.h"
#include "SCol.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Where two texts part, with some context, so that a failing comparison is readable.
std::string difference(const QString &actual, const QString &expected)
{
    // Stops at the first differing character or at the end of the shorter text. If one text is the
    // beginning of the other, the position is the length of the shorter one.
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Starts 40 characters before the difference, or at the beginning if there are fewer. A
    // difference at 100 thus shows characters 60 to 179 of both texts.
    const int from = qMax(0, at - 40);
    // The two excerpts go in with a single call: chained calls would search the first excerpt for
    // place markers too, and sheet text may contain percent signs.
    return QStringLiteral("first difference at %1\n  actual:   ...%2\n  expected: ...%3")
        .arg(at)
        .arg(actual.mid(from, 120), expected.mid(from, 120))
        .toStdString();
}

// A macro rather than a function, so that a failure is reported at the caller's line. The
// arguments are evaluated once, and the loop makes the whole a single statement. EXPECT_TRUE over
// == keeps whole sheets out of the failure message, which shows just the part where they differ.
#define EXPECT_SAME_TEXT(actual, expected)                                                                   \
    do {                                                                                                     \
        const QString a_ = (actual);                                                                         \
        const QString e_ = (expected);                                                                       \
        EXPECT_TRUE(a_ == e_) << difference(a_, e_);                                                         \
    } while (false)

// Gives the tests a known colour table. SCol keeps its colours in shared state, so they are reset
// on both sides of a test and an overlay loaded in one does not reach the next.
class QssSkinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SCol::reset();
        SCol::init(fixtureColourTable(), false);
        // One known entry stands for the table. If it were not loaded, the comparisons would fail
        // on their colours and hide the real cause, so the test stops here.
        ASSERT_EQ(SCol::c(141), QColor(14, 1, 200)) << "fixture table not found";
    }
    void TearDown() override { SCol::reset(); }

    ColourFiles files;
};

TEST_F(QssSkinTest, ColourText)
{
    // Laid over the fixture table. Id 2 has a fourth number, the alpha; id 3 has too few numbers
    // and stores an invalid colour; id 99 is in neither table. The last two are both expected as
    // opaque black.
    SCol::init(files.write("1\t1,2,3\n2\t1,2,3,128\n3\t255,255\n"), true);
    struct Case
    {
        QString actual;
        const char *expected;
    };
    // Alpha decides the form: 255 gives rgb, while 128, 7 and even 0 give rgba, with the alpha
    // written as a number up to 255 and not as a fraction. The same holds whether the colour comes
    // by id or as a QColor.
    const Case cases[] = {
        {QssSkin::rgb(1), "rgb(1, 2, 3)"},
        {QssSkin::rgb(QColor(1, 2, 3)), "rgb(1, 2, 3)"},
        {QssSkin::rgb(2), "rgba(1, 2, 3, 128)"},
        {QssSkin::rgb(QColor(1, 2, 3, 0)), "rgba(1, 2, 3, 0)"},
        {QssSkin::rgb(99), "rgb(0, 0, 0)"},
        {QssSkin::color(99), "color: rgb(0, 0, 0)"},
        {QssSkin::bkg(99), "background-color: rgb(0, 0, 0)"},
        {QssSkin::bkg(3), "background-color: rgb(0, 0, 0)"}, // an invalid colour stored by a short line
        {QssSkin::color(2), "color: rgba(1, 2, 3, 128)"},
        {QssSkin::bkg(QColor(4, 5, 6)), "background-color: rgb(4, 5, 6)"},
        {QssSkin::bkg(QColor(4, 5, 6, 7)), "background-color: rgba(4, 5, 6, 7)"},
        {QssSkin::bkg(QColor()), "background-color: rgb(0, 0, 0)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected);
}

TEST_F(QssSkinTest, NumbersAndNames)
{
    struct Case
    {
        double scale;
        // A function and not a finished text, because the scale is read when it is called, and
        // that must happen after the loop has set the scale of the case.
        std::function<QString()> text;
        const char *expected;
    };
    // Lengths are multiplied by the scale and keep their fraction: 19 × 1.3 = 24.7, and a third is
    // written with six digits. Zero and negative lengths become 0px. Fonts ignore the scale and
    // stay at 12pt even at 2.0; chapter and subchapter multiply by their own argument instead, 12
    // × 0.9 = 10.8. For picture paths the folder is ignored, an empty extension becomes .png, and
    // backslashes in the name turn into slashes.
    const Case cases[] = {
        {1.5, [] { return QssSkin::sizePx(-1); }, "0px"},
        {1.5, [] { return QssSkin::sizePx(0); }, "0px"},
        {1.0, [] { return QssSkin::sizePx(3); }, "3px"},
        {1.5, [] { return QssSkin::sizePx(3); }, "4.5px"},
        {1.3, [] { return QssSkin::sizePx(19); }, "24.7px"},
        {1.25, [] { return QssSkin::sizePx(10); }, "12.5px"},
        {1.25, [] { return QssSkin::sizePx(3); }, "3.75px"},
        {1.0 / 3, [] { return QssSkin::sizePx(1); }, "0.333333px"},
        {2.0, [] { return QssSkin::font(false); }, "font: 12pt \"Verdana\""},
        {2.0, [] { return QssSkin::font(true); }, "font: bold 12pt \"Verdana\""},
        {2.0, [] { return QssSkin::chapter(1.0); }, "QLabel { color: rgb(11, 0, 200); font: bold 12pt \"Arial\"; } "},
        {1.0, [] { return QssSkin::chapter(1.25); }, "QLabel { color: rgb(11, 0, 200); font: bold 15pt \"Arial\"; } "},
        {1.0, [] { return QssSkin::chapter(0.9); }, "QLabel { color: rgb(11, 0, 200); font: bold 10.8pt \"Arial\"; } "},
        {1.0, [] { return QssSkin::subchapter(0.9); }, "QLabel { color: rgb(11, 0, 200); font: 10.8pt \"Arial\"; } "},
        {1.0, [] { return QssSkin::qssFilepath("any", "sizegrip", ""); }, ":/icons/sizegrip.png"},
        {1.0, [] { return QssSkin::qssFilepath("", "sizegrip", ".jpg"); }, ":/icons/sizegrip.jpg"},
        {1.0, [] { return QssSkin::qssFilepath("C:\\Theme", "sub\\sizegrip", ""); }, ":/icons/sub/sizegrip.png"},
    };
    for (const Case &c : cases) {
        // Lives for one pass of the loop, so each text is made under the scale of its own case.
        ScaleServices services(c.scale);
        EXPECT_EQ(c.text().toStdString(), c.expected) << "at scale " << c.scale;
    }
}

// The search line's corner radius: 8 times the scale, cut to whole points, once per call.
TEST_F(QssSkinTest, SearchLineRadiusIsCutToWholePoints)
{
    struct Case
    {
        double scale;
        const char *radius;
    };
    // The products are 8, 8.8, 9.6, 10 and 12. The second and third would round up to 9 and 10, so
    // they tell cutting from rounding.
    for (const Case &c : {Case{1.0, "8pt"}, Case{1.1, "8pt"}, Case{1.2, "9pt"}, Case{1.25, "10pt"},
                          Case{1.5, "12pt"}}) {
        ScaleServices services(c.scale);
        const QString text = QssSkin::searchLine();
        // Four because the text holds four rules that set the radius: the plain one and those for
        // disabled, focus and edit-focus. A rule that scaled its radius differently would lower
        // the count.
        EXPECT_EQ(text.count(QStringLiteral("border-radius: ") + c.radius + QLatin1Char(';')), 4)
            << "at scale " << c.scale;
    }
}

TEST_F(QssSkinTest, ComboBoxScalesItsSizesButNotItsFont)
{
    ScaleServices services(2.0);
    const QString text = QssSkin::combobox(QString());
    // At scale 2 the base sizes double: 20 to 40 and 120 to 240 here, 15 to 30 and 1 to 2 in the
    // line below.
    EXPECT_TRUE(text.contains(QStringLiteral("height: 40px; min-width: 240px"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("width: 30px; border-left-width: 2px"))) << text.toStdString();
    // One font for the box and one for its drop-down list, both still 12pt at double scale.
    EXPECT_EQ(text.count(QStringLiteral("12pt \"Verdana\"")), 2);
}

// One row of the table below: a call that makes a piece of sheet text, the scale to make it under
// and the text it must equal.
struct Fragment
{
    const char *name;
    double scale;
    // Called in the loop after the scale is set. A text made while the table is being built would
    // have the wrong scale.
    std::function<QString()> text;
    QString expected;
};

// Compares the control fragments character by character with typed text. Where a fragment appears
// at a second scale, this shows which of its numbers follow the scale.
TEST_F(QssSkinTest, Fragments)
{
    // Spacing and punctuation are part of the expected text and must not be tidied: a font size
    // directly followed by a quote, double spaces, and ";;" where a gradient, which ends in its
    // own semicolon, is set into a rule. The numbers follow from base sizes: at 1.3 a scroll bar
    // is 10 × 1.3 = 13px wide, its handle at least 20 × 1.3 = 26px long and its arrows 3 × 1.3 =
    // 3.9px. At 1.5 the menu button's side paddings of 15 and 23 become 22.5px and 34.5px.
    const Fragment fragments[] = {
        {"scrollBarVertical", 1.3, [] { return QssSkin::scrollBarVertical(); },
         "QScrollBar:vertical { border: 0px solid; border-color: rgb(14, 1, 200); background-color: rgb(14, 1, 200); "
         "width: 13px; margin: 0px; }"
         "QScrollBar::handle:vertical { border: 0px solid; border-color: rgb(14, 1, 200);  "
         "background-color: rgb(8, 0, 200); min-height: 26px; margin: 0px; }"
         "QScrollBar::add-line:vertical { border: 0px solid; border-color: rgb(14, 1, 200); "
         "background-color: rgb(14, 1, 200); height: 0px; subcontrol-position: bottom; subcontrol-origin: margin; } "
         "QScrollBar::sub-line:vertical { border: 0px solid; border-color: rgb(14, 1, 200); "
         "background-color: rgb(14, 1, 200); height: 0px; subcontrol-position: top; subcontrol-origin: margin; }"
         "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { border: 0px solid; "
         "border-color: rgb(14, 1, 200); width: 3.9px; height: 3.9px; background-color: rgb(14, 1, 200); } "
         "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background-color: rgb(14, 1, 200); }"},
        {"scrollBarHorizontal", 1.3, [] { return QssSkin::scrollBarHorizontal(); },
         "QScrollBar:horizontal { border: 0px solid; border-color: rgb(14, 1, 200); background-color: rgb(14, 1, 200); "
         "height: 13px; margin: 0px; }"
         "QScrollBar::handle:horizontal { border: 0px solid; border-color: rgb(14, 1, 200); "
         "background-color: rgb(8, 0, 200); min-width: 26px; margin: 0px; }"
         "QScrollBar::add-line:horizontal { border: 0px solid; border-color: rgb(14, 1, 200); "
         "background-color: rgb(14, 1, 200); height: 0px; subcontrol-position: bottom; subcontrol-origin: margin; } "
         "QScrollBar::sub-line:horizontal { border: 0px solid; border-color: rgb(14, 1, 200); "
         "background-color: rgb(14, 1, 200); height: 0px; subcontrol-position: top; subcontrol-origin: margin; }"
         "QScrollBar::up-arrow:horizontal, QScrollBar::down-arrow:horizontal { border: 0px solid; "
         "border-color: rgb(14, 1, 200); width: 3.9px; height: 3.9px; background-color: rgb(14, 1, 200); } "
         "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background-color: rgb(14, 1, 200); }"},
        {"checkbox", 1.0, [] { return QssSkin::checkbox(QString()); },
         "QCheckBox { background-color: transparent; color: black; font: 12pt \"Verdana\"; } "
         "QCheckBox:disabled{ color: rgb(151, 151, 151); } "
         "QCheckBox::indicator::unchecked { width: 19px; height: 19px; image: url(:/icons/checkbox_unchecked.png); } "
         "QCheckBox::indicator::checked { width: 19px; height: 19px; image: url(:/icons/checkbox_checked.png); } "
         "QCheckBox::indicator::checked:disabled { width: 19px; height: 19px; "
         "image: url(:/icons/checkbox_checked_disabled.png); } "
         "QCheckBox::indicator::unchecked:disabled { width: 19px; height: 19px; "
         "image: url(:/icons/checkbox_unchecked_disabled.png); } "},
        {"button", 1.5, [] { return QssSkin::button(); },
         "Iconbutton { font: bold 12pt\"Verdana\"; border: none; padding-top: 3px; padding-right: 3px; "
         "padding-bottom: 3px; padding-left: 3px; color: rgb(10, 0, 200); } "
         "Iconbutton:unchecked { background-color: rgb(10, 3, 200) } "
         "Iconbutton:checked { background-color: rgb(7, 0, 200); color: rgb(12, 0, 200) } "
         "Iconbutton:disabled { background-color: rgb(10, 3, 200) } "},
        {"menuButton", 1.5, [] { return QssSkin::menuButton(); },
         "MenuButton { font: bold 12pt\"Verdana\"; border: none; padding-top: 3px; padding-right: 22.5px; "
         "padding-bottom: 3px; padding-left: 34.5px; color: rgb(10, 0, 200); } "
         "MenuButton:unchecked { background-color: rgb(10, 3, 200) } "
         "MenuButton:checked { background-color: rgb(10, 2, 200); color: rgb(12, 0, 200) } "
         "MenuButton:disabled { color: rgb(13, 0, 200)} "},
        {"bkgGradient bottom to top", 1.5, [] { return QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)); },
         "background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
         "stop:0 rgb(16, 0, 200), stop:1 rgb(17, 0, 200));"},
        {"bkgGradient negative", 1.0, [] { return QssSkin::bkgGradient(140, 141, QPoint(-1, 2), QPoint(0, 0)); },
         "background-color: qlineargradient(spread:pad, x1:-1, y1:2, x2:0, y2:0, "
         "stop:0 rgb(14, 0, 200), stop:1 rgb(14, 1, 200));"},
        {"combobox", 1.0, [] { return QssSkin::combobox(QString()); },
         "QComboBox { border: 1px solid white; background: white; selection-background-color: rgb(15, 0, 200);  "
         "height: 20px; min-width: 120px;font: 12pt \"Verdana\" }"
         "QComboBox:on { padding-top: 3px; padding-left: 4px; }"
         "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 15px; "
         "border-left-width: 1px; border-left-color: white; border-left-style: solid; }"
         "QComboBox::down-arrow { width: 6px; height: 4px; image: url(:/icons/arrow_down.png); }"
         "QComboBox QAbstractItemView { background: white; selection-color: black; font: 12pt \"Verdana\" }"
         "QComboBox:!editable:on, QComboBox::drop-down:editable:on { background: white; }"
         "QComboBox QAbstractItemView::item { background: white; }"
         "QComboBox QAbstractItemView::item:selected { background: rgb(9, 0, 200); color: white; }"},
        {"menu", 1.0, [] { return QssSkin::menu(); },
         "QMenu { border: 1px solid transparent; background-color: rgb(8, 0, 200); }"
         "QMenu::item { width: 18px; height: 22px; text-align: left; background-color: rgb(8, 0, 200); "
         "color: rgb(10, 0, 200); font: 12pt \"Verdana\"; padding-left: 2px; border: 1px solid transparent; } "
         "QMenu::item:selected { font: bold 12pt \"Verdana\"; border: 1px solid transparent; } "
         "QMenu::item:pressed { border: 1px solid transparent; } "},
        {"lineEdit", 1.25, [] { return QssSkin::lineEdit(); },
         "QLineEdit { border: none; padding: 3.75px; background-color: rgb(10, 0, 200); color: rgb(11, 0, 200); "
         "font: 12pt \"Verdana\"; }"},
        {"lineEdit(110, 103)", 1.0, [] { return QssSkin::lineEdit(110, 103); },
         "QLineEdit { border: none; padding: 3px; background-color: rgb(10, 3, 200); color: rgb(11, 0, 200); "
         "font: 12pt \"Verdana\"; }"},
        {"gradient lineEdit", 1.0, [] { return QssSkin::lineEdit(120, 160, 170, QPoint(0, 1), QPoint(0, 0)); },
         "QLineEdit { border: none; padding: 3px; background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, "
         "y2:0, stop:0 rgb(16, 0, 200), stop:1 rgb(17, 0, 200));; color: rgb(12, 0, 200); font: 12pt \"Verdana\"; }"},
        {"searchLine", 1.0, [] { return QssSkin::searchLine(); },
         "QLineEdit { background-color: rgb(15, 0, 200); color: rgb(12, 0, 200); selection-color: white; "
         "border: 2px rgb(14, 0, 200); border-radius: 8pt; padding: 3px; font: bold 12pt\"Verdana\"; }"
         "QLineEdit:disabled { background-color: transparent; color: rgb(17, 1, 200); selection-color: white; "
         "border: 2px rgb(14, 2, 200); border-radius: 8pt; padding: 2px 4px; font: bold 12pt \"Verdana\"; }"
         "QLineEdit:focus { color: rgb(12, 0, 200); selection-color: white; border: 2px rgb(14, 0, 200); "
         "border-radius: 8pt; padding: 2px 4px; }"
         "QLineEdit:edit-focus { color: rgb(12, 0, 200); selection-color: white; border: 2px rgb(14, 0, 200); "
         "border-radius: 8pt; padding: 2px 4px; }"},
        {"searchLine", 1.5, [] { return QssSkin::searchLine(); },
         "QLineEdit { background-color: rgb(15, 0, 200); color: rgb(12, 0, 200); selection-color: white; "
         "border: 3px rgb(14, 0, 200); border-radius: 12pt; padding: 4.5px; font: bold 12pt\"Verdana\"; }"
         "QLineEdit:disabled { background-color: transparent; color: rgb(17, 1, 200); selection-color: white; "
         "border: 3px rgb(14, 2, 200); border-radius: 12pt; padding: 3px 6px; font: bold 12pt \"Verdana\"; }"
         "QLineEdit:focus { color: rgb(12, 0, 200); selection-color: white; border: 3px rgb(14, 0, 200); "
         "border-radius: 12pt; padding: 3px 6px; }"
         "QLineEdit:edit-focus { color: rgb(12, 0, 200); selection-color: white; border: 3px rgb(14, 0, 200); "
         "border-radius: 12pt; padding: 3px 6px; }"},
        {"progressBar", 1.5, [] { return QssSkin::progressBar(); },
         "QProgressBar { background-color: rgb(10, 0, 200); border: none; }"
         "QProgressBar::chunk { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
         "stop:0 rgb(14, 0, 200), stop:1 rgb(14, 1, 200));; }"},
        {"pushbutton", 1.0, [] { return QssSkin::pushbutton(); },
         "QPushButton { background-color: rgb(7, 0, 200); color: rgb(10, 0, 200);font: 12pt \"Verdana\"; "
         "border: 1px solid rgb(7, 0, 200); padding-top: 2px; padding-right: 25px; padding-bottom: 2px; "
         "padding-left: 25px}"
         "QPushButton:disabled { color: rgb(10, 2, 200); }"},
        {"dialogButtonBox", 1.0, [] { return QssSkin::dialogButtonBox(); },
         "QDialogButtonBox { button-layout: 1; background-color: rgb(8, 0, 200); color: rgb(10, 0, 200); "
         "font: 12pt \"Verdana\"; border: 5px solid rgb(8, 0, 200);}"},
        {"radiobutton", 1.0, [] { return QssSkin::radiobutton(QString()); },
         "QRadioButton::indicator::unchecked { width: 19px; height: 17.5px; "
         "image: url(:/icons/radiobutton_unchecked.png); } "
         "QRadioButton::indicator::checked   { width: 19px; height: 17.5px; "
         "image: url(:/icons/radiobutton_checked.png); } "},
        {"radiobutton", 1.5, [] { return QssSkin::radiobutton(QStringLiteral("/themes/570310")); },
         "QRadioButton::indicator::unchecked { width: 28.5px; height: 26.25px; "
         "image: url(:/icons/radiobutton_unchecked.png); } "
         "QRadioButton::indicator::checked   { width: 28.5px; height: 26.25px; "
         "image: url(:/icons/radiobutton_checked.png); } "},
        {"spinbox", 1.5, [] { return QssSkin::spinbox(); },
         "QSpinBox { background-color: rgb(10, 0, 200); border: none; font: 12pt \"Verdana\"; }"},
        {"label(110)", 1.5, [] { return QssSkin::label(110); },
         "QLabel { background-color: rgb(10, 3, 200); color: rgb(11, 0, 200); font: 12pt \"Verdana\"; border: none; }"},
        {"labelMsg", 1.0, [] { return QssSkin::labelMsg(); },
         "QLabel { background-color: rgb(10, 3, 200); color: rgb(12, 0, 200); font: 12pt \"Verdana\"; border: none; }"},
    };
    for (const Fragment &f : fragments) {
        ScaleServices services(f.scale);
        // The rows share one line of checking code, so the trace has to say which one failed. The
        // scale is part of it because searchLine and radiobutton appear twice under the same name.
        SCOPED_TRACE(std::string(f.name) + " at scale " + std::to_string(f.scale));
        EXPECT_SAME_TEXT(f.text(), f.expected);
    }
}

// The fragments with pictures take a folder and the sheet functions take a string, yet the
// pictures come from the built-in resources whatever is passed. This pins that down, so a caller
// cannot come to rely on the argument.
TEST_F(QssSkinTest, FolderArgumentsNeverChangeTheText)
{
    ScaleServices services(1.5);
    // A path with backslashes would stand out in the text if it got through, as the addresses in
    // the sheet use forward slashes.
    const QString folder = QStringLiteral("C:\\Theme\\Plattform");
    EXPECT_SAME_TEXT(QssSkin::checkbox(folder), QssSkin::checkbox(QString()));
    EXPECT_SAME_TEXT(QssSkin::combobox(folder), QssSkin::combobox(QString()));
    EXPECT_SAME_TEXT(QssSkin::radiobutton(folder), QssSkin::radiobutton(QString()));
    EXPECT_SAME_TEXT(QssSkin::skinString(QStringLiteral("elsewhere")), QssSkin::skinString(QString()));
    // The variant without an argument has to give the same sheet as the one with an empty string.
    EXPECT_SAME_TEXT(QssSkin::skinAppString(), QssSkin::skinString(QString()));
}

// Checks what the fragment tests cannot: the order in which the pieces are joined, the text
// between them and the rules that have no row of their own.
TEST_F(QssSkinTest, WholeSheetEqualsTheTypedSheet)
{
    struct Case
    {
        double scale;
        // Name of the file with the complete expected sheet. It holds sizes already multiplied for
        // its scale, so a file goes with exactly one scale.
        const char *golden;
    };
    for (const Case &c : {Case{1.0, "skin-1.0.qss"}, Case{1.5, "skin-1.5.qss"}}) {
        ScaleServices services(c.scale);
        const QString expected = goldenSheet(QString::fromLatin1(c.golden));
        // An empty expectation points to the file and not to the sheet, so the test stops before
        // it compares anything.
        ASSERT_FALSE(expected.isEmpty()) << c.golden;
        // Names the sheet in the failure message, since both scales run through the same two
        // checks.
        SCOPED_TRACE(c.golden);
        EXPECT_SAME_TEXT(QssSkin::skinString(QString()), expected);
        EXPECT_SAME_TEXT(QssSkin::skinAppString(), expected);
    }
}

TEST_F(QssSkinTest, SplitterRuleReadsAsTheExample)
{
    ScaleServices services(1.0);
    // Replaces the fixture's value for 141 alone. Colour 100 in the label rule before the splitter
    // still comes from the fixture as rgb(10, 0, 200).
    SCol::init(files.write("141\t0,70,130\n"), true);
    // Looks at the beginning of the sheet only, so it also fixes the order: the label rule comes
    // first and the horizontal splitter handle follows directly. Colour 141 is used twice in that
    // handle, for the ground and for the border.
    EXPECT_TRUE(QssSkin::skinString(QString())
                    .startsWith(QStringLiteral("QLabel { color: rgb(10, 0, 200); font: bold 12pt \"Verdana\"; }"
                                               "QSplitter::handle:horizontal { background-color: rgb(0, 70, 130); "
                                               "border: 1px solid; border-color: rgb(0, 70, 130); width: 13px; }")));
}

// A translucent 141 turns every use of it into the rgba form and touches nothing else:
// splitters, selected map rows, the menu, both scroll bars and the panel top-bar gradients.
TEST_F(QssSkinTest, TranslucentColourUsesTheRgbaFormEverywhere)
{
    ScaleServices services(1.0);
    // The expected text is made from the opaque sheet by replacement, so a difference anywhere
    // else in the sheet fails as well.
    QString expected = goldenSheet(QStringLiteral("skin-1.0.qss"));
    const QString opaque = QStringLiteral("rgb(14, 1, 200)");
    // The sum is 33. The two tens are the scroll bars: two uses in the base rule, one in the
    // handle, two each in add-line, sub-line and arrows, and one in the pages. If a rule gains or
    // loses this colour in the typed sheet, the matching number here has to change with it.
    EXPECT_EQ(expected.count(opaque), 2 + 2 + 1 + 1 + 1 + 10 + 10 + 6);
    expected.replace(opaque, QStringLiteral("rgba(14, 1, 200, 128)"));
    // Same red, green and blue as in the fixture, so the alpha is the one thing that changes. It
    // must be loaded before the sheet is made, because the colours are written into the text at
    // that moment.
    SCol::init(files.write("141\t14,1,200,128\n"), true);
    EXPECT_SAME_TEXT(QssSkin::skinString(QString()), expected);
}

} // namespace
