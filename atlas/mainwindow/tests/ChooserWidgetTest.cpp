/*
 * Builds a WidgetSelection on top of a settings file supplied by PanelTestServices and checks its
 * five boxes, its toggle-all button and what it stores. The constructor already loads the ticks,
 * so a test that needs stored state writes the file before it creates the chooser. The helpers
 * find controls by object name and return the boxes in one fixed order, which lets a test compare
 * all ticks as a single list. The later tests hand the chooser's button group to VLOptionenManager
 * and drive the title bar's close label.
 */
#include "Button.h"
#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "PanelTestServices.h"
#include "Settings.h"
#include "VLOptionenManager.h"
#include "WidgetSelection.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// Same order as boxes(): index 2 is both "zoomwidget" and "cbzoom". The save test reads keys and
// expected ticks by one index, so reorder both lists together.
const char *const kKeys[] = {"toolbar", "werkzeugewidget", "zoomwidget", "ebenenwidget", "navigatorwidget"};

// Searches all descendants, not just direct children. EXPECT is used because gtest's ASSERT macros
// cannot return from a function with a result; a wrong name is reported, then null goes back to
// the caller.
template<typename T = QWidget>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The position in this list is also the box's id in selectionGroup, 0 to 4.
QList<QCheckBox *> boxes(WidgetSelection &chooser)
{
    QList<QCheckBox *> result;
    for (const char *name : {"cbtb", "cbutils", "cbzoom", "cbebenen", "cbnav"})
        result << child<QCheckBox>(&chooser, name);
    return result;
}

Button *allButton(WidgetSelection &chooser)
{
    return child<Button>(&chooser, "btnAll");
}

QList<bool> states(WidgetSelection &chooser)
{
    QList<bool> result;
    for (QCheckBox *box : boxes(chooser))
        result << box->isChecked();
    return result;
}

class Chooser : public testing::Test
{
protected:
    // The settings file holding exactly `text`.
    void writeSettings(const QByteArray &text)
    {
        // WriteOnly truncates, so nothing of an earlier text remains. The file closes when the
        // function returns, before a chooser reads it.
        QFile file(services.settingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray settingsText()
    {
        QFile file(services.settingFile());
        // A file that cannot be opened reads as empty text, the same as an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    PanelTestServices services;
};

TEST_F(Chooser, NothingStoredTicksEveryBox)
{
    // No settings text is written here, so this pins the defaults: all ticked, and an unchecked
    // button that offers to hide.
    WidgetSelection chooser;
    EXPECT_EQ(states(chooser), QList<bool>({true, true, true, true, true}));
    EXPECT_FALSE(allButton(chooser)->isChecked());
    EXPECT_EQ(allButton(chooser)->text(), QStringLiteral("Alle ausblenden"));
    EXPECT_EQ(chooser.objectName(), QStringLiteral("fensterauswahlwidget"));
    EXPECT_FALSE(chooser.rememberState);
    EXPECT_TRUE(allButton(chooser)->isCheckable());
}

TEST_F(Chooser, StoredBoxesComeBackAndAMissingKeyReadsUnticked)
{
    // zoomwidget is left out on purpose. Once other keys are stored, the missing one gives false
    // at index 2 instead of the ticked default of an empty store.
    writeSettings("[fensterauswahlwidget]\ntoolbar=true\nwerkzeugewidget=false\nebenenwidget=true\n"
                  "navigatorwidget=true\n");
    WidgetSelection chooser;
    EXPECT_EQ(states(chooser), QList<bool>({true, false, false, true, true}));
    // A mixed state leaves the "all" button as built: it offers to hide.
    EXPECT_FALSE(allButton(chooser)->isChecked());
}

TEST_F(Chooser, NothingTickedOffersToShowAll)
{
    writeSettings("[fensterauswahlwidget]\ntoolbar=false\nwerkzeugewidget=false\nzoomwidget=false\n"
                  "ebenenwidget=false\nnavigatorwidget=false\n");
    WidgetSelection chooser;
    EXPECT_TRUE(allButton(chooser)->isChecked());
    EXPECT_EQ(allButton(chooser)->text(), QStringLiteral("Alle einblenden"));
}

TEST_F(Chooser, AllButtonFollowsTheBoxes)
{
    // Checked means "offers to show". Only a uniform set of ticks moves the button: five ticked
    // boxes uncheck it, five empty ones check it. In a mixed row allAfter equals allBefore.
    const struct
    {
        const char *what;
        QList<bool> ticked;
        bool allBefore;
        bool allAfter;
        const char *text;
    } cases[] = {
        {"all ticked", {true, true, true, true, true}, true, false, "Alle ausblenden"},
        {"all ticked, already unchecked", {true, true, true, true, true}, false, false, "Alle ausblenden"},
        {"none ticked", {false, false, false, false, false}, false, true, "Alle einblenden"},
        {"none ticked, already checked", {false, false, false, false, false}, true, true, "Alle einblenden"},
        {"mixed, checked", {true, false, true, false, true}, true, true, "Alle einblenden"},
        {"mixed, unchecked", {false, false, false, false, true}, false, false, "Alle ausblenden"},
    };
    for (const auto &c : cases) {
        WidgetSelection chooser;
        for (int i = 0; i < 5; ++i)
            boxes(chooser).at(i)->setChecked(c.ticked.at(i));
        // Set after the boxes, so checkAllButton() meets the row's starting state whatever ticking
        // the boxes did to the button.
        allButton(chooser)->setChecked(c.allBefore);
        chooser.checkAllButton();
        EXPECT_EQ(allButton(chooser)->isChecked(), c.allAfter) << c.what;
        EXPECT_EQ(allButton(chooser)->text(), QString::fromLatin1(c.text)) << c.what;
    }
}

TEST_F(Chooser, CheckButtonsSetsEveryBoxButNotTheButtons)
{
    WidgetSelection chooser;
    // The button starts unchecked; checking it first makes a reset by checkButtons() visible.
    allButton(chooser)->setChecked(true);
    chooser.checkButtons(false);
    EXPECT_EQ(states(chooser), QList<bool>({false, false, false, false, false}));
    EXPECT_TRUE(allButton(chooser)->isChecked());
    chooser.checkButtons(true);
    EXPECT_EQ(states(chooser), QList<bool>({true, true, true, true, true}));
}

TEST_F(Chooser, SaveWritesTheFiveKeysOnlyWhenTheyChange)
{
    // Written by hand, with blanks the settings file never writes: any write shows.
    const QByteArray stored = "[fensterauswahlwidget]\ntoolbar = true\nwerkzeugewidget = true\nzoomwidget = true\n"
                              "ebenenwidget = true\nnavigatorwidget = true\n";
    writeSettings(stored);
    {
        // The inner block destroys the chooser before the file is read back, so anything written
        // on destruction would count too.
        WidgetSelection chooser;
        chooser.saveData();
    }
    EXPECT_EQ(settingsText(), stored);

    {
        WidgetSelection chooser;
        child<QCheckBox>(&chooser, "cbzoom")->setChecked(false);
        child<QCheckBox>(&chooser, "cbnav")->setChecked(false);
        chooser.saveData();
    }
    Settings group(QStringLiteral("fensterauswahlwidget"));
    const QList<bool> expected = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        // An invalid QVariant converts to false, so without this check a missing zoomwidget or
        // navigatorwidget key could pass for a stored false.
        ASSERT_TRUE(group.contains(QLatin1String(kKeys[i]))) << kKeys[i];
        EXPECT_EQ(group.value(QLatin1String(kKeys[i])).toBool(), expected.at(i)) << kKeys[i];
    }
    // A second chooser closes the round trip from saved keys back to ticks.
    WidgetSelection again;
    EXPECT_EQ(states(again), expected);
}

TEST_F(Chooser, GroupIdsAndTheOptionsManagersAnswer)
{
    WidgetSelection chooser;
    QList<QAbstractButton *> byId;
    for (QCheckBox *box : boxes(chooser))
        byId << box;
    // The list index is the expected id: 5 is unassigned, for which QButtonGroup::button() returns
    // null, 6 is btnAll and 7 is btnReset.
    byId << nullptr << allButton(chooser) << child<Button>(&chooser, "btnReset");
    for (int id = 0; id < byId.size(); ++id)
        EXPECT_EQ(chooser.selectionGroup->button(id), byId.at(id)) << id;
    // An exclusive group would allow just one ticked box at a time.
    EXPECT_FALSE(chooser.selectionGroup->exclusive());

    VLOptionenManager options;
    // Handed over once; the answers below follow each later change of the box.
    options.setWidgetSelection(chooser.selectionGroup);
    QCheckBox *zoom = boxes(chooser).at(2);
    zoom->setChecked(false);
    EXPECT_FALSE(options.isVisible(2));
    EXPECT_TRUE(options.isVisible(1));
    zoom->setChecked(true);
    EXPECT_TRUE(options.isVisible(2));
    // Id 5 has no button and still counts as visible.
    EXPECT_TRUE(options.isVisible(5));
}

TEST_F(Chooser, CloseLabelClosesWithoutTouchingTheBoxes)
{
    WidgetSelection chooser;
    // One box differs from the rest, so a close that reset or ticked the boxes would change the
    // list.
    child<QCheckBox>(&chooser, "cbutils")->setChecked(false);
    chooser.show();
    // isVisible() on a child is true only while its window is shown, so the label checks need this
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    auto *bar = child<HeaderWidget>(&chooser, "header");
    EXPECT_TRUE(child(bar, "lblClose")->isVisible());
    EXPECT_FALSE(child(bar, "lblMinimize")->isVisible());
    EXPECT_FALSE(child(bar, "label")->isVisible());
    QTest::mouseClick(child(bar, "lblClose"), Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(states(chooser), QList<bool>({true, false, true, true, true}));

    // Other ids of the title bar do nothing.
    chooser.show();
    chooser.slotClickedItem(4);
    EXPECT_TRUE(chooser.isVisible());
}

} // namespace
