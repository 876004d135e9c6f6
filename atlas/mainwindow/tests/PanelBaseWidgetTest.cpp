/*
 * Sends real key events to a VLBasisWidget to check its closing shortcuts. Escape and Ctrl+W must
 * reach the virtual schliessen() while the panel is the active window and must do nothing while
 * another one is. The services are declared before the panel in both tests, so they are installed
 * when it is built and outlive it.
 */
#include "PanelTestServices.h"
#include "VLBasisWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

// A panel whose closing steps are recorded instead of run.
class RecordingPanel : public VLBasisWidget
{
public:
    RecordingPanel() : VLBasisWidget(QStringLiteral("recordingpanel")) {}
    void schliessen() override { ++closings; }
    int closings = 0;
};

TEST(PanelBase, EscapeAndCtrlWRunTheSubclassClosingWhileActive)
{
    PanelTestServices services;
    RecordingPanel panel;
    panel.resize(200, 100);
    panel.show();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(panel.isActiveWindow());

    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(panel.closings, 1);
    QTest::keyClick(&panel, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(panel.closings, 2);
    // The override just counts, so a panel that is still visible shows that hiding is left to
    // schliessen() itself.
    EXPECT_TRUE(panel.isVisible());

    // While another window is active nothing happens.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(panel.isActiveWindow());
    QTest::keyClick(&other, Qt::Key_Escape);
    QTest::keyClick(&other, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(panel.closings, 2);
}

TEST(PanelBase, PlainPanelCloses)
{
    PanelTestServices services;
    VLBasisWidget panel(QStringLiteral("plainpanel"));
    panel.show();
    QApplication::setActiveWindow(&panel);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.objectName(), "plainpanel");
}

} // namespace
