// The tools panel's pointer on the split page: the view that is not active gets the
// product's own cursor 0, the single view leaves it alone.
#include "MainGraphicsView.h"
#include "PanelTestServices.h"
#include "UtilsWidget.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ToolsPanelSplit, PointerGivesTheOtherViewTheProductCursor)
{
    PanelTestServices services;
    VLSkinManager window(nullptr, nullptr);
    window.resize(900, 600);
    window.mapView();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    VLViewControl control;
    window.connectViewControl(&control);
    control.initialize();
    control.setCursorLookup([](int kind, int id) {
        return kind == 0 && id == 0 ? QCursor(Qt::CrossCursor) : QCursor(Qt::ForbiddenCursor);
    });
    control.setOrientation(1);
    window.setNormalView(false);
    ASSERT_NE(control.inactiveView(), nullptr);
    QWidget *other = control.inactiveView()->view()->viewport();
    other->setCursor(Qt::ArrowCursor);

    UtilsWidget *tools = window.utilsWidget();
    tools->initialize();
    EXPECT_EQ(other->cursor().shape(), Qt::CrossCursor);

    // On the single page the pointer leaves the hidden view's cursor.
    control.setOrientation(-1);
    window.setNormalView(true);
    other->setCursor(Qt::ArrowCursor);
    tools->buttonClick(3157);
    EXPECT_EQ(other->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
