/*
 * Drives the toolbar by direct calls and by simulated mouse clicks, and checks how its buttons,
 * size, tooltips and outgoing signal respond. Each test sets up its services first, then a bar
 * that receives the view control and the map catalogue from them, so on leaving the scope the bar
 * is destroyed before the objects it points to. Most state checks read the button cells as one
 * string in a fixed order, which lets a table row describe the whole bar at once. Several tests
 * carry the bar's state from one step to the next, so the order of their rows matters.
 */
#include "Button.h"
#include "ClickLabel.h"
#include "HeaderWidgetV.h"
#include "PanelTestServices.h"
#include "Toolbar.h"
#include "UtilsItem.h"
#include "VLMapManager.h"
#include "VLOptionenManager.h"
#include "VLViewControl.h"
#include "ui_Toolbar.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// The order is part of the expected strings in the tests below: moving or inserting a name shifts
// their letter pairs. Cells five to eight (remove, sync, vertical, horizontal) are the ones a
// single map disables. In "E. E. E. d. E. E. Ex E. d." the fourth pair is TB_AddMap, disabled, and
// the seventh is TB_VerticalView, enabled and checked.
const char *const kCells[] = {"TB_Verlauf",   "TB_Save",         "TB_Bookmark",       "TB_AddMap",
                              "TB_RemoveMap", "TB_SyncMap",      "TB_VerticalView",   "TB_HorizontalView",
                              "TB_Aufgaben",  "TB_View3D",       "TB_Ravave",         "TB_Website",
                              "TB_Coach",     "TB_WindowLayout", "TB_WindowLayoutArrow"};

// Two letters a cell in the order of kCells: "E" enabled or "d" disabled, then "x"
// checked or "." not, separated by blanks.
QString cellStates(const Toolbar &bar)
{
    QStringList states;
    for (const char *name : kCells) {
        const Button *button = bar.button(QLatin1String(name));
        states << QString(QLatin1Char(button->isEnabled() ? 'E' : 'd')) + QLatin1Char(button->isChecked() ? 'x' : '.');
    }
    return states.join(QLatin1Char(' '));
}

// Services with the federal state Hessen, and the view control and catalogue that the main
// window hands its toolbar.
struct ToolbarServices : PanelTestServices
{
    // The members are constructed before this body runs, so their addresses can be handed out
    // here. The pointer in optionen refers to this object's own state, so a copy would still point
    // at the original.
    explicit ToolbarServices(double scale = 1.0) : PanelTestServices(scale)
    {
        state.bundesland = QStringLiteral("Hessen");
        optionen = &state;
        control.setMapManager(&maps);
    }
    VLOptionenManager state;
    VLViewControl control;
    VLMapManager maps;
};

// One bar runs through all the rows, so a row starts from the layout the previous one left. Ids 3
// and 14 lead to a split with the vertical button checked and 15 to one with the horizontal button
// checked, while 4, 16 and the unlisted 7 lead back to a single map.
TEST(MapToolbar, ButtonsFollowTheViewLayout)
{
    ToolbarServices services;
    Toolbar bar;
    bar.setViewControl(&services.control);
    bar.setMapManager(&services.maps);
    const struct
    {
        const char *step;
        std::function<void()> run;
        // Written to the view control just before the step. The two rows that set it to true, id 4
        // and mirror 16, show that leaving the split also turns synchronisation off in the control
        // and not just on the button.
        bool similarZoomBefore;
        // Mirror 6 flips the check of the sync button and also enables it: with a single map the
        // sixth pair goes from "d." to "Ex", and a second call gives "E.", still enabled. The next
        // change of layout sets it afresh.
        const char *states;
        bool similarZoomAfter;
    } steps[] = {
        {"construction", [] {}, false, "E. E. E. E. d. d. d. d. E. E. E. E. E. E. E.", false},
        {"id 3 (split on)", [&] { bar.slotClickedItem(3); }, false,
         "E. E. E. d. E. E. Ex E. d. E. E. E. E. E. E.", false},
        {"mirror 6", [&] { bar.mirror(6); }, false, "E. E. E. d. E. Ex Ex E. d. E. E. E. E. E. E.", false},
        {"mirror 9", [&] { bar.mirror(9); }, false, "E. E. E. d. E. Ex E. Ex d. E. E. E. E. E. E.", false},
        {"mirror 8", [&] { bar.mirror(8); }, false, "E. E. E. d. E. Ex Ex E. d. E. E. E. E. E. E.", false},
        {"id 4 (split off) with synchronisation on", [&] { bar.slotClickedItem(4); }, true,
         "E. E. E. E. d. d. d. d. E. E. E. E. E. E. E.", false},
        {"mirror 6 on a disabled sync button", [&] { bar.mirror(6); }, false,
         "E. E. E. E. d. Ex d. d. E. E. E. E. E. E. E.", false},
        {"mirror 6 again", [&] { bar.mirror(6); }, false, "E. E. E. E. d. E. d. d. E. E. E. E. E. E. E.", false},
        {"mirror 14", [&] { bar.mirror(14); }, false, "E. E. E. d. E. E. Ex E. d. E. E. E. E. E. E.", false},
        {"mirror 15", [&] { bar.mirror(15); }, false, "E. E. E. d. E. E. E. Ex d. E. E. E. E. E. E.", false},
        {"mirror 16 with synchronisation on", [&] { bar.mirror(16); }, true,
         "E. E. E. E. d. d. d. d. E. E. E. E. E. E. E.", false},
        {"mirror 3", [&] { bar.mirror(3); }, false, "E. E. E. d. E. E. Ex E. d. E. E. E. E. E. E.", false},
        {"mirror 4 with synchronisation off", [&] { bar.mirror(4); }, false,
         "E. E. E. E. d. d. d. d. E. E. E. E. E. E. E.", false},
        {"unlisted layout", [&] { bar.mirror(7); }, false, "E. E. E. E. d. d. d. d. E. E. E. E. E. E. E.", false},
    };
    for (const auto &s : steps) {
        services.control.setSimilarZoom(s.similarZoomBefore);
        s.run();
        // The whole bar is compared, so a step that disturbs an unrelated button fails too.
        EXPECT_EQ(cellStates(bar), QLatin1String(s.states)) << s.step;
        EXPECT_EQ(services.control.isSimilarZoom(), s.similarZoomAfter) << s.step;
    }
}

TEST(MapToolbar, SplitViewChecksExactlyOneOrientation)
{
    ToolbarServices services;
    Toolbar bar;
    bar.setViewControl(&services.control);
    bar.setMapManager(&services.maps);
    Button *vertical = bar.button("TB_VerticalView");
    Button *horizontal = bar.button("TB_HorizontalView");
    // The split starts with the vertical button checked. The three clicks therefore cover moving
    // the check to horizontal, clicking the button that already has it, and moving it back.
    bar.slotClickedItem(3);
    // Clicking the other orientation moves the check over; clicking the checked one
    // keeps it.
    for (Button *button : {horizontal, horizontal, vertical}) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The sum is 0 if a repeated click removed the check and 2 if the other button kept its
        // own. The line after it makes sure that the one check sits on the clicked button.
        EXPECT_EQ(int(vertical->isChecked()) + int(horizontal->isChecked()), 1);
        EXPECT_TRUE(button->isChecked());
    }
    // Exactly one check is a rule of the split view only; with a single map neither orientation
    // may stay checked.
    bar.slotClickedItem(4);
    EXPECT_FALSE(vertical->isChecked());
    EXPECT_FALSE(horizontal->isChecked());
    // Disabled: a click does nothing.
    QTest::mouseClick(vertical, Qt::LeftButton);
    EXPECT_FALSE(vertical->isChecked());
}

TEST(MapToolbar, EveryClickGoesOutAfterTheBarsOwnStep)
{
    ToolbarServices services;
    Toolbar bar;
    bar.setViewControl(&services.control);
    bar.setMapManager(&services.maps);
    QList<int> ids;
    QStringList statesAtSignal;
    QList<bool> minimizedAtSignal;
    // The state is recorded inside the slot, because reading it after the call could not tell
    // whether the bar changed before or after it sent the signal.
    QObject::connect(&bar, &Toolbar::signalClickedItem, [&](int id) {
        ids << id;
        statesAtSignal << cellStates(bar);
        minimizedAtSignal << bar.isMinimized();
    });
    for (int id : {3, 4, 17, 17, 0, 12})
        bar.slotClickedItem(id);
    EXPECT_EQ(ids, (QList<int>{3, 4, 17, 17, 0, 12}));
    EXPECT_EQ(statesAtSignal.at(0), "E. E. E. d. E. E. Ex E. d. E. E. E. E. E. E.");
    EXPECT_EQ(statesAtSignal.at(1), "E. E. E. E. d. d. d. d. E. E. E. E. E. E. E.");
    // The first 17 collapses the bar and the second expands it, and both receivers already see the
    // new state. The ids 0 and 12 leave it expanded.
    EXPECT_EQ(minimizedAtSignal, (QList<bool>{false, false, true, false, false, false}));

    // Button clicks report the ids of their groups; the title bar's label reports 17.
    ids.clear();
    // The order of the rows keeps each button enabled when its turn comes, as a click on a
    // disabled one sends nothing. TB_AddMap splits the view, which enables sync, both orientations
    // and remove; TB_RemoveMap then goes back to a single map, which enables TB_Aufgaben again.
    // TB_Website relies on the state Hessen in the services.
    const struct
    {
        const char *cell;
        int id;
    } clicks[] = {{"TB_Verlauf", 0}, {"TB_Save", 1},     {"TB_Bookmark", 2}, {"TB_AddMap", 3},
                  {"TB_SyncMap", 6}, {"TB_VerticalView", 8}, {"TB_HorizontalView", 9}, {"TB_RemoveMap", 4},
                  {"TB_Aufgaben", 18}, {"TB_View3D", 10}, {"TB_Ravave", 11},  {"TB_Website", 12},
                  {"TB_Coach", 13},  {"TB_WindowLayout", 15}, {"TB_WindowLayoutArrow", 16}};
    QList<int> expected;
    for (const auto &c : clicks) {
        QTest::mouseClick(bar.button(QLatin1String(c.cell)), Qt::LeftButton);
        expected << c.id;
    }
    ClickLabel *label = bar.form()->header->findChild<ClickLabel *>("lblMinimize");
    QTest::mouseClick(label, Qt::LeftButton);
    // The label comes last because its click collapses the bar, which hides the cells other than
    // the two layout buttons.
    expected << 17;
    EXPECT_EQ(ids, expected);
}

TEST(MapToolbar, ClicksReachTheViewControl)
{
    ToolbarServices services;
    Toolbar bar;
    bar.setViewControl(&services.control);
    bar.setMapManager(&services.maps);
    // The test makes this connection itself. Exactly one signal is expected afterwards, so a
    // second connection made inside the bar would show up as a count of two.
    QObject::connect(&bar, &Toolbar::signalClickedItem, &services.control, &VLViewControl::slotClickedItem);
    QSignalSpy passedOn(&services.control, &VLViewControl::signalToolbarClicked);
    // The id 7 belongs to none of the buttons clicked in the test above, so this checks that an id
    // is passed on unchanged without depending on a button.
    bar.slotClickedItem(7);
    ASSERT_EQ(passedOn.size(), 1);
    EXPECT_EQ(passedOn.at(0).at(0).toInt(), 7);
}

TEST(MapToolbar, CollapsesToTitleBarAndLayoutButtons)
{
    for (double scale : {1.0, 1.5}) {
        ToolbarServices services(scale);
        Toolbar bar;
        bar.setViewControl(&services.control);
        bar.setMapManager(&services.maps);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        // The sizes are taken once the window is exposed, so that they are those of the laid-out
        // bar. They are what expanding has to bring back.
        const QSize size = bar.size();
        const int minimumWidth = bar.minimumWidth();
        // Measured while the bar is still expanded. The last term is a margin that grows with the
        // scale, 4 pixels at 1.0 and 6 at 1.5, and the sum is cut to whole pixels.
        const int expectedMinimum = int(bar.form()->header->width() + bar.cell("TB_WindowLayout")->width()
                                        + bar.cell("TB_WindowLayoutArrow")->width() + 4 * scale);
        ClickLabel *label = bar.form()->header->findChild<ClickLabel *>("lblMinimize");
        EXPECT_EQ(label->toolTip(), "Minimieren");

        bar.minWidget(true);
        EXPECT_TRUE(bar.isMinimized());
        EXPECT_EQ(bar.minimumWidth(), expectedMinimum) << scale;
        EXPECT_EQ(label->toolTip(), "Maximieren");
        for (const char *name : kCells) {
            // The prefix matches both TB_WindowLayout and TB_WindowLayoutArrow, the two cells that
            // remain beside the title bar.
            const bool stays = QLatin1String(name).startsWith(QLatin1String("TB_WindowLayout"));
            EXPECT_EQ(bar.cell(QLatin1String(name))->isVisible(), stays) << name;
        }
        EXPECT_LT(bar.width(), size.width());
        const QSize collapsed = bar.size();

        // A second minimise changes nothing: the first remembered size stays.
        bar.minWidget(true);
        EXPECT_EQ(bar.size(), collapsed);
        EXPECT_EQ(bar.minimumWidth(), expectedMinimum);

        bar.minWidget(false);
        EXPECT_FALSE(bar.isMinimized());
        // This also guards the repeated minimise above: had that call stored the collapsed size,
        // expanding would end at the collapsed size instead of the original one.
        EXPECT_EQ(bar.size(), size) << scale;
        EXPECT_EQ(bar.minimumWidth(), minimumWidth);
        EXPECT_EQ(label->toolTip(), "Minimieren");
        for (const char *name : kCells)
            EXPECT_TRUE(bar.cell(QLatin1String(name))->isVisible()) << name;

        // Expanding an expanded bar changes nothing.
        bar.minWidget(false);
        EXPECT_EQ(bar.size(), size);
        EXPECT_EQ(bar.minimumWidth(), minimumWidth);

        // The title bar's label toggles it.
        bar.slotClickedItem(17);
        EXPECT_TRUE(bar.isMinimized());
        bar.minMaxWidget();
        EXPECT_FALSE(bar.isMinimized());
    }
}

TEST(MapToolbar, FavouriteState)
{
    ToolbarServices services;
    const QString favourite = QStringLiteral("570310_012_01_01");
    const QString other = QStringLiteral("570310_014_01_01");
    services.maps.addToFavoriten(favourite);
    Toolbar bar;
    bar.setViewControl(&services.control);
    bar.setMapManager(&services.maps);
    Button *bookmark = bar.button("TB_Bookmark");
    const QString add = QString::fromUtf8("Aktuelle Karte zu Ihren Favoriten hinzufügen");
    const QString remove = QStringLiteral("Aktuelle Karte aus Ihren Favoriten entfernen");
    EXPECT_FALSE(bookmark->isChecked());
    EXPECT_EQ(bookmark->toolTip(), add);

    // No map: the button stays as it is, whatever it shows.
    bookmark->setChecked(true);
    bar.setBookmarked(QString());
    EXPECT_TRUE(bookmark->isChecked());
    // Setting the check by hand leaves the tooltip alone, so the button now shows a mix that no
    // map would produce. That both halves survive proves that an empty id touches neither.
    EXPECT_EQ(bookmark->toolTip(), add);

    // The results alternate, so each row has to change the button. The third row shows that a "#2"
    // suffix is ignored in the lookup: "570310_012_01_01#2" counts as the favourite
    // "570310_012_01_01".
    const struct
    {
        QString mapId;
        bool checked;
        QString toolTip;
    } cases[] = {{favourite, true, remove},
                 {other, false, add},
                 {favourite + QStringLiteral("#2"), true, remove},
                 {QStringLiteral("unknown"), false, add}};
    for (const auto &c : cases) {
        bar.setBookmarked(c.mapId);
        EXPECT_EQ(bookmark->isChecked(), c.checked) << c.mapId.toStdString();
        EXPECT_EQ(bookmark->toolTip(), c.toolTip) << c.mapId.toStdString();
    }

    // A change of the favourites while the bar is hidden shows at the next show.
    bar.setBookmarked(other);
    services.maps.addToFavoriten(other);
    EXPECT_FALSE(bookmark->isChecked());
    bar.show();
    // No new call names the map here: the bar has kept the last id it was given and looks it up
    // again when shown.
    EXPECT_TRUE(bookmark->isChecked());
    EXPECT_EQ(bookmark->toolTip(), remove);
}

TEST(MapToolbar, WebsiteButtonFollowsTheFederalState)
{
    // Bayern and an empty state disable the button, as does having no options manager at all; the
    // last row must get through without one. Each row uses fresh services and a fresh bar, with
    // the state set before the bar is made.
    const struct
    {
        const char *state;
        bool hasOptions;
        bool enabled;
    } cases[] = {{"Bayern", true, false}, {"", true, false}, {"Hessen", true, true},
                 {"Sachsen", true, true}, {"", false, false}};
    for (const auto &c : cases) {
        ToolbarServices services;
        services.state.bundesland = QString::fromUtf8(c.state);
        if (!c.hasOptions)
            services.optionen = nullptr;
        Toolbar bar;
        bar.setViewControl(&services.control);
        bar.setMapManager(&services.maps);
        EXPECT_EQ(bar.button("TB_Website")->isEnabled(), c.enabled) << c.state;
    }
}

TEST(MapToolbar, FormAndToolTips)
{
    ToolbarServices services;
    Toolbar bar;
    bar.setViewControl(&services.control);
    bar.setMapManager(&services.maps);
    EXPECT_EQ(bar.objectName(), "toolbar");
    for (const char *name : kCells) {
        const Button *button = bar.button(QLatin1String(name));
        const bool layout = QLatin1String(name).startsWith(QLatin1String("TB_WindowLayout"));
        // The two layout cells are the exception, without the line that the other buttons have.
        EXPECT_EQ(button->showLine, !layout) << name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        EXPECT_FALSE(button->pixmap.isNull()) << name;
    }
    // The object name lacks the prefix under which the button is looked up, so the two names are
    // not interchangeable.
    EXPECT_EQ(bar.button("TB_WindowLayoutArrow")->objectName(), "WindowLayoutArrow");
    for (const char *checkable : {"TB_Bookmark", "TB_SyncMap", "TB_VerticalView", "TB_HorizontalView",
                                  "TB_WindowLayout"})
        EXPECT_TRUE(bar.button(QLatin1String(checkable))->isCheckable()) << checkable;
    EXPECT_FALSE(bar.button("TB_Save")->isCheckable());
    EXPECT_EQ(bar.form()->header->toolTip(), "Zusatzfunktionen");
    EXPECT_EQ(bar.button("TB_Ravave")->toolTip(), "Aktuelle Karte auf dem Velmora Ravave Online anzeigen");

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    bar.retranslateUi();
    // Removed before the checks so that a failure cannot leave later tests in English. The English
    // texts are still there to compare, as retranslateUi has already stored them in the widgets.
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(bar.button("TB_Ravave")->toolTip(), "View current map on the \"Velmora Globe Online\"");
    EXPECT_EQ(bar.button("TB_Bookmark")->toolTip(), "Add current map to favourites");
    EXPECT_EQ(bar.form()->header->toolTip(), "Additional functions");
}

TEST(MapToolbar, TabReachesEveryCheckableButtonAfterOneHadTheKeys)
{
    // Qt takes a group's other checkable buttons out of the Tab order while one of them
    // has the focus: after the favourite button had the keys, Tab skipped the layout button.
    ToolbarServices services;
    Toolbar bar;
    bar.setViewControl(&services.control);
    bar.setMapManager(&services.maps);
    bar.slotClickedItem(3); // split on: the sync button is enabled
    bar.show();
    bar.activateWindow();
    // Keyboard focus needs an active window; without it the setFocus calls below would not deliver
    // the focus events under test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    // Taken before one of the buttons under test is given the focus, as this is the state that
    // must survive. The test compares focus policies instead of pressing Tab, since the policy
    // decides whether Tab stops at a button.
    QMap<QString, Qt::FocusPolicy> before;
    for (const char *name : kCells)
        before.insert(QLatin1String(name), bar.button(QLatin1String(name))->focusPolicy());
    for (const char *focused : {"TB_Bookmark", "TB_WindowLayout", "TB_SyncMap"}) {
        SCOPED_TRACE(focused);
        bar.button(QLatin1String(focused))->setFocus(Qt::TabFocusReason);
        // Lets work queued by the focus change finish before the policies are read.
        QCoreApplication::processEvents();
        for (const char *name : {"TB_Bookmark", "TB_SyncMap", "TB_WindowLayout"})
            EXPECT_EQ(bar.button(QLatin1String(name))->focusPolicy(), before.value(QLatin1String(name))) << name;
    }
}

} // namespace
