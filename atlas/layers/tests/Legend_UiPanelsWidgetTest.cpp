// The layer and legend panel and the large legend window: tab widths and remembered page
// sizes, fitting to new layer rows, tabs that follow the legend and the layer filter, and
// moving the legend pages between the panel and the window.
#include "EbenenInfo.h"
#include "EbenenPage.h"
#include "HeaderWidget.h"
#include "LegendFixtures.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "Legendeansicht.h"
#include "PaintItemManager.h"
#include "PsdLayerInfoQt.h"
#include "TestServices.h"
#include "VLLegendeWidget.h"
#include "VLTabMenu.h"
#include "VLViewObject.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// The panel inside a main window area of 1600 × 1000.
class Panel : public VLTabMenu
{
public:
    using VLTabMenu::VLTabMenu;
    // A fixed area makes the expected sizes independent of a real main window.
    QRect mainRect() const override { return QRect(0, 0, 1600, 1000); }
};

class Panels : public testing::Test
{
protected:
    // Page 0 takes the legend and page 1 the graphics. The manager, the tab panel and the large
    // window share these two pages, and the manager's signal tells both widgets when the filter
    // has hidden everything.
    Panels()
    {
        loadKnownColours();
        // The folder is new for each test, so sizes and positions remembered by one test are not
        // found by the next.
        services.setSettingFile(settingsFolder.filePath("settings.ini"));
        VLWidget::setScreenGeometries([] { return QList<QRect>{QRect(0, 0, 1600, 1000)}; });
        view.setPaintManager(std::make_unique<PaintItemManager>());
        manager = LegendeManager2::attachTo(&view);
        manager->setPages(&pages[0], &pages[1]);
        panel = std::make_unique<Panel>(&pages[0], &pages[1]);
        window = std::make_unique<VLLegendeWidget>();
        panel->setViewObject(&view);
        panel->setLegendeWidget(window.get());
        window->setViewObject(&view);
        QObject::connect(manager, &LegendeManager2::signalAllItemsInvisible, panel.get(),
                         &VLTabMenu::allItemsInvisible);
        QObject::connect(manager, &LegendeManager2::signalAllItemsInvisible, window.get(),
                         &VLLegendeWidget::allItemsInvisible);
        panel->initialize();
        window->initialize();
    }
    // Panel and window go first, while the view, the manager and the pages they were given still
    // exist. The screen geometry is set on the class, not on an object, so it would outlast the
    // fixture if it were not reset.
    ~Panels() override
    {
        panel.reset();
        window.reset();
        VLWidget::setScreenGeometries({});
    }

    // The manager reads the container before it is handed to the two widgets, which adapt their
    // tabs to what it then holds. Tests that load twice use a new code, because the manager treats
    // a repeated code differently.
    void load(const QString &code, bool legend, bool graphics)
    {
        manager->setLegendeFile(code, writeLegend(folder, code, legend, graphics), false);
        panel->setLegende(manager);
        window->setLegende(manager);
    }
    // infos owns the rows and list holds bare pointers to them in the same order. The panel
    // receives the address of list, so both are members and outlive this call.
    void rows(int n)
    {
        infos.clear();
        list.clear();
        for (int i = 0; i < n; ++i) {
            auto info = std::make_unique<EbenenInfo>();
            info->name = QStringLiteral("Ebene %1").arg(i);
            info->mapChecked = true;
            list.append(info.get());
            infos.push_back(std::move(info));
        }
        panel->setEbenenContent(&list);
    }

    TestServices services;
    QTemporaryDir settingsFolder;
    QTemporaryDir folder;
    VLViewObject view{QStringLiteral("ViewObject1")};
    LegendePage pages[2];
    LegendeManager2 *manager = nullptr;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<VLLegendeWidget> window;
    std::vector<std::unique_ptr<EbenenInfo>> infos;
    QList<EbenenInfo *> list;
};

// --- Tab panel --------------------------------------------------------------------------------

TEST_F(Panels, TabsFixTheWidth)
{
    load("K1", true, true);
    panel->tab(1)->click();
    // Equal minimum and maximum leave no room to change the width by hand.
    EXPECT_EQ(panel->minimumWidth(), 400);
    EXPECT_EQ(panel->maximumWidth(), 400);
    // Enlarging has factor 2, so the legend tab goes from 400 to 800, while the layer tab stays at
    // 400.
    manager->scale(true);
    panel->tab(1)->click();
    EXPECT_EQ(panel->width(), 800) << "the legend tab while the legend is enlarged";
    panel->tab(0)->click();
    EXPECT_EQ(panel->width(), 400);
}

TEST_F(Panels, LayerTabGetsItsHeightBack)
{
    load("K1", true, true);
    panel->show();
    panel->tab(0)->click();
    // The odd height serves as a marker. The check on tab 1 shows that the height really changed
    // in between; otherwise the last comparison would hold without anything being restored.
    panel->resize(400, 333);
    panel->tab(1)->click();
    EXPECT_NE(panel->height(), 333);
    panel->tab(0)->click();
    EXPECT_EQ(panel->height(), 333);
}

TEST_F(Panels, NewLayerRowsAreFittedAtTheNextShow)
{
    // Hiding first makes the following show() a real change on the second call too. The height is
    // read once before and once after the event loop runs, because the fit is deferred.
    auto fittedHeight = [this](int n) {
        panel->hide();
        rows(n);
        const int before = panel->height();
        panel->show();
        EXPECT_EQ(panel->height(), before) << "the fit waits for the next pass of the event loop";
        QCoreApplication::processEvents();
        return panel->height();
    };
    const int six = fittedHeight(6);
    const int sixRows = panel->ebenenPage()->contentHeight();
    const int twelve = fittedHeight(12);
    const int twelveRows = panel->ebenenPage()->contentHeight();
    // Parts of the panel with a constant height cancel out in the difference, so just the growth
    // of the rows is compared.
    EXPECT_EQ(twelve - six, twelveRows - sixRows) << "the panel grows by exactly the added rows";
}

TEST_F(Panels, StoredPlaceNearTheBottomShrinksTheFittedPanel)
{
    // A top edge at 600 in an area 1000 high leaves 1000 - 600 = 400, and the height for 40 rows
    // is cut to that.
    panel->saveSetting(QStringLiteral("pos"), QPoint(0, 600));
    rows(40);
    panel->resizePage(0, true);
    EXPECT_EQ(panel->height(), 400);
}

TEST_F(Panels, MapWithoutLegendShowsTheLayerTab)
{
    load("K1", true, true);
    // The graphics tab is current when the legend disappears, so the panel has to leave a tab that
    // becomes disabled.
    panel->tab(2)->click();
    manager->reset();
    panel->setLegende(manager);
    EXPECT_FALSE(panel->tab(1)->isEnabled());
    EXPECT_FALSE(panel->tab(2)->isEnabled());
    EXPECT_FALSE(panel->externButton()->isEnabled());
    EXPECT_EQ(panel->currentIndex(), 0);
}

TEST_F(Panels, GraphicsTabMovesToTheLegendWhenTheNextMapHasNoGraphics)
{
    load("K1", true, true);
    panel->tab(2)->click();
    ASSERT_EQ(panel->currentIndex(), 2);
    // K2 still has legend entries, so the panel falls back to tab 1 and not to the layer tab.
    load("K2", true, false);
    EXPECT_EQ(panel->currentIndex(), 1);
    EXPECT_FALSE(panel->tab(2)->isEnabled());
}

TEST_F(Panels, FilterHidingEverythingLeavesTheLegendTab)
{
    load("K1", true, true);
    panel->tab(1)->click();
    // The filter does not hide an entry that names no layer. Left visible, it would keep the
    // legend tab enabled even though "Nichts" matches nothing.
    manager->getLegendeList()->at(3)->visible = false;   // the entry without layers
    manager->slotShowLegendeItem({"Nichts"});
    EXPECT_EQ(panel->currentIndex(), 0);
    EXPECT_FALSE(panel->tab(1)->isEnabled());
    manager->slotShowLegendeItem({"Wald"});
    EXPECT_TRUE(panel->tab(1)->isEnabled());
}

TEST_F(Panels, LayerPageIsFoundByName)
{
    EXPECT_EQ(panel->findPage(QStringLiteral("pageEbenen")), panel->ebenenPage());
    EXPECT_EQ(panel->findPage(QStringLiteral("fehlt")), nullptr);
}

TEST_F(Panels, EnlargedLegendIsRefilledAtTheNextLegendTab)
{
    load("K1", true, true);
    panel->tab(1)->click();
    // Resizing marks the scale as changed; the click on the legend tab then refills the rows with
    // factor 2 and clears the mark.
    manager->legendeResize(true);
    ASSERT_TRUE(manager->isScaleChanged());
    panel->tab(1)->click();
    EXPECT_FALSE(manager->isScaleChanged());
    EXPECT_DOUBLE_EQ(pages[0].rows().value(0)->resizeFactor, 2.0);
}

// --- Large legend window ----------------------------------------------------------------------

TEST_F(Panels, ExternButtonMovesThePagesAndBack)
{
    load("K1", true, true);
    panel->show();
    panel->externButton()->click();
    EXPECT_TRUE(window->isVisible());
    // A page sits in one stack at a time. In the window the two pages have indexes 0 and 1; back
    // in the panel they have 1 and 2, because the layer page is at 0.
    EXPECT_EQ(window->stack()->indexOf(&pages[0]), 0);
    EXPECT_EQ(window->stack()->indexOf(&pages[1]), 1);
    EXPECT_EQ(panel->currentIndex(), 0);
    EXPECT_TRUE(panel->tab(1)->isHidden());
    EXPECT_TRUE(panel->tab(2)->isHidden());

    window->slotClickedItem(5);                          // the window's close label
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(panel->stack()->indexOf(&pages[0]), 1);
    EXPECT_EQ(panel->stack()->indexOf(&pages[1]), 2);
    EXPECT_FALSE(panel->tab(1)->isHidden());
    EXPECT_EQ(panel->currentIndex(), 0);
}

TEST_F(Panels, WindowWithoutLegendCollapsesOnTheHiddenTab)
{
    load("K1", true, true);
    window->show();
    // The container has neither part, so both content tabs are disabled and the check moves to tab
    // 3.
    load("K3", false, false);
    EXPECT_TRUE(window->collapsed);
    EXPECT_TRUE(window->tab(3)->isChecked());
    EXPECT_FALSE(window->isEnabled(1));
    EXPECT_FALSE(window->isEnabled(2));
}

TEST_F(Panels, WindowFilteredWithGraphicsShowsTheGraphics)
{
    load("K1", true, true);
    panel->externButton()->click();
    ASSERT_EQ(window->currentIndex(), 0);
    manager->getLegendeList()->at(3)->visible = false;
    manager->slotShowLegendeItem({"Nichts"});
    // Window tabs count from 1 but stack pages from 0: index 1 is the graphics page, which the
    // filter leaves alone, and isEnabled(1) asks about the legend.
    EXPECT_EQ(window->currentIndex(), 1);
    EXPECT_FALSE(window->isEnabled(1));
}

TEST_F(Panels, WindowFilteredWithoutGraphicsCollapsesAndRecovers)
{
    load("K4", true, false);
    panel->externButton()->click();
    ASSERT_EQ(window->currentIndex(), 0);
    manager->getLegendeList()->at(3)->visible = false;
    manager->slotShowLegendeItem({"Nichts"});
    EXPECT_TRUE(window->collapsed);
    EXPECT_FALSE(window->minimiseLabel()->isEnabled());
    // An exclusive button group does not let its checked button be unchecked directly. With no
    // other page to turn to, exclusivity has to be off for tab 1 to lose its check.
    EXPECT_FALSE(window->tabButtons()->exclusive());
    EXPECT_FALSE(window->tab(1)->isChecked());
    EXPECT_FALSE(window->isEnabled(1));

    // One matching layer must undo the whole collapsed state: the minimise label, the exclusive
    // group and the checked legend tab.
    manager->slotShowLegendeItem({"Wald"});
    EXPECT_FALSE(window->collapsed);
    EXPECT_TRUE(window->minimiseLabel()->isEnabled());
    EXPECT_TRUE(window->tabButtons()->exclusive());
    EXPECT_TRUE(window->tab(1)->isChecked());
    EXPECT_TRUE(window->isEnabled(1));
}

// The place is kept in proportion to the height: 300 of 600 is one half, which gives 1200 of 2400.
struct ScrollCase
{
    int value, areaHeight, contentHeight, expected;
};

class KeptScrollValue : public testing::TestWithParam<ScrollCase>
{
};

TEST_P(KeptScrollValue, KeepsTheRelativePlace)
{
    const ScrollCase &c = GetParam();
    // The last argument is the fallback for an area height of 0, where no proportion exists. 77
    // differs from the other expected results, so it cannot be mistaken for a computed value.
    EXPECT_EQ(VLLegendeWidget::keptScrollValue(c.value, c.areaHeight, c.contentHeight, 77), c.expected);
}

INSTANTIATE_TEST_SUITE_P(LargeLegend, KeptScrollValue,
                         testing::Values(ScrollCase{300, 600, 2400, 1200}, ScrollCase{0, 600, 2400, 0},
                                         ScrollCase{300, 0, 2400, 77}));

} // namespace
