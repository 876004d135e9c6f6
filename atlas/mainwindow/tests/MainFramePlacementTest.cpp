#include "MainWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *what;
    QRect window;
    QPoint expected;
};

// Screen (0, 0, 1920 × 1080). A window of 1611 × 600 keeps its central
// 81 × 30 pixels (margins 765 and 285) and a window of 4000 × 600 its central 200 × 30.
const Case kCases[] = {
    {"on the screen", QRect(100, 100, 1611, 600), QPoint(100, 100)},
    {"mostly off, centre on", QRect(-1000, 100, 4000, 600), QPoint(-1000, 100)},
    {"centre just on, left", QRect(-765, 100, 1611, 600), QPoint(-765, 100)},
    {"centre just off, left", QRect(-766, 100, 1611, 600), QPoint(0, 100)},
    {"centre just on, right", QRect(1919 - 845, 100, 1611, 600), QPoint(1919 - 845, 100)},
    {"centre just off, right", QRect(1920 - 845, 100, 1611, 600), QPoint(309, 100)},
    {"off to the right", QRect(1900, 100, 1611, 600), QPoint(309, 100)},
    {"off to the left", QRect(-1500, 100, 1611, 600), QPoint(0, 100)},
    {"off below", QRect(100, 1000, 1611, 600), QPoint(100, 480)},
    {"off above", QRect(100, -500, 1611, 600), QPoint(100, 0)},
    {"off right and below", QRect(1900, 1000, 1611, 600), QPoint(309, 480)},
    {"off left and above", QRect(-1500, -500, 1611, 600), QPoint(0, 0)},
    // Pulled back on one axis: the other keeps its place unless it lies before the screen.
    {"off below, left of screen", QRect(-10, 1000, 1611, 600), QPoint(0, 480)},
};

TEST(MainFramePlacement, KeepsTheCentreOfTheWindowOnItsScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    for (const Case &c : kCases)
        EXPECT_EQ(MainWindowPlacement::keptOnScreen(c.window, screen), c.expected) << c.what;
}

TEST(MainFramePlacement, MarginsAreTruncated)
{
    // fx = trunc(1611 × 0.95 × 0.5) = 765, fy = trunc(600 × 0.95 × 0.5) = 285: the central
    // rectangle of a window at (0, 0) runs from (765, 285) to (845, 314). Moving that
    // rectangle one pixel past the screen's edge moves the window.
    const QRect screen(0, 0, 1920, 1080);
    EXPECT_EQ(MainWindowPlacement::keptOnScreen(QRect(100, -285, 1611, 600), screen), QPoint(100, -285));
    EXPECT_EQ(MainWindowPlacement::keptOnScreen(QRect(100, -286, 1611, 600), screen), QPoint(100, 0));
    EXPECT_EQ(MainWindowPlacement::keptOnScreen(QRect(100, 1079 - 314, 1611, 600), screen),
              QPoint(100, 1079 - 314));
    EXPECT_EQ(MainWindowPlacement::keptOnScreen(QRect(100, 1080 - 314, 1611, 600), screen), QPoint(100, 480));
}

TEST(MainFramePlacement, ScreensAwayFromTheOrigin)
{
    // A second screen to the right of the first.
    const QRect screen(1920, 0, 1280, 1024);
    EXPECT_EQ(MainWindowPlacement::keptOnScreen(QRect(2000, 100, 800, 600), screen), QPoint(2000, 100));
    EXPECT_EQ(MainWindowPlacement::keptOnScreen(QRect(1000, 100, 800, 600), screen), QPoint(1920, 100));
    EXPECT_EQ(MainWindowPlacement::keptOnScreen(QRect(3000, 900, 800, 600), screen), QPoint(2400, 424));
}

} // namespace
