// The first show of the main window is once per process, so this test has a process of
// its own.
#include "PanelTestServices.h"
#include "Toolbar.h"
#include "VLHomeWidget.h"
#include "VLMainWidget.h"
#include "VLTabMenu.h"
#include "WidgetSelection.h"
#include "ZoomWidget.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Records the panels' flag while the window shows, which happens inside the base's
// setVisible(true).
class ProbeWindow : public VLMainWidget
{
public:
    ProbeWindow() : VLMainWidget(QStringLiteral("VLSkinManager"), nullptr, nullptr) {}

    QList<VLWidget *> watched;
    QList<QList<bool>> flagsAtShow;

protected:
    void showEvent(QShowEvent *event) override
    {
        QList<bool> flags;
        for (VLWidget *panel : watched)
            flags << panel->plainVisibility;
        flagsAtShow << flags;
        VLMainWidget::showEvent(event);
    }
};

QList<bool> flagsOf(const QList<VLWidget *> &panels)
{
    QList<bool> flags;
    for (VLWidget *panel : panels)
        flags << panel->plainVisibility;
    return flags;
}

TEST(MainFrameFirstShow, PanelsShowPlainOnlyWithTheFirstShow)
{
    PanelTestServices services;
    ProbeWindow window;
    window.watched = {window.tabMenu(), window.zoomWidget(), window.homeWidget(), window.widgetSelection()};
    for (VLWidget *panel : window.watched)
        panel->plainVisibility = false;

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.flagsAtShow.size(), 1);
    // The chooser has no parent and is left alone.
    EXPECT_EQ(window.flagsAtShow.at(0), (QList<bool>{true, true, true, false}));
    EXPECT_EQ(flagsOf(window.watched), (QList<bool>{false, false, false, false}));

    // A later show leaves every flag as it is.
    window.hide();
    window.tabMenu()->plainVisibility = true;
    window.widgetSelection()->plainVisibility = true;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.flagsAtShow.size(), 2);
    EXPECT_EQ(window.flagsAtShow.at(1), (QList<bool>{true, false, false, true}));
    EXPECT_EQ(flagsOf(window.watched), (QList<bool>{true, false, false, true}));
}

} // namespace
