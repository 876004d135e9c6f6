// The map page's first entry is remembered for the whole process: this file holds one
// test, so that it runs in a process of its own.
#include "Map3DManager2.h"
#include "PanelTestServices.h"
#include "Toolbar.h"
#include "UtilsWidget.h"
#include "VLMainWidget.h"
#include "VLOptionenManager.h"
#include "VLTabMenu.h"
#include "VLViewControl.h"
#include "WidgetSelection.h"
#include "WirtschaftTabMenu.h"
#include "ZoomWidget.h"
#include "ui_VLMainWidget.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QSignalSpy>

TEST(PanelArrangementFirstEntry, LeavingFirstOnlyLeavesThenTheFirstEntryArrangesOnce)
{
    PanelTestServices services;
    VLViewControl control;
    VLMainWidget window(QStringLiteral("VLSkinManager"), nullptr, nullptr);
    window.setViewControl(&control);
    window.setGeometry(0, 0, 1600, 900);
    window.form()->topBarWidget->setFixedHeight(40);
    window.utilsWidget()->setFixedSize(100, 300);
    window.tabMenu()->setFixedSize(300, 400);
    ZoomWidget *zoom = window.zoomWidget();
    zoom->setFixedSize(50, 200);
    zoom->move(700, 600);
    zoom->moved = true;
    zoom->show();
    window.widgetSelection()->show();
    window.wirtschaftTabMenu()->show();
    QSignalSpy tools(window.utilsWidget()->toolGroup(), &QButtonGroup::idClicked);
    Map3DManager2 *relief = control.map3DManager();
    relief->showRelief(QStringLiteral("K1"));

    // Leaving before any entry: the pointer tool ends the stamp of the visible signature
    // panel, the chooser closes, the 3D window hides, and the map panels keep their state.
    window.showKartenWidgets(false);
    EXPECT_FALSE(relief->isWidgetShown());
    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools.at(0).at(0).toInt(), UtilsWidget::PointerTool);
    EXPECT_FALSE(window.widgetSelection()->isVisible());
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->pos(), QPoint(700, 600));

    // The first entry without a saved layer-panel place arranges even moved panels.
    ASSERT_TRUE(window.tabMenu()->getSetting(QStringLiteral("Geometry")).toByteArray().isEmpty());
    window.showKartenWidgets(true);
    EXPECT_EQ(zoom->pos(), QPoint(5, 350));
    EXPECT_FALSE(zoom->moved);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_TRUE(window.tabMenu()->isVisible());

    // Leaving hides the map panels; a later entry shows them where the user left them.
    window.wirtschaftTabMenu()->hide();
    window.showKartenWidgets(false);
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_EQ(tools.size(), 1);
    zoom->move(650, 500);
    zoom->moved = true;
    window.showKartenWidgets(true);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->pos(), QPoint(650, 500));
}
