/*
 * Checks how an ApplicationWindow keeps its geometry across hiding, showing and destruction, and
 * that a cleared KartenbrowserState equals a new one. CountingWindow counts which of the two hooks
 * a show reaches: the default when nothing is stored, the restore when something is. The fixture
 * points the services at a settings file in a temporary folder, and the tests read that file back
 * to see what was written and when.
 */
#include "ApplicationWindow.h"
#include "KartenbrowserState.h"
#include "Settings.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the calls of the two hooks.
class CountingWindow : public ApplicationWindow
{
public:
    // The name is also the settings group, so two windows of the same name share one stored
    // geometry.
    explicit CountingWindow(const QString &name) : ApplicationWindow(name) {}
    int defaults = 0;
    int restored = 0;

protected:
    void setDefaultGeometry() override
    {
        ++defaults;
        setGeometry(100, 120, 400, 300);
    }
    void geometryRestored() override { ++restored; }
};

class WindowStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("VelmoraAtlas.conf");
        services.setSettingFile(path);
    }

    QByteArray storedGeometry(const QString &group = "Fenster") const
    {
        // Yields an empty array as long as the group has no stored geometry.
        return Settings(path, true, group).value("Geometry").toByteArray();
    }

    QByteArray fileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
    TestServices services;
};

TEST_F(WindowStateTest, FirstShowAsksForTheDefaultAndHideStores)
{
    CountingWindow window("Fenster");
    window.show();
    EXPECT_EQ(window.defaults, 1);
    EXPECT_EQ(window.restored, 0);
    // Showing alone must not write; the value appears with the hide.
    EXPECT_TRUE(storedGeometry().isEmpty());
    window.hide();
    EXPECT_FALSE(storedGeometry().isEmpty());
    EXPECT_EQ(window.settingsName(), "Fenster");
}

TEST_F(WindowStateTest, HideThenShowRestoresTheExactGeometry)
{
    CountingWindow window("Fenster");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(210, 170, 520, 330);
    // Read back from the window, so the comparison holds whatever the platform made of the
    // requested rectangle.
    const QRect moved = window.geometry();
    window.hide();
    // Moved while hidden: the next show puts back what the window had.
    window.setGeometry(0, 0, 200, 100);
    window.show();
    EXPECT_EQ(window.geometry(), moved);
    EXPECT_EQ(window.defaults, 1);
    EXPECT_EQ(window.restored, 1);
}

// The second show() restores once; after that, setVisible(true) and showWindow() on the visible
// window must leave the count at 1 and the new geometry alone.
TEST_F(WindowStateTest, ShowingAVisibleWindowDoesNotMoveIt)
{
    CountingWindow window("Fenster");
    window.show();
    window.hide();
    window.show();
    window.setGeometry(300, 200, 450, 350);
    const QRect moved = window.geometry();
    window.setVisible(true);
    window.showWindow();
    EXPECT_EQ(window.geometry(), moved);
    EXPECT_EQ(window.restored, 1);
}

TEST_F(WindowStateTest, DestructionStoresAndANewWindowComesBackThere)
{
    QRect last;
    {
        // The window is still visible at the end of this block, so the destructor has to do the
        // storing.
        CountingWindow window("Fenster");
        window.show();
        window.setGeometry(150, 160, 480, 310);
        last = window.geometry();
    }
    ASSERT_FALSE(storedGeometry().isEmpty());
    CountingWindow again("Fenster");
    again.show();
    EXPECT_EQ(again.geometry(), last);
    EXPECT_EQ(again.defaults, 0);
    EXPECT_EQ(again.restored, 1);

    // Each window keeps its own group.
    CountingWindow other("Anderes");
    other.show();
    EXPECT_EQ(other.defaults, 1);
}

TEST_F(WindowStateTest, UnchangedGeometryWritesNothing)
{
    {
        CountingWindow window("Fenster");
        window.show();
        window.hide();
    }
    // A rewrite of the file would drop the comment.
    {
        // The block closes the file, which flushes the comment before fileBytes() reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("; hand-written\n");
    }
    const QByteArray before = fileBytes();
    {
        // Gives two occasions to store, the hide and the destruction, both with the geometry just
        // restored.
        CountingWindow window("Fenster");
        window.show();
        window.hide();
        window.show();
    }
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(WindowStateTest, SettingsOfTheWindowLiveInItsGroup)
{
    {
        ApplicationWindow window("Fenster");
        window.saveSetting("Zoom", 3);
        // Groups nest: "Breite" ends up as "Leiste/Breite" inside "Fenster", which the check below
        // reads by its full key.
        window.beginSettingGroup("Leiste");
        window.saveSetting("Breite", 120);
        EXPECT_EQ(window.getSetting("Breite").toInt(), 120);
        window.endSettingGroup();
        EXPECT_EQ(window.getSetting("Fehlt", "nichts").toString(), "nichts");
    }
    Settings check(path, true, "Fenster");
    EXPECT_EQ(check.value("Zoom").toInt(), 3);
    EXPECT_EQ(check.value("Leiste/Breite").toInt(), 120);
}

TEST(KartenbrowserState, NewAndClearedRecordsHoldNothing)
{
    KartenbrowserState filled;
    // Each field gets a value that differs from its cleared one, so a field that clear() forgets
    // is noticed. A new field needs a line here and an entry in the loops below.
    filled.cleared = false;
    filled.page = 2;
    filled.topRow = 3;
    filled.tableRow = 4;
    filled.mapTitleRow = 5;
    filled.viewMode = 1;
    filled.selectedId = "100_1_1_0";
    filled.subThemeId = "7";
    filled.searchText = "Berlin";
    filled.searchScope = 0;
    filled.mapIdView1 = "1_2_3_4";
    filled.mapIdView2 = "5_6_7_8";
    filled.clear();

    const KartenbrowserState fresh;
    for (const KartenbrowserState *state : {&fresh, static_cast<const KartenbrowserState *>(&filled)}) {
        EXPECT_TRUE(state->cleared);
        for (const int index : {state->page, state->topRow, state->tableRow, state->mapTitleRow,
                                state->viewMode, state->searchScope})
            EXPECT_EQ(index, -1);
        for (const QString &text : {state->selectedId, state->subThemeId, state->searchText,
                                    state->mapIdView1, state->mapIdView2})
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    }
}

} // namespace
