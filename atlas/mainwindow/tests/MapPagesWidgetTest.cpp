// The main window's map pages: the single-map view and the split page, made on first use
// and switched by the layout; the zoom panel's level and fit button.
#include "MainGraphicsView.h"
#include "SplitViewPage.h"
#include "VLTabMenu.h"
#include "VLSkinManager.h"
#include "ZoomWidget.h"

#include <QAbstractButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

TEST(MapPages, SingleAndSplitPagesSwitchWithTheLayout)
{
    VLSkinManager window(nullptr, nullptr);
    // No map page before a view asks for one.
    EXPECT_EQ(window.findChild<QStackedWidget *>(QStringLiteral("mapPages")), nullptr);
    MainGraphicsView *single = window.mapView();
    ASSERT_NE(single, nullptr);
    auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("mapPages"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(window.centralWidget(), pages);
    EXPECT_EQ(window.mapView(), single);
    EXPECT_EQ(window.view1(), window.splitterPage()->graphicsView());
    EXPECT_EQ(window.view2(), window.splitterPage()->graphicsView2());
    EXPECT_NE(window.view1(), window.view2());

    const struct {
        bool normal;
        QWidget *page;
    } steps[] = { { true, single }, { false, window.splitterPage() }, { true, single } };
    for (const auto &step : steps) {
        window.setNormalView(step.normal);
        EXPECT_EQ(window.isNormalView(), step.normal);
        EXPECT_EQ(pages->currentWidget(), step.page);
    }
    window.setNormalView(false);
    window.reset();
    EXPECT_TRUE(window.isNormalView());
    EXPECT_EQ(pages->currentWidget(), single);
}

TEST(MapPages, ZoomPanelShowsTheLevelWithinItsRange)
{
    VLSkinManager window(nullptr, nullptr);
    ZoomWidget *zoom = window.zoomWidget();
    EXPECT_EQ(window.zoomWidget(), zoom);
    ASSERT_NE(zoom->button(0), nullptr);
    EXPECT_EQ(zoom->button(1), nullptr);
    const struct {
        float level, shown;
    } cases[] = { { 0.5f, 0.5f }, { 2.0f, 2.0f }, { 0.05f, 0.05f }, { 3.0f, 2.0f }, { 0.01f, 0.05f }, { 0.333f, 0.33f } };
    for (const auto &c : cases) {
        zoom->slotZoomLevel(c.level);
        EXPECT_FLOAT_EQ(zoom->zoomLevel(), c.shown) << c.level;
    }
    EXPECT_EQ(window.tabMenu(), window.tabMenu());
    EXPECT_EQ(window.tabMenu()->objectName(), QStringLiteral("ebenenwidget"));
}
