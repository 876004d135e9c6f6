/*
 * Checks the table of named colours and the menu that offers them on a button. The menu tests
 * share a fixture that fills the menu's table, attaches it to a button with yellow as the current
 * entry and records the colour signal. A choice, whether triggered on an entry or set in code, has
 * to show up in four places together: the signal, both button pixmaps, the default action and
 * color().
 */
#include "Application.h"
#include "Button.h"
#include "ColorMap.h"
#include "ColorMenu.h"
#include "TestServices.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// These values have to match the table exactly, because setColor() ignores a colour that isn't in
// it.
const QColor gelb(241, 234, 0);
const QColor gruen(128, 255, 0);
const QColor rot(255, 24, 20);

// The middle of the colour square of a swatch at scale 1.
QColor swatchColour(const QPixmap &swatch)
{
    return swatch.toImage().pixelColor(9, 11);
}

class ColorMapTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }
    // The language is set through a static function and would otherwise carry over from one test
    // into the next.
    void TearDown() override { Application::setLanguage(QStringLiteral("de")); }
};

TEST_F(ColorMapTest, NamesOrderedByTheirCharacterCodesInEachLanguage)
{
    // Plain character codes decide the order, so "Grau" comes before "Grün" because "a" is below
    // "ü". The order belongs to the translated names: red is ninth in German and tenth in English.
    const QList<QPair<QString, QStringList>> cases = {
        {"de",
         {"Dunkelblau", "Gelb", "Grau", "Grün", "Hellblau", "Mittelblau", "Orange", "Pink", "Rot", "Schwarz",
          "Violett", "Weiß"}},
        {"en",
         {"Black", "Dark blue", "Green", "Grey", "Light Blue", "Medium blue", "Orange", "Pink", "Purple", "Red",
          "White", "Yellow"}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Application::setLanguage(c.first));
        EXPECT_EQ(ColorMap().colorMap().keys(), c.second) << c.first.toStdString();
    }
}

TEST_F(ColorMapTest, ColourByExactName)
{
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    const ColorMap map;
    EXPECT_EQ(map.color("Rot"), QColor(255, 24, 20, 255));
    EXPECT_EQ(map.color("Weiß"), QColor(255, 255, 255));
    // Wrong case, a name from the other language, an empty name and a trailing space all miss, and
    // a miss gives opaque black.
    for (const QString name : {"rot", "Red", "", "Rot "})
        EXPECT_EQ(map.color(name), QColor(0, 0, 0, 255)) << name.toStdString();
    for (const QColor &colour : map.colorMap())
        EXPECT_EQ(colour.alpha(), 255);
}

class ColorMenuTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        initVelmoraResources();
        Application::setLanguage(QStringLiteral("de"));
    }

    void SetUp() override
    {
        loadKnownColours();
        // The table has to be filled before the menu is created, since the entries are made from
        // it.
        menu.colors = ColorMap().colorMap();
        menu.createColorMenu(&button, gelb);
    }

    // Finds an entry by its visible text, which is why the suite fixes the language to German
    // first. Returns null if no entry has that text.
    QAction *entry(const QString &name)
    {
        for (QAction *action : button.menu()->actions())
            if (action->text() == name)
                return action;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the services outlive the
    // widgets, and the spy can only be made once the menu exists. The spy already listens when
    // SetUp() creates the menu, so a signal sent during creation would be counted.
    TestServices services{1.0};
    Button button;
    ColorMenu menu;
    QSignalSpy paintColour{&menu, &ColorMenu::signalChangePaintColor};
};

TEST_F(ColorMenuTest, AttachesToTheButtonWithTheGivenEntryCurrentAndABlackSwatch)
{
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    ASSERT_NE(button.menu(), nullptr);
    ASSERT_NE(button.menu()->defaultAction(), nullptr);
    EXPECT_EQ(button.menu()->defaultAction()->text(), "Gelb");
    EXPECT_EQ(menu.color(), gelb);
    // The swatch stays black although yellow is already the current entry; creation sends no
    // signal either.
    EXPECT_EQ(swatchColour(button.pixmap), QColor(Qt::black));
    EXPECT_EQ(swatchColour(button.checkedPixmap), QColor(Qt::black));
    EXPECT_EQ(button.menu()->styleSheet(), "background-color: rgb(0, 60, 115)");
    EXPECT_EQ(paintColour.count(), 0);

    // One entry a colour, in the map's order, each with a 50-pixel square of its colour.
    const QList<QAction *> entries = button.menu()->actions();
    ASSERT_EQ(entries.size(), 12);
    const QStringList names = menu.colors.keys();
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->text(), names[i]);
        const QColor colour = menu.colors.value(names[i]);
        EXPECT_EQ(entries[i]->data().value<QColor>(), colour);
        EXPECT_EQ(entries[i]->icon().availableSizes(), QList<QSize>{QSize(50, 50)});
        const QImage icon = entries[i]->icon().pixmap(50, 50).toImage();
        EXPECT_EQ(icon.pixelColor(0, 0), colour);
        EXPECT_EQ(icon.pixelColor(49, 49), colour);
    }
}

TEST_F(ColorMenuTest, ChoosingAnEntryAppliesIt)
{
    entry("Grün")->trigger();
    ASSERT_EQ(paintColour.count(), 1);
    EXPECT_EQ(paintColour.at(0).at(0).value<QColor>(), gruen);
    EXPECT_EQ(swatchColour(button.pixmap), gruen);
    EXPECT_EQ(swatchColour(button.checkedPixmap), gruen);
    EXPECT_EQ(button.menu()->defaultAction()->text(), "Grün");
    EXPECT_EQ(menu.color(), gruen);
}

TEST_F(ColorMenuTest, AClickAnywhereOnTheSwatchOpensTheMenu)
{
    button.resize(40, 40);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    for (const QPoint at : {QPoint(10, 20), QPoint(36, 36)}) {
        bool shown = false;
        // Queued before the click because the open menu blocks inside mouseClick(). The timer
        // fires in the menu's own event loop, notes that the menu is visible and closes it, which
        // lets the click return.
        QTimer::singleShot(0, button.menu(), [&] {
            shown = button.menu()->isVisible();
            button.menu()->close();
        });
        QTest::mouseClick(&button, Qt::LeftButton, {}, at);
        EXPECT_TRUE(shown) << at.x();
    }
    EXPECT_EQ(paintColour.count(), 0);
}

TEST_F(ColorMenuTest, SettingAColourOutsideTheTableChangesNothing)
{
    // The whole image is compared and not just one pixel, so a redrawn swatch would be noticed
    // anywhere.
    const QImage before = button.pixmap.toImage();
    menu.setColor(QColor(1, 2, 3));
    EXPECT_EQ(paintColour.count(), 0);
    EXPECT_EQ(button.pixmap.toImage(), before);
    EXPECT_EQ(button.menu()->defaultAction()->text(), "Gelb");
    EXPECT_EQ(menu.color(), gelb);
}

TEST_F(ColorMenuTest, SettingATableColourShowsAndAppliesIt)
{
    menu.setColor(rot);
    ASSERT_EQ(paintColour.count(), 1);
    EXPECT_EQ(paintColour.at(0).at(0).value<QColor>(), rot);
    EXPECT_EQ(swatchColour(button.pixmap), rot);
    EXPECT_EQ(swatchColour(button.checkedPixmap), rot);
    EXPECT_EQ(button.menu()->defaultAction()->text(), "Rot");
    EXPECT_EQ(menu.color(), rot);
}

TEST_F(ColorMenuTest, WithoutAButtonNothingIsAttached)
{
    ColorMenu other;
    other.colors = ColorMap().colorMap();
    // Without a button the colour is not taken over, so even a colour from the table sends no
    // signal later and color() stays invalid.
    other.createColorMenu(nullptr, gelb);
    QSignalSpy spy(&other, &ColorMenu::signalChangePaintColor);
    other.setColor(rot);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(other.color().isValid());
}

} // namespace
