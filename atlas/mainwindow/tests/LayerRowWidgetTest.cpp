/*
 * Checks one row of the layer list, which has a content box (id 0, chk_K), a labelling box (id 1,
 * chk_T) and a title that can be clicked too. A record passed to setInfo decides which boxes are
 * shown, enabled and checked, and whether the content box looks like a radio button. Clicks change
 * the boxes and come out as signalButtonClicked with the row's index and the id of the part that
 * was hit. Style sheets and layout sizes depend on the scale of PanelTestServices, so the services
 * are created before any row or style.
 */
#include "Ebenenansicht.h"
#include "EbenenInfo.h"
#include "Label.h"
#include "PanelTestServices.h"
#include "ui_Ebenenansicht.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(LayerRow, StyleSheets)
{
    PanelTestServices services;
    // Compared as std::string so that a failure prints readable text. The whole sheet has to
    // match, spaces included.
    EXPECT_EQ(Ebenenansicht::style(0, false).toStdString(),
              "QCheckBox:indicator::unchecked { width: 19px; height: 19px; image: url(:/icons/checkbox_unchecked.png) } "
              "QCheckBox::indicator::checked  { width: 19px; height: 19px; image: url(:/icons/checkbox_auge.png) } "
              "QCheckBox::indicator::checked:disabled  { image: url(:/icons/checkbox_transparent.png) } "
              "QCheckBox::indicator::unchecked:disabled  { image: url(:/icons/checkbox_transparent.png) } ");
    EXPECT_EQ(Ebenenansicht::style(0, true).toStdString(),
              "QCheckBox::indicator::unchecked { width: 19px; height: 17.5px; image: "
              "url(:/icons/radiobutton_unchecked.png) } "
              "QCheckBox::indicator::checked  { width: 19px; height: 17.5px; image: "
              "url(:/icons/radiobutton_checked.png) } "
              "QCheckBox::indicator::checked:disabled  { image: url(:/icons/checkbox_transparent.png) } "
              "QCheckBox::indicator::unchecked:disabled  { image: url(:/icons/checkbox_transparent.png) } ");
    EXPECT_EQ(Ebenenansicht::style(1, true).toStdString(),
              "QCheckBox::indicator::unchecked { width: 19px; height: 19px; image: url(:/icons/checkbox_unchecked.png) } "
              "QCheckBox::indicator::checked  { width: 19px; height: 19px; image: url(:/icons/checkbox_text.png) } "
              "QCheckBox::indicator::checked:disabled  { width: 19px; height: 19px; image: "
              "url(:/icons/checkbox_transparent.png) } "
              "QCheckBox::indicator::unchecked:disabled  { width: 19px; height: 19px; image: "
              "url(:/icons/checkbox_transparent.png) } ");
    // The second argument only matters for id 0; the labelling box has no radio look.
    EXPECT_EQ(Ebenenansicht::style(1, false), Ebenenansicht::style(1, true));
    // Ids other than 0 and 1 give an empty sheet.
    for (int id : {-1, 2, 3})
        EXPECT_EQ(Ebenenansicht::style(id, false), QString()) << id;
}

TEST(LayerRow, StyleSheetsAtOneAndAHalf)
{
    PanelTestServices services(1.5);
    const QString plain = Ebenenansicht::style(0, false);
    // 19 px * 1.5 = 28.5 px; the size is kept as a fraction and not rounded.
    EXPECT_TRUE(plain.startsWith("QCheckBox:indicator::unchecked { width: 28.5px; height: 28.5px; "));
    // Width and height in the two selectors for enabled boxes; the disabled ones carry no size
    // here.
    EXPECT_EQ(plain.count("28.5px"), 4);
    const QString radio = Ebenenansicht::style(0, true);
    // The radio look is less high than wide: 17.5 * 1.5 = 26.25.
    EXPECT_TRUE(radio.startsWith("QCheckBox::indicator::unchecked { width: 28.5px; height: 26.25px; "));
    // The labelling sheet repeats the size for its disabled states too, so four selectors with two
    // values each.
    EXPECT_EQ(Ebenenansicht::style(1, false).count("28.5px"), 8);
}

// What a user sees of the two boxes, put together so that one comparison covers all six flags and
// a failure shows them side by side.
struct State
{
    bool contentVisible, contentEnabled, contentChecked;
    bool textVisible, textEnabled, textChecked;
    bool operator==(const State &o) const
    {
        return contentVisible == o.contentVisible && contentEnabled == o.contentEnabled
               && contentChecked == o.contentChecked && textVisible == o.textVisible
               && textEnabled == o.textEnabled && textChecked == o.textChecked;
    }
};

std::ostream &operator<<(std::ostream &out, const State &s)
{
    // Prints visible, enabled and checked as digits, such as K(111) T(001) for a row with content
    // only whose record has both flags on.
    return out << "K(" << s.contentVisible << s.contentEnabled << s.contentChecked << ") T(" << s.textVisible
               << s.textEnabled << s.textChecked << ")";
}

State stateOf(const Ebenenansicht &row)
{
    const Ui::Ebenenansicht *ui = row.form();
    // isHidden and not isVisible: the rows are not shown in these tests, and a child of a hidden
    // parent is never visible.
    return {!ui->chk_K->isHidden(), ui->chk_K->isEnabled(), ui->chk_K->isChecked(),
            !ui->chk_T->isHidden(), ui->chk_T->isEnabled(), ui->chk_T->isChecked()};
}

EbenenInfo layer(bool hasText, bool textOnly, bool exclusive, bool mapChecked, bool textChecked)
{
    EbenenInfo info;
    info.name = QStringLiteral("Flüsse");
    info.hasText = hasText;
    info.textOnly = textOnly;
    info.exclusive = exclusive;
    info.mapChecked = mapChecked;
    info.textChecked = textChecked;
    return info;
}

TEST(LayerRow, SetInfoStates)
{
    PanelTestServices services;
    // textOnly wins over hasText, and it leaves the content box visible but disabled and
    // unchecked, even with mapChecked set. A hidden labelling box still takes over textChecked, as
    // the first row shows.
    const struct
    {
        const char *what;
        EbenenInfo info;
        State expected;
        bool radio;
    } cases[] = {
        {"content only, on", layer(false, false, false, true, true), {true, true, true, false, false, true}, false},
        {"content only, off", layer(false, false, false, false, false), {true, true, false, false, false, false},
         false},
        {"content and labelling", layer(true, false, false, true, false), {true, true, true, true, true, false},
         false},
        {"labelling only", layer(false, true, false, true, true), {true, false, false, true, true, true}, false},
        {"labelling only, has text, off", layer(true, true, false, false, false),
         {true, false, false, true, true, false}, false},
        {"radio", layer(false, false, true, true, false), {true, true, true, false, false, false}, true},
    };
    for (const auto &c : cases) {
        Ebenenansicht row;
        // setInfo takes a pointer to a record that can be changed, so the constant table entry is
        // copied. The row keeps that pointer, as the last check in the loop shows.
        EbenenInfo info = c.info;
        row.setInfo(&info);
        EXPECT_EQ(stateOf(row), c.expected) << c.what;
        EXPECT_EQ(row.form()->chk_K->styleSheet(), Ebenenansicht::style(0, c.radio)) << c.what;
        EXPECT_EQ(row.form()->title->text(), QStringLiteral("Flüsse")) << c.what;
        EXPECT_EQ(row.info(), &info);
    }
}

TEST(LayerRow, ResetEmptiesTheRow)
{
    PanelTestServices services;
    Ebenenansicht row;
    EbenenInfo info = layer(true, false, false, true, true);
    row.index = 4;
    row.setInfo(&info);
    // Disabled beforehand, so that the enabled state expected below can only come from reset.
    row.form()->chk_T->setEnabled(false);
    row.reset();
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(stateOf(row), (State{false, true, false, false, true, false}));
    EXPECT_EQ(row.form()->title->text(), "...");
    EXPECT_EQ(row.index, -1);
    EXPECT_EQ(row.info(), nullptr);
    // With no record left, the row counts as shown.
    EXPECT_TRUE(row.isShown());
}

TEST(LayerRow, TitleClicks)
{
    PanelTestServices services;
    const struct
    {
        const char *what;
        EbenenInfo info;
        bool hasRecord;
        // A click on the title flips the content box if it is enabled, otherwise the labelling
        // box. With both boxes shown the labelling keeps its state: in the second row content goes
        // from on to off and text stays off.
        bool contentAfter, textAfter;
    } cases[] = {
        // Content with hidden labelling box: both follow the content.
        {"content only, off", layer(false, false, false, false, false), true, true, true},
        {"content and labelling, on", layer(true, false, false, true, false), true, false, false},
        {"labelling only", layer(false, true, false, false, false), true, false, true},
        {"no record", EbenenInfo(), false, false, false},
    };
    for (const auto &c : cases) {
        Ebenenansicht row;
        EbenenInfo info = c.info;
        if (c.hasRecord)
            row.setInfo(&info);
        row.index = 3;
        QSignalSpy clicked(&row, &Ebenenansicht::signalButtonClicked);
        QTest::mouseClick(row.form()->title, Qt::LeftButton);
        EXPECT_EQ(row.isChecked(0), c.contentAfter) << c.what;
        EXPECT_EQ(row.isChecked(1), c.textAfter) << c.what;
        // The signal comes even without a record, when no box changes.
        ASSERT_EQ(clicked.size(), 1) << c.what;
        EXPECT_EQ(clicked.at(0).at(0).toInt(), 3);
        // The id 2 stands for the title, next to 0 and 1 for the two boxes.
        EXPECT_EQ(clicked.at(0).at(1).toInt(), 2);
    }
}

TEST(LayerRow, BoxClicksAndSetChecked)
{
    PanelTestServices services;
    Ebenenansicht row;
    EbenenInfo info = layer(true, false, false, false, false);
    row.setInfo(&info);
    row.index = 1;
    QSignalSpy clicked(&row, &Ebenenansicht::signalButtonClicked);
    row.setChecked(0, true);
    row.setChecked(1, true);
    // Setting a box from code is silent; only clicks are announced, so a caller can update rows
    // without getting its own change back.
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_TRUE(row.isChecked(0));
    EXPECT_TRUE(row.isChecked(1));
    // An id without a box reads as unchecked.
    EXPECT_FALSE(row.isChecked(7));

    // The box was checked above, so this click turns it off.
    row.button(1)->click();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 1);
    EXPECT_FALSE(row.isChecked(1));
    row.button(0)->click();
    EXPECT_EQ(clicked.at(1).at(1).toInt(), 0);
    // A box click switches only its own box.
    EXPECT_FALSE(row.isChecked(0));
    EXPECT_FALSE(row.isChecked(1));
}

TEST(LayerRow, ScaledLayout)
{
    const struct
    {
        double scale;
        QMargins margins;
        int spacing;
        int line;
    } cases[] = {{1.0, QMargins(10, 5, 15, 5), 15, 1}, {2.0, QMargins(20, 10, 30, 10), 30, 2},
                 {1.5, QMargins(15, 7, 22, 7), 22, 1}};
    for (const auto &c : cases) {
        PanelTestServices services(c.scale);
        // Built after the services, as the constructor already applies their scale; no other call
        // comes before the checks.
        Ebenenansicht row;
        EXPECT_EQ(row.form()->horizontalLayout->contentsMargins(), c.margins) << c.scale;
        EXPECT_EQ(row.form()->horizontalLayout->spacing(), c.spacing) << c.scale;
        EXPECT_EQ(row.form()->widget2->minimumHeight(), c.line) << c.scale;
        // Minimum and maximum are equal, so the layout cannot stretch the line.
        EXPECT_EQ(row.form()->widget2->maximumHeight(), c.line) << c.scale;
    }
}

} // namespace
