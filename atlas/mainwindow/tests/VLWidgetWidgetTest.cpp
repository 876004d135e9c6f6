/*
 * Drives a floating panel window through its methods and through synthetic mouse events, and
 * checks where it stands, what it stores and how it collapses. A small panel class fixes the main
 * window's rectangle, the header height and the size hint, and a fixture replaces the list of
 * screens, so expected positions can be worked out by hand. Place, size and the moved mark travel
 * from hide to show through the settings group that bears the panel's name, and tests read or
 * write that group directly. Each test creates its services before its panel. The last test leaves
 * the fixture out and runs on the real screens.
 */
#include "ClickLabel.h"
#include "GeometryAtShow.h"
#include "HeaderWidget.h"
#include "PanelTestServices.h"
#include "VLWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace {

// A panel over a main window at (0, 0, 1600, 1000) with a top bar 60 high, on one screen
// of that size.
class TestPanel : public VLWidget
{
public:
    // The flag passed here is Qt::Window on purpose: the flags test shows that the base class ends
    // up with its own set whatever it is given.
    explicit TestPanel(QWidget *parent, const QString &name = QStringLiteral("testpanel"))
        : VLWidget(name, parent, Qt::Window)
    {
        resize(200, 100);
    }
    // The rectangle comes from a member, so a test can shift the main window or make it null
    // without a real window of that size.
    QRect mainRect() const override { return main; }
    int mainHeaderHeight() const override { return 60; }
    // When a window is centred it takes this size, even if it was 400 by 300 before.
    QSize sizeHint() const override { return QSize(200, 100); }

    QRect main = QRect(0, 0, 1600, 1000);
};

class VLWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The list is static and applies to every VLWidget, so it has to be put back in TearDown;
        // the test on the real screens depends on that.
        VLWidget::setScreenGeometries([] { return QList<QRect>{QRect(0, 0, 1600, 1000)}; });
    }
    void TearDown() override { VLWidget::setScreenGeometries({}); }

    // The parent belongs to the fixture and outlives the panels, which are local to the tests.
    // Each panel is thus destroyed first and detaches itself, and the parent never deletes an
    // object on the stack.
    QWidget mainWindow;
};

void send(QWidget *widget, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    // As in real Qt events, a release reports no button still held, and a move reports the held
    // button here but names none as its cause.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, widget->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    // sendEvent delivers at once and passes through installed event filters, which a direct call
    // of the handler would skip. The global position is taken from where the widget stands at that
    // moment, so a drag can be followed step by step.
    QApplication::sendEvent(widget, &event);
}

TEST_F(VLWidgetTest, FlagsAreAlwaysThoseOfAFloatingToolWindow)
{
    PanelTestServices services;
    TestPanel panel(&mainWindow);
    EXPECT_EQ(panel.windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
    EXPECT_FALSE(panel.windowFlags() & Qt::BypassWindowManagerHint);
    EXPECT_EQ(panel.objectName(), "testpanel");
    EXPECT_EQ(panel.groupName, "testpanel");
    EXPECT_TRUE(panel.plainVisibility && panel.rememberState && panel.raiseOnPress);
    EXPECT_FALSE(panel.keepPosition || panel.fullGeometry || panel.centreWhenUnplaced);
    // The drag test relies on this width: a press at (1, 1) falls into the border and one at (10,
    // 10) does not.
    EXPECT_EQ(panel.borderWidth, 2);
}

TEST_F(VLWidgetTest, AShownWindowStaysWhollyInsideItsScreen)
{
    const struct
    {
        QRect before;
        QSize grownTo;
        QPoint expected;
    } cases[] = {
        {{1335, 63, 260, 163}, {521, 163}, {1079, 63}}, // a panel growing past the right edge
        {{100, 900, 200, 80}, {200, 160}, {100, 840}},  // and past the bottom
        {{40, 40, 200, 100}, {200, 100}, {40, 40}},     // inside: stays put
        {{700, 500, 200, 100}, {2000, 1200}, {0, 0}},   // larger than the screen: top left on it
    };
    for (const auto &c : cases) {
        PanelTestServices services;
        TestPanel panel(&mainWindow);
        panel.setGeometry(c.before);
        panel.show();
        // Nothing but the resize happens here, so a visible window has to correct its own place
        // when it grows.
        panel.resize(c.grownTo);
        EXPECT_EQ(panel.pos(), c.expected) << c.before.x() << "," << c.before.y();
    }

    // After a change of resolution the window moves into the smaller screen.
    PanelTestServices services;
    TestPanel panel(&mainWindow);
    panel.setGeometry(1300, 700, 260, 163);
    panel.show();
    VLWidget::setScreenGeometries([] { return QList<QRect>{QRect(0, 0, 1280, 800)}; });
    // Replacing the list sends no event, so the check is called by hand. The result is 1280 - 260
    // = 1020 and 800 - 163 = 637.
    panel.keepInsideScreen();
    EXPECT_EQ(panel.geometry(), QRect(1020, 637, 260, 163));
}

TEST_F(VLWidgetTest, RepositionPullsAWindowOffTheScreensBackInside)
{
    // The margin is 5 times the scale, and the finished coordinate is cut to a whole pixel. At 1.0
    // the lower right place is 1600 - 200 - 5 = 1395 and 1000 - 100 - 5 = 895; at 1.5 it is 1392.5
    // and 892.5, cut to 1392 and 892. At the top left the header height is added unscaled: 60 +
    // 7.5 gives 67.
    const struct
    {
        QPoint at;
        double scale;
        QPoint expected;
    } cases[] = {
        {{1500, 950}, 1.0, {1500, 950}}, // its centre (1599, 999) lies on the screen
        {{1550, 980}, 1.0, {1395, 895}},
        {{1550, 980}, 1.5, {1392, 892}},
        {{-300, -200}, 1.0, {5, 65}},
        {{-300, -200}, 1.5, {7, 67}},
    };
    for (const auto &c : cases) {
        PanelTestServices services(c.scale);
        TestPanel panel(&mainWindow);
        panel.move(c.at);
        panel.reposition();
        EXPECT_EQ(panel.pos(), c.expected) << c.at.x() << "," << c.at.y() << " at " << c.scale;
    }

    PanelTestServices services;
    TestPanel kept(&mainWindow);
    // Two things stop the correction: keepPosition, and, for the panel below, having no parent.
    kept.keepPosition = true;
    kept.move(-300, -200);
    kept.reposition();
    EXPECT_EQ(kept.pos(), QPoint(-300, -200));
    TestPanel orphan(nullptr);
    orphan.move(-300, -200);
    orphan.reposition();
    EXPECT_EQ(orphan.pos(), QPoint(-300, -200));
}

TEST_F(VLWidgetTest, PlainVisibilityKeepsNothing)
{
    PanelTestServices services;
    TestPanel panel(&mainWindow);
    panel.move(300, 200);
    panel.show();
    panel.hide();
    Settings settings(QStringLiteral("testpanel"));
    // plainVisibility is on by default, so a panel that should remember its place has to switch it
    // off, as the following tests do.
    EXPECT_TRUE(settings.allKeys().isEmpty());
}

TEST_F(VLWidgetTest, HidingStoresThePlaceAndTheMovedMark)
{
    PanelTestServices services;
    TestPanel panel(&mainWindow);
    panel.plainVisibility = false;
    panel.show();
    panel.move(300, 200);
    // The mark is set by hand, since no drag has taken place here.
    panel.moved = true;
    panel.hide();
    Settings settings(QStringLiteral("testpanel"));
    EXPECT_EQ(settings.value("pos").toPoint(), QPoint(300, 200));
    EXPECT_TRUE(settings.value("moved").toBool());
    // Without fullGeometry only the point is stored; the key "rect" belongs to the full variant.
    EXPECT_FALSE(settings.contains("rect"));

    // Shown again elsewhere, it comes back to its place and mark.
    panel.move(500, 500);
    panel.moved = false;
    panel.show();
    EXPECT_EQ(panel.pos(), QPoint(300, 200));
    EXPECT_TRUE(panel.moved);
}

TEST_F(VLWidgetTest, NoStoredPlaceCentresOnlyWhenAskedAndPossible)
{
    PanelTestServices services;
    // A stored point of (0, 0) counts as no place. Centring gives (1600 - 200) / 2 = 700 and (1000
    // - 100) / 2 = 450. Without centreWhenUnplaced, or with a null main rectangle, the window
    // stays at (40, 30).
    const struct
    {
        bool centre;
        QRect main;
        QPoint expected;
    } cases[] = {
        {true, QRect(0, 0, 1600, 1000), QPoint(700, 450)},
        {false, QRect(0, 0, 1600, 1000), QPoint(40, 30)},
        {true, QRect(), QPoint(40, 30)},
    };
    for (const auto &c : cases) {
        // The services are shared by the three cases, so the stored point is written anew for
        // each.
        Settings(QStringLiteral("testpanel")).setValue("pos", QPoint(0, 0));
        TestPanel panel(&mainWindow);
        panel.plainVisibility = false;
        panel.centreWhenUnplaced = c.centre;
        panel.main = c.main;
        panel.move(40, 30);
        panel.show();
        EXPECT_EQ(panel.pos(), c.expected) << c.centre << " " << c.main.isNull();
    }
}

TEST_F(VLWidgetTest, FullGeometryAtTheOriginIsCentred)
{
    PanelTestServices services;
    {
        QWidget any;
        any.resize(300, 200);
        Settings settings(QStringLiteral("testpanel"));
        settings.setValue("Geometry", any.saveGeometry());
        // The rectangle is stored beside Qt's own geometry data, and its position at the origin is
        // what marks the window as unplaced.
        settings.setValue("rect", QRect(0, 0, 300, 200));
    }
    TestPanel panel(&mainWindow);
    panel.plainVisibility = false;
    panel.fullGeometry = true;
    panel.show();
    // The window is centred although centreWhenUnplaced is off, and it takes the size hint of 200
    // by 100, not the stored 300 by 200.
    EXPECT_EQ(panel.geometry(), QRect(700, 450, 200, 100));

    // A stored rectangle elsewhere is taken as it is.
    panel.move(100, 120);
    panel.hide();
    EXPECT_EQ(Settings(QStringLiteral("testpanel")).value("rect").toRect(), QRect(100, 120, 200, 100));
    panel.move(600, 600);
    panel.show();
    EXPECT_EQ(panel.geometry(), QRect(100, 120, 200, 100));
}

// A window manager places a window where it stands when it is mapped and may keep that
// place: the window has its place and size before it is shown, whether it is centred or
// put back where it was.
TEST_F(VLWidgetTest, AWindowIsPlacedBeforeItIsShown)
{
    const struct
    {
        const char *what;
        bool fullGeometry;
        // An invalid variant means that nothing is stored. A stored point brings back only the
        // position, so that window keeps its 400 by 300, whereas a stored rectangle sets the size
        // as well.
        QVariant stored;
        QRect expected;
    } cases[] = {
        {"no place: centred", false, QVariant(), QRect(700, 450, 200, 100)},
        {"stored place", false, QPoint(300, 200), QRect(300, 200, 400, 300)},
        {"no geometry: centred", true, QVariant(), QRect(700, 450, 200, 100)},
        {"stored geometry", true, QRect(120, 90, 640, 480), QRect(120, 90, 640, 480)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PanelTestServices services;
        if (c.stored.isValid()) {
            Settings settings(QStringLiteral("testpanel"));
            if (c.fullGeometry) {
                QWidget any;
                any.setGeometry(c.stored.toRect());
                settings.setValue("Geometry", any.saveGeometry());
                settings.setValue("rect", c.stored.toRect());
            } else {
                settings.setValue("pos", c.stored.toPoint());
            }
        }
        TestPanel panel(&mainWindow);
        panel.plainVisibility = false;
        panel.fullGeometry = c.fullGeometry;
        panel.centreWhenUnplaced = true;
        // The form's own size at Qt's first place, where the window stood unplaced.
        panel.setGeometry(0, 0, 400, 300);
        // The observer has to be in place before show(). Comparing only the final geometry would
        // also pass if the window were moved after it had appeared.
        GeometryAtShow shown(&panel);
        panel.show();
        EXPECT_EQ(shown.geometry, c.expected);
        EXPECT_EQ(panel.geometry(), c.expected);
    }
}

TEST_F(VLWidgetTest, AStoredPlaceOnNoScreenGoesToTheMainWindow)
{
    PanelTestServices services;
    Settings(QStringLiteral("testpanel")).setValue("pos", QPoint(5000, 5000));
    TestPanel panel(&mainWindow);
    panel.plainVisibility = false;
    panel.main = QRect(20, 30, 1500, 900);
    panel.show();
    // The window goes to the exact corner of the main rectangle, with neither the margin nor the
    // header height that reposition adds. The corner is not (0, 0), so it can't be mistaken for a
    // default.
    EXPECT_EQ(panel.pos(), QPoint(20, 30));
}

TEST_F(VLWidgetTest, ShowingAVisibleWindowReadsNothing)
{
    PanelTestServices services;
    TestPanel panel(&mainWindow);
    panel.plainVisibility = false;
    panel.show();
    panel.move(300, 200);
    Settings(QStringLiteral("testpanel")).setValue("pos", QPoint(800, 600));
    // Restoring belongs to the change from hidden to visible. A second show() must not drag the
    // window to the stored (800, 600); it only activates it.
    panel.show();
    EXPECT_EQ(panel.pos(), QPoint(300, 200));
    EXPECT_TRUE(panel.windowState() & Qt::WindowActive);
}

TEST_F(VLWidgetTest, DragBookkeeping)
{
    PanelTestServices services;
    TestPanel panel(&mainWindow);
    panel.move(300, 200);
    panel.show();

    send(&panel, QEvent::MouseButtonPress, {10, 10});
    EXPECT_TRUE(panel.leftPressed);
    EXPECT_TRUE(panel.pressInside);
    // The pointer travels from (10, 10) to (20, 25), a step of (10, 15), which takes the window
    // from (300, 200) to (310, 215).
    send(&panel, QEvent::MouseMove, {20, 25});
    EXPECT_TRUE(panel.moved);
    EXPECT_EQ(panel.pos(), QPoint(310, 215)); // the charm moved it
    send(&panel, QEvent::MouseButtonRelease, {20, 25});
    EXPECT_FALSE(panel.leftPressed || panel.pressInside);

    // A press in the border moves the window but does not count as moving it.
    const QPoint before = panel.pos();
    send(&panel, QEvent::MouseButtonPress, {1, 1});
    EXPECT_FALSE(panel.pressInside);
    send(&panel, QEvent::MouseMove, {11, 11});
    // The press before this move cleared the mark left by the first drag, and a drag that starts
    // in the border does not set it again.
    EXPECT_FALSE(panel.moved);
    EXPECT_NE(panel.pos(), before);
    send(&panel, QEvent::MouseButtonRelease, {11, 11});

    // A press alone clears the mark.
    panel.moved = true;
    send(&panel, QEvent::MouseButtonPress, {10, 10});
    EXPECT_FALSE(panel.moved);
    send(&panel, QEvent::MouseButtonRelease, {10, 10});

    // The window's own filter consumes nothing.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Returning true would keep the event from the panel's own handlers, so the filter may only
    // take note of it.
    EXPECT_FALSE(panel.eventFilter(&panel, &press));
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), QPointF(12, 12), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    EXPECT_FALSE(panel.eventFilter(&panel, &move));
}

TEST_F(VLWidgetTest, PressRaisesOnlyWhenAsked)
{
    PanelTestServices services;
    TestPanel panel(&mainWindow);
    panel.raiseOnPress = false;
    // The qualified call goes past the panel's own setVisible, so none of its showing logic runs.
    // The window state is then cleared, and WindowActive can only come from a press.
    panel.QWidget::setVisible(true);
    panel.setWindowState(Qt::WindowNoState);
    send(&panel, QEvent::MouseButtonPress, {10, 10});
    EXPECT_FALSE(panel.windowState() & Qt::WindowActive);
    send(&panel, QEvent::MouseButtonRelease, {10, 10});
    panel.raiseOnPress = true;
    send(&panel, QEvent::MouseButtonPress, {10, 10});
    EXPECT_TRUE(panel.windowState() & Qt::WindowActive);
}

TEST_F(VLWidgetTest, CollapseAndRestore)
{
    for (const double scale : {1.0, 1.5}) {
        for (const bool keepWidth : {false, true}) {
            PanelTestServices services(scale);
            TestPanel panel(&mainWindow);
            auto *layout = new QVBoxLayout(&panel);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *header = new HeaderWidget(&panel);
            auto *content = new QWidget(&panel);
            content->setMinimumSize(50, 50);
            layout->addWidget(header);
            layout->addWidget(content);
            panel.sizeGrip = new QSizeGrip(&panel);
            // This minimum is larger than the collapsed height, so collapsing has to lower it and
            // restoring has to bring back the 90.
            panel.setMinimumHeight(90);
            panel.resize(260, 180);
            panel.show();

            // The same call collapses and restores; the collapsed flag decides which. The size of
            // 260 by 180 therefore has to be remembered between the two calls.
            panel.minMaxWidget(header, content, 30, keepWidth);
            EXPECT_TRUE(panel.collapsed);
            // The given header height is not scaled but the extra 4 pixels are: 30 + 4 = 34 at
            // scale 1.0 and 30 + 6 = 36 at 1.5.
            EXPECT_EQ(panel.minimumHeight(), 30 + int(4 * scale));
            EXPECT_FALSE(content->isVisible());
            EXPECT_FALSE(panel.sizeGrip->isVisible());
            // The tooltip names what the next click will do, so a collapsed panel offers to
            // maximise.
            EXPECT_EQ(header->findChild<ClickLabel *>("lblMinimize")->toolTip(), "Maximieren");
            if (keepWidth) {
                EXPECT_EQ(panel.width(), 260);
            }

            panel.minMaxWidget(header, content, 30, keepWidth);
            EXPECT_FALSE(panel.collapsed);
            EXPECT_EQ(panel.size(), QSize(260, 180)) << scale << keepWidth;
            EXPECT_EQ(panel.minimumHeight(), 90);
            EXPECT_TRUE(content->isVisible());
            EXPECT_TRUE(panel.sizeGrip->isVisible());
            EXPECT_EQ(header->findChild<ClickLabel *>("lblMinimize")->toolTip(), "Minimieren");
        }
    }
}

TEST_F(VLWidgetTest, ScreensAreTriedInOrder)
{
    PanelTestServices services;
    VLWidget::setScreenGeometries([] { return QList<QRect>{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)}; });
    TestPanel panel(&mainWindow);
    int screen = -1;
    // Edges belong to one screen only: x = 1599 is the last column of the first screen and 1600
    // the first of the second. That screen is 1024 high, so y = 1023 is still inside and 1024 is
    // not.
    EXPECT_TRUE(panel.testPointOnScreens(1599, 999, &screen));
    EXPECT_EQ(screen, 0);
    EXPECT_TRUE(panel.testPointOnScreens(1600, 1023, &screen));
    EXPECT_EQ(screen, 1);
    screen = -1;
    EXPECT_FALSE(panel.testPointOnScreens(1600, 1024, &screen));
    // On failure the index is left untouched, so a caller has to go by the return value or preset
    // it as here. The pointer may also be left out, as the next call shows.
    EXPECT_EQ(screen, -1);
    EXPECT_TRUE(panel.testPointOnScreens(0, 0));
}

TEST_F(VLWidgetTest, SettingsOfTheWindowsOwnGroup)
{
    PanelTestServices services;
    TestPanel panel(&mainWindow);
    panel.saveSetting("colour", 7);
    panel.beginSettingGroup("sub");
    panel.saveSetting("size", 3);
    EXPECT_EQ(panel.getSetting("size").toInt(), 3);
    // The group has to be closed before "colour" is read, because an open group is put in front of
    // each key.
    panel.endSettingGroup();
    EXPECT_EQ(panel.getSetting("colour").toInt(), 7);
    EXPECT_EQ(panel.getSetting("missing", 11).toInt(), 11);
    // Reading through a separate object shows the full path of the key: the panel's name, then the
    // group, then the key.
    EXPECT_EQ(Settings(QStringLiteral("testpanel")).value("sub/size").toInt(), 3);
}

} // namespace

namespace {

// On the machine's real screens (one offscreen; two under an Xvfb with two screens): a
// panel in the middle of each screen is found on that screen, and one moved off every
// screen is pulled back inside the main window.
TEST(VLWidgetScreens, EveryScreenIsFoundAndOffScreenPanelsComeBack)
{
    PanelTestServices services;
    QWidget mainWindow;
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_FALSE(screens.isEmpty());
    // The number of screens goes into the test report, so a run with one screen can be told from a
    // run with two.
    RecordProperty("screens", int(screens.size()));
    for (int i = 0; i < screens.size(); ++i) {
        TestPanel panel(&mainWindow);
        const QPoint centre = screens.at(i)->geometry().center();
        panel.move(centre);
        int found = -1;
        EXPECT_TRUE(panel.testPointOnScreens(centre.x(), centre.y(), &found));
        // Screens that overlap (as some virtual displays report them) answer the first.
        bool earlier = false;
        for (int j = 0; j < i; ++j)
            earlier = earlier || screens.at(j)->geometry().contains(centre);
        if (!earlier) {
            EXPECT_EQ(found, i);
        }
        panel.reposition();
        // move() sets the top left corner, so the panel's own centre lies 99 to the right of this
        // point and 49 below it. While that is still on a screen, reposition leaves the panel
        // alone.
        EXPECT_EQ(panel.pos(), centre);
    }
    QRect all;
    for (QScreen *screen : screens)
        all |= screen->geometry();
    TestPanel lost(&mainWindow);
    lost.main = screens.first()->geometry();
    // 500 pixels beyond the rectangle around all screens is outside each of them, however they are
    // arranged.
    lost.move(all.right() + 500, all.bottom() + 500);
    lost.reposition();
    // The exact place depends on the size of the real screen and on the margin, so only
    // containment is checked.
    EXPECT_TRUE(lost.main.contains(lost.geometry())) << lost.x() << "," << lost.y();
}

} // namespace
