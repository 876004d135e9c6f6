// The colour table's file rules: what a line stores, and which file wins for an id.
#include "QssSkin.h"
#include "SCol.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The colour table is static and outlives a test, so it is emptied on both sides of each one. Ids
// left by an earlier test would otherwise block lines loaded with `replace` false and make absent
// ids look defined.
class ColorTableTest : public testing::Test
{
protected:
    void SetUp() override { SCol::reset(); }
    void TearDown() override { SCol::reset(); }

    // The result is a path, ready to be passed to `SCol::init`.
    QString write(const QByteArray &content) { return files.write(content); }

    ColourFiles files;
};

// Puts good and bad lines into one file, which also shows that a rejected line does not stop the
// reading of those after it. Each stored id occurs once, so the order of the lines has no
// influence.
TEST_F(ColorTableTest, LineRules)
{
    SCol::init(write("100\t255,255,255\n"
                     "140\t0,70,130,200\n"
                     "no tab here 1,2,3\n"
                     "5\t1,2\n"
                     "6\t300,-5,0\n"
                     "x\t1,2,3\n"
                     "7\t 10 , 20 ,30\tremark\r\n"
                     "8\t1,2,3,\n"
                     "9\t1,2,3,4,5\n"
                     "10\t\t1,2,3\n"
                     "\n"),
               false);

    // The components count only when `valid` is true; the zeros of the other rows are fillers.
    struct Case { unsigned id; bool valid; int r, g, b, a; };
    const Case cases[] = {
        {100, true, 255, 255, 255, 255},
        {140, true, 0, 70, 130, 200},
        {5, false, 0, 0, 0, 0},
        {6, true, 255, 0, 0, 255},
        {0, true, 1, 2, 3, 255},     // a word as id
        {7, true, 10, 20, 30, 255},  // blanks and a remark
        {8, true, 1, 2, 3, 0},       // trailing comma: alpha 0
        {9, true, 1, 2, 3, 255},     // five parts stay opaque
        {10, false, 0, 0, 0, 0},     // empty colour field
    };
    for (const Case &c : cases) {
        const QColor colour = SCol::c(c.id);
        // Ids 5 and 10 are stored with an invalid colour, but an absent id would read the same
        // here. `EachLineRuleAlone` separates the two cases.
        EXPECT_EQ(colour.isValid(), c.valid) << c.id;
        if (c.valid) {
            // The comparison includes alpha, so a row with 255 also proves that the colour stayed
            // opaque.
            EXPECT_EQ(colour, QColor(c.r, c.g, c.b, c.a)) << c.id;
        }
    }
    EXPECT_FALSE(SCol::c(11).isValid()) << "no line defines 11";
}

TEST_F(ColorTableTest, ReplaceDecidesWhichLineWins)
{
    // One id with two colours: without replacing, the second line finds the id present and is
    // skipped; with replacing, it overwrites the first.
    const QString twice = write("100\t255,255,255\n100\t0,0,0\n");
    SCol::init(twice, false);
    EXPECT_EQ(SCol::c(100), QColor(255, 255, 255));
    // From an empty table the two lines compete only with each other, not with the colour of the
    // first load.
    SCol::reset();
    SCol::init(twice, true);
    EXPECT_EQ(SCol::c(100), QColor(0, 0, 0));

    // A product table over the platform's: its ids win, the others stay.
    SCol::reset();
    SCol::init(write("100\t1,1,1\n110\t2,2,2\n"), false);
    SCol::init(write("100\t9,9,9\n"), true);
    EXPECT_EQ(SCol::c(100), QColor(9, 9, 9));
    EXPECT_EQ(SCol::c(110), QColor(2, 2, 2));

    // A second product over the first: the table is never emptied, so an id that only
    // the first product defined keeps the first product's colour.
    SCol::init(write("120\t3,3,3\n"), true);
    // Id 100 goes from 9,9,9 to 4,4,4, while 110 and 120 have no line in this file and keep their
    // entries.
    SCol::init(write("100\t4,4,4\r\n"), true);
    EXPECT_EQ(SCol::c(100), QColor(4, 4, 4));
    EXPECT_EQ(SCol::c(120), QColor(3, 3, 3));
    EXPECT_EQ(SCol::c(110), QColor(2, 2, 2));

    // The empty path returns before a file is opened and the missing one when opening fails, both
    // before the table is touched, even with `replace` true.
    SCol::init(QString(), true);
    SCol::init(files.missing(), true);
    EXPECT_EQ(SCol::c(100), QColor(4, 4, 4)) << "nothing to read changes nothing";
}

// Each row alone in its own file, loaded into an emptied table. Of the ids 0, 100 and 140
// only the row's id may be stored; a stored invalid colour differs from no entry, which a
// second file loaded without replacing tells apart.
TEST_F(ColorTableTest, EachLineRuleAlone)
{
    // `Invalid` means that the id has an entry holding an invalid colour, `Nothing` that the line
    // left no entry at all.
    enum Kind { Colour, Invalid, Nothing };
    struct Case
    {
        const char *name;
        QByteArray line;
        unsigned id;
        Kind kind;
        // Compared only for rows of kind `Colour`.
        QColor colour;
    };
    // If the byte-order mark were not consumed, it would stick to "100", the number would read as
    // 0 and the colour would land under id 0. That literal is split in two because the hex escape
    // would otherwise swallow the digits of "100".
    const Case cases[] = {
        {"opaque white", "100\t255,255,255\n", 100, Colour, QColor(255, 255, 255)},
        {"alpha", "140\t0,70,130,200\n", 140, Colour, QColor(0, 70, 130, 200)},
        {"blank instead of tab", "100 255,255,255\n", 100, Nothing, QColor()},
        {"two tabs", "100\t\t1,2,3\n", 100, Invalid, QColor()},
        {"word as id", "word\t1,2,3\n", 0, Colour, QColor(1, 2, 3)},
        {"two components", "100\t255,255\n", 100, Invalid, QColor()},
        {"trailing comma", "100\t1,2,3,\n", 100, Colour, QColor(1, 2, 3, 0)},
        {"five components", "100\t1,2,3,4,5\n", 100, Colour, QColor(1, 2, 3)},
        {"clamped", "100\t300,-5,128\n", 100, Colour, QColor(255, 0, 128)},
        {"blanks and remark", "100\t 1 , 2 , 3 \tBemerkung\n", 100, Colour, QColor(1, 2, 3)},
        {"byte-order mark", "\xEF\xBB\xBF" "100\t1,2,3\n", 100, Colour, QColor(1, 2, 3)},
        {"CR LF", "100\t1,2,3\r\n", 100, Colour, QColor(1, 2, 3)},
        {"no line end", "100\t1,2,3", 100, Colour, QColor(1, 2, 3)},
    };
    // No row produces this colour, so reading it back can only mean that the second file supplied
    // the entry.
    const QColor sentinel(9, 9, 9, 9);
    const QString sentinels = write("0\t9,9,9,9\n100\t9,9,9,9\n140\t9,9,9,9\n");
    for (const Case &c : cases) {
        SCol::reset();
        // The row's file must come first. The sentinels then fill only ids without an entry, and a
        // stored invalid colour counts as an entry and keeps its sentinel out.
        SCol::init(write(c.line), false);
        SCol::init(sentinels, false);
        // Checking all three ids also catches a colour stored under the wrong one: for "word as
        // id", 0 must read 1,2,3 while 100 and 140 read the sentinel.
        for (unsigned id : {0u, 100u, 140u}) {
            const QColor stored = SCol::c(id);
            // This test comes first so that the row's kind is applied to its own id only.
            if (id != c.id || c.kind == Nothing)
                EXPECT_EQ(stored, sentinel) << c.name << ": id " << id << " must stay undefined";
            else if (c.kind == Invalid)
                EXPECT_FALSE(stored.isValid()) << c.name;
            else
                EXPECT_EQ(stored, c.colour) << c.name << ": " << stored.name(QColor::HexArgb).toStdString();
        }
    }
}

TEST_F(ColorTableTest, ButtonRules)
{
    // Id 102 has an alpha of 128, so its text must take the `rgba` form while the opaque colours
    // use `rgb`.
    SCol::init(write("70\t0,92,153\n80\t0,80,140\n100\t255,255,255\n102\t150,170,190,128\n"), true);
    ScaleServices services(1.5);
    // At scale 1.5 the sizes 1, 2 and 25 become 1.5px, 3px and 37.5px, fractions kept, while the
    // font stays at 12pt.
    EXPECT_EQ(QssSkin::pushbutton().toStdString(),
              "QPushButton { background-color: rgb(0, 92, 153); color: rgb(255, 255, 255);"
              "font: 12pt \"Verdana\"; border: 1.5px solid rgb(0, 92, 153); padding-top: 3px; "
              "padding-right: 37.5px; padding-bottom: 3px; padding-left: 37.5px}"
              "QPushButton:disabled { color: rgba(150, 170, 190, 128); }");
    // The border of 7.5px is 5 units at this scale.
    EXPECT_EQ(QssSkin::dialogButtonBox().toStdString(),
              "QDialogButtonBox { button-layout: 1; background-color: rgb(0, 80, 140); "
              "color: rgb(255, 255, 255); font: 12pt \"Verdana\"; "
              "border: 7.5px solid rgb(0, 80, 140);}");
}

TEST_F(ColorTableTest, GradientAndProgressBarRules)
{
    SCol::init(write("100\t255,255,255\n140\t0,92,153\n141\t0,50,100,200\n160\t1,2,3\n170\t4,5,6\n"),
               true);
    // The gradient points are the widget's own box, never scaled.
    ScaleServices services(1.5);
    // Scaled points would give y1:1.5 here instead of y1:1.
    EXPECT_EQ(QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)).toStdString(),
              "background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
              "stop:0 rgb(1, 2, 3), stop:1 rgb(4, 5, 6));");
    // Negative coordinates and ones beyond the box edges must reach the text unchanged.
    EXPECT_EQ(QssSkin::bkgGradient(140, 160, QPoint(-1, 2), QPoint(3, -4)).toStdString(),
              "background-color: qlineargradient(spread:pad, x1:-1, y1:2, x2:3, y2:-4, "
              "stop:0 rgb(0, 92, 153), stop:1 rgb(1, 2, 3));");
    // The match is exact to the character, so the doubled semicolon after the gradient belongs to
    // the expected text. Id 141 with alpha 200 puts an `rgba` stop beside an `rgb` one.
    EXPECT_EQ(QssSkin::progressBar().toStdString(),
              "QProgressBar { background-color: rgb(255, 255, 255); border: none; }"
              "QProgressBar::chunk { background-color: qlineargradient(spread:pad, x1:0, y1:0, "
              "x2:1, y2:0, stop:0 rgb(0, 92, 153), stop:1 rgba(0, 50, 100, 200));; }");
}

} // namespace
