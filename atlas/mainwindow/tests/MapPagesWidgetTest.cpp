// The main window's map pages: the single-map view and the split page of the frame's page
// stack, switched by the layout; the zoom panel's level and fit button.
#include "MainGraphicsView.h"
#include "SplitViewPage.h"
#include "VLTabMenu.h"
#include "VLSkinManager.h"
#include "ZoomWidget.h"

#include <QSlider>

#include <QAbstractButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

TEST(MapPages, SingleAndSplitPagesSwitchWithTheLayout)
{
    VLSkinManager window(nullptr, nullptr);
    MainGraphicsView *single = window.mapView();
    ASSERT_NE(single, nullptr);
    // The pages are the frame's own stack, below the top bar.
    auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isAncestorOf(single));
    EXPECT_TRUE(window.centralWidget()->isAncestorOf(pages));
    EXPECT_TRUE(window.centralWidget()->isAncestorOf(window.findChild<QWidget *>(QStringLiteral("topBarWidget"))));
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
        EXPECT_TRUE(pages->currentWidget() == step.page || pages->currentWidget()->isAncestorOf(step.page));
    }
    window.setNormalView(false);
    window.reset();
    EXPECT_TRUE(window.isNormalView());
    EXPECT_TRUE(pages->currentWidget()->isAncestorOf(single));
}

TEST(MapPages, ZoomPanelShowsTheLevelWithinItsRange)
{
    VLSkinManager window(nullptr, nullptr);
    ZoomWidget *zoom = window.zoomWidget();
    EXPECT_EQ(window.zoomWidget(), zoom);
    ASSERT_NE(zoom->button(0), nullptr);
    EXPECT_EQ(zoom->button(1), nullptr);
    // The slider counts 0 to 100 between the levels 0.05 and 2.0, truncating.
    const struct {
        float level;
        int value;
    } cases[] = { { 0.5f, 23 }, { 2.0f, 100 }, { 0.05f, 0 }, { 3.0f, 100 }, { 0.01f, 0 }, { 1.0f, 48 } };
    for (const auto &c : cases) {
        zoom->slotZoomLevel(c.level);
        EXPECT_EQ(zoom->slider()->value(), c.value) << c.level;
    }
    EXPECT_EQ(window.tabMenu(), window.tabMenu());
    EXPECT_EQ(window.tabMenu()->objectName(), QStringLiteral("ebenenwidget"));
}
