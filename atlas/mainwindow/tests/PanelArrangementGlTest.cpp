#include "EbenenInfo.h"
#include "EbenenPage.h"
#include "PaletteWidget.h"
#include "PanelTestServices.h"
#include "Toolbar.h"
#include "UtilsWidget.h"
#include "VLLegendeWidget.h"
#include "VLLocatorWidget2.h"
#include "VLMainWidget.h"
#include "VLOptionenManager.h"
#include "VLTabMenu.h"
#include "VLViewControl.h"
#include "WidgetSelection.h"
#include "ZoomWidget.h"
#include "ui_VLMainWidget.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

// Services with options of their own and the frame as the running main window.
struct ArrangementServices : PanelTestServices
{
    explicit ArrangementServices(double scale = 1.0) : PanelTestServices(scale)
    {
        optionen = &state;
    }
    VLViewControl control;
    VLOptionenManager state;
};

// A frame of (0, 0)–(1599, 899) with a top bar 40 high; panels of fixed sizes, so that
// their layouts do not change them.
struct Frame
{
    explicit Frame(ArrangementServices &services) : services(services)
    {
        window.setViewControl(&services.control);
        window.setGeometry(0, 0, 1600, 900);
        window.form()->topBarWidget->setFixedHeight(40);
        window.form()->topBarWidget->resize(1600, 40);
    }

    void makeMapPanels()
    {
        window.utilsWidget()->setFixedSize(100, 300);
        window.toolbarWidget()->setFixedHeight(40);
        window.zoomWidget()->setFixedSize(50, 200);
        window.tabMenu()->setFixedSize(300, 400);
        window.legendeWidget()->setFixedSize(200, 200);
        window.vlLocatorWidget()->setFixedSize(200, 150);
    }
    QAbstractButton *choice(int id) { return window.widgetSelection()->selectionGroup->button(id); }

    ArrangementServices &services;
    VLMainWidget window{QStringLiteral("VLSkinManager"), nullptr, nullptr};
};

TEST(PanelArrangement, ToolbarFollowsTheChooserWithoutAll)
{
    // (chosen(0), show, minimised before) -> minimised after; the toolbar never hides.
    const struct
    {
        bool chosen;
        bool show;
        bool minimised;
        bool expected;
    } cases[] = {{true, true, true, false},   {true, true, false, false},  {true, false, true, false},
                 {true, false, false, true},  {false, true, true, true},   {false, false, true, true},
                 {false, true, false, true},  {false, false, false, true}};
    for (const auto &c : cases) {
        ArrangementServices services;
        Frame frame(services);
        Toolbar *bar = frame.window.toolbarWidget();
        bar->hide();
        bar->minWidget(c.minimised);
        frame.choice(0)->setChecked(c.chosen);
        frame.window.showWidgets(c.show, false);
        EXPECT_TRUE(bar->isVisible()) << c.chosen << c.show << c.minimised;
        EXPECT_EQ(bar->isMinimized(), c.expected) << c.chosen << c.show << c.minimised;
    }
}

TEST(PanelArrangement, WithAllTheToolbarOnlyShowsOrHides)
{
    for (bool minimised : {false, true}) {
        for (bool show : {false, true}) {
            ArrangementServices services;
            Frame frame(services);
            Toolbar *bar = frame.window.toolbarWidget();
            bar->minWidget(minimised);
            bar->setVisible(!show);
            frame.choice(0)->setChecked(!show);
            frame.window.showWidgets(show, true);
            EXPECT_EQ(bar->isVisible(), show);
            EXPECT_EQ(bar->isMinimized(), minimised);
        }
    }
}

TEST(PanelArrangement, MapPanelsAreVisibleExactlyWhenShownAndChosen)
{
    for (bool show : {false, true}) {
        for (int unchosen = -1; unchosen <= 4; ++unchosen) {
            ArrangementServices services;
            Frame frame(services);
            frame.makeMapPanels();
            for (int id = 0; id <= 4; ++id)
                frame.choice(id)->setChecked(id != unchosen);
            frame.window.showWidgets(show, true);
            const struct
            {
                QWidget *panel;
                int id;
            } panels[] = {{frame.window.utilsWidget(), 1},
                          {frame.window.zoomWidget(), 2},
                          {frame.window.tabMenu(), 3},
                          {frame.window.vlLocatorWidget(), 4}};
            for (const auto &p : panels)
                EXPECT_EQ(p.panel->isVisible(), show && p.id != unchosen)
                    << p.panel->objectName().toStdString() << " show " << show << " unchosen " << unchosen;
        }
    }
}

TEST(PanelArrangement, LargeLegendGoesWithTheLayerPanelAndItsShownFlag)
{
    const struct
    {
        bool show;
        bool layersChosen;
        bool shownFlag;
        bool visibleBefore;
        bool expected;
    } cases[] = {
        {true, true, true, false, true},    // beside the layer panel while the user has it open
        {true, true, false, false, false},  // never opened: left hidden
        {true, true, false, true, true},    // otherwise left as it is
        {true, false, true, true, false},   // hidden with the layer panel
        {false, true, true, true, false},
    };
    for (const auto &c : cases) {
        ArrangementServices services;
        Frame frame(services);
        frame.makeMapPanels();
        VLLegendeWidget *legend = frame.window.legendeWidget();
        legend->setShown(c.shownFlag);
        legend->setVisible(c.visibleBefore);
        frame.choice(3)->setChecked(c.layersChosen);
        frame.window.showWidgets(c.show, true);
        EXPECT_EQ(legend->isVisible(), c.expected) << c.show << c.layersChosen << c.shownFlag << c.visibleBefore;
    }
}

TEST(PanelArrangement, DefaultPlacesFollowTheWindowTheTopBarAndTheScale)
{
    // The layer panel stands 15 s below the toolbar plus the height of the drawing palette,
    // which the tools panel holds hidden from its start.
    struct Place
    {
        const char *panel;
        QPoint at;
        bool belowPalette = false;
    };
    const struct
    {
        double scale;
        QList<Place> places;
    } cases[] = {
        {1.0,
         {{"werkzeugewidget", {5, 45}},
          {"toolbar", {110, 45}},
          {"zoomwidget", {5, 350}},
          {"ebenenwidget", {110, 95}, true},
          {"legendewidget", {110 + 300 + 5, 95}, true},
          {"navigatorwidget", {1395, 45}}}},
        {1.5,
         {{"werkzeugewidget", {7, 47}},
          {"toolbar", {115, 47}},
          {"zoomwidget", {7, 355}},
          {"ebenenwidget", {115, 102}, true},
          {"legendewidget", {115 + 300 + 7, 102}, true},
          {"navigatorwidget", {1392, 47}}}},
    };
    for (const auto &c : cases) {
        ArrangementServices services(c.scale);
        Frame frame(services);
        frame.makeMapPanels();
        const int palette = frame.window.utilsWidget()->heightPalette();
        ASSERT_GT(palette, 0);
        frame.window.repositionKartenWidget(false);
        for (const Place &place : c.places) {
            const auto *panel = frame.window.findChild<QWidget *>(QLatin1String(place.panel));
            ASSERT_NE(panel, nullptr) << place.panel;
            const QPoint at = place.at + QPoint(0, place.belowPalette ? palette : 0);
            EXPECT_EQ(panel->pos(), at) << place.panel << " at scale " << c.scale;
        }
    }
}

// On a low window (a screen 768 pixels high) the zoom panel under the tools panel would run
// off the bottom: it shortens to end 5 s above the window's bottom; one that cannot shorten
// that far moves up instead, but not above the top bar.
TEST(PanelArrangement, PanelsEndAboveTheBottomOfALowWindow)
{
    const struct
    {
        int windowHeight;
        int zoomMinimum;
        QRect zoom;
    } cases[] = {
        {900, 100, QRect(5, 350, 50, 288)}, // room enough: the full height
        {600, 100, QRect(5, 350, 50, 245)}, // shortened to end at 594
        {600, 288, QRect(5, 307, 50, 288)}, // cannot shorten: moved up
        {300, 288, QRect(5, 40, 50, 288)},  // not even that: below the top bar all the same
    };
    for (const auto &c : cases) {
        ArrangementServices services;
        Frame frame(services);
        frame.makeMapPanels();
        frame.window.setGeometry(0, 0, 1600, c.windowHeight);
        ZoomWidget *zoom = frame.window.zoomWidget();
        zoom->setMinimumSize(50, c.zoomMinimum);
        zoom->setMaximumSize(50, QWIDGETSIZE_MAX);
        zoom->resize(50, 288);
        frame.window.repositionKartenWidget(true);
        EXPECT_EQ(zoom->geometry(), c.zoom) << c.windowHeight << " " << c.zoomMinimum;
        // A panel that fits keeps its place.
        if (c.windowHeight >= 600) {
            EXPECT_EQ(frame.window.utilsWidget()->pos(), QPoint(5, 45)) << c.windowHeight;
        }
    }
}

// A layer panel shown with new rows shrinks to them on the next pass of the event loop. The
// first entry of the map page shows it and arranges the panels at once; whether that pass
// comes before or after the arrangement (a dialog's event loop in between) must not change
// where the panel ends: below the toolbar at its fitted height, inside the window.
TEST(PanelArrangement, LayerPanelIsPlacedAtItsFittedSizeWhicheverComesFirst)
{
    const auto arrange = [](bool fitFirst, int windowHeight) {
        ArrangementServices services;
        Frame frame(services);
        frame.makeMapPanels();
        frame.window.setGeometry(0, 0, 1024, windowHeight);
        VLTabMenu *layers = frame.window.tabMenu();
        // As built: as high as its form, the width fixed by the tab.
        layers->setMinimumHeight(0);
        layers->setMaximumHeight(QWIDGETSIZE_MAX);
        layers->resize(layers->width(), 567);
        std::vector<std::unique_ptr<EbenenInfo>> rows;
        QList<EbenenInfo *> list;
        for (int i = 0; i < 6; ++i) {
            rows.push_back(std::make_unique<EbenenInfo>());
            rows.back()->name = QStringLiteral("Ebene %1").arg(i);
            rows.back()->mapChecked = true;
            list.append(rows.back().get());
        }
        layers->setEbenenContent(&list);
        layers->show();
        if (fitFirst)
            QCoreApplication::processEvents();
        frame.window.repositionKartenWidget(true);
        QCoreApplication::processEvents();
        const int fitted = layers->ebenenPage()->contentHeight();
        return std::make_pair(layers->geometry(), fitted);
    };
    for (int windowHeight : {730, 600}) {
        const auto [late, fittedLate] = arrange(false, windowHeight);
        const auto [early, fittedEarly] = arrange(true, windowHeight);
        ASSERT_EQ(fittedLate, fittedEarly);
        EXPECT_EQ(late, early) << "window " << windowHeight;
        EXPECT_LT(early.height(), 567) << "shrunk to its rows";
        EXPECT_LE(early.bottom(), windowHeight - 6) << "ends 5 above the window's bottom";
        EXPECT_EQ(early.x(), 110);
    }
}

TEST(PanelArrangement, TheDrawingPaletteOpensAboveTheLayerPanel)
{
    // The palette is first shown after the arrangement, beside a tools panel as narrow as
    // the toolbar is high, as on screen: it must find its place free.
    ArrangementServices services;
    Frame frame(services);
    frame.makeMapPanels();
    UtilsWidget *tools = frame.window.utilsWidget();
    tools->setFixedSize(40, 300);
    UtilsWidget::palettePlaced = false;
    frame.window.repositionKartenWidget(true);
    const int reserved = tools->heightPalette();
    frame.window.tabMenu()->show();
    tools->show();
    tools->buttonClick(3158);
    ASSERT_TRUE(tools->palette->isVisible());
    const QRect palette = tools->palette->geometry();
    const QRect layers = frame.window.tabMenu()->geometry();
    EXPECT_FALSE(palette.intersects(layers)) << "palette " << palette.top() << "-" << palette.bottom()
                                             << ", layer panel from " << layers.top();
    EXPECT_EQ(palette.height(), reserved);
}

TEST(PanelArrangement, WithoutToolsPanelItsSizeCountsAsMinusOne)
{
    ArrangementServices services;
    Frame frame(services);
    frame.window.toolbarWidget()->setFixedHeight(40);
    frame.window.zoomWidget()->setFixedSize(50, 200);
    frame.window.repositionKartenWidget(false);
    EXPECT_EQ(frame.window.toolbarWidget()->pos(), QPoint(9, 45));
    EXPECT_EQ(frame.window.zoomWidget()->pos(), QPoint(5, 49));
    EXPECT_EQ(frame.window.findChild<UtilsWidget *>(), nullptr);
}

TEST(PanelArrangement, MovedPanelsKeepTheirPlaceUnlessForced)
{
    ArrangementServices services;
    Frame frame(services);
    frame.makeMapPanels();
    ZoomWidget *zoom = frame.window.zoomWidget();
    zoom->move(700, 600);
    zoom->moved = true;
    frame.window.repositionKartenWidget(false);
    EXPECT_EQ(zoom->pos(), QPoint(700, 600));
    EXPECT_TRUE(zoom->moved);
    frame.window.repositionKartenWidget(true);
    EXPECT_EQ(zoom->pos(), QPoint(5, 350));
    EXPECT_FALSE(zoom->moved);
}

TEST(PanelArrangement, HideAllUnchecksTheChoiceFirstAndShowAllChecksItFirst)
{
    ArrangementServices services;
    Frame frame(services);
    frame.makeMapPanels();
    frame.window.showWidgets(true, true);
    Toolbar *bar = frame.window.toolbarWidget();
    ASSERT_FALSE(bar->isMinimized());
    QAbstractButton *all = frame.choice(6);

    all->click();
    EXPECT_TRUE(all->isChecked());
    for (int id = 0; id <= 4; ++id)
        EXPECT_FALSE(frame.choice(id)->isChecked()) << id;
    EXPECT_EQ(all->text(), "Alle einblenden");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isMinimized());
    EXPECT_FALSE(frame.window.utilsWidget()->isVisible());
    EXPECT_FALSE(frame.window.tabMenu()->isVisible());

    all->click();
    EXPECT_FALSE(all->isChecked());
    for (int id = 0; id <= 4; ++id)
        EXPECT_TRUE(frame.choice(id)->isChecked()) << id;
    EXPECT_EQ(all->text(), "Alle ausblenden");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->isMinimized());
    EXPECT_TRUE(frame.window.utilsWidget()->isVisible());
    EXPECT_TRUE(frame.window.vlLocatorWidget()->isVisible());
}

TEST(PanelArrangement, SingleChoicesSwitchTheirPanel)
{
    ArrangementServices services;
    Frame frame(services);
    frame.makeMapPanels();
    frame.window.showWidgets(true, true);
    Toolbar *bar = frame.window.toolbarWidget();

    // The toolbar folds instead of hiding.
    frame.choice(0)->click();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isMinimized());
    frame.choice(0)->click();
    EXPECT_FALSE(bar->isMinimized());

    const struct
    {
        int id;
        QWidget *panel;
    } panels[] = {{1, frame.window.utilsWidget()},
                  {2, frame.window.zoomWidget()},
                  {3, frame.window.tabMenu()},
                  {4, frame.window.vlLocatorWidget()}};
    for (const auto &p : panels) {
        frame.choice(p.id)->click();
        EXPECT_FALSE(p.panel->isVisible()) << p.id;
    }
    // Every panel box off: the all-button now offers to show them again.
    frame.choice(0)->click();
    frame.choice(4)->click();
    frame.choice(4)->click();
    EXPECT_TRUE(frame.choice(6)->isChecked());
    EXPECT_EQ(frame.choice(6)->text(), "Alle einblenden");
    for (const auto &p : panels) {
        frame.choice(p.id)->click();
        EXPECT_TRUE(p.panel->isVisible()) << p.id;
    }
}

TEST(PanelArrangement, LayerChoiceTakesTheLargeLegendAlong)
{
    ArrangementServices services;
    Frame frame(services);
    frame.makeMapPanels();
    frame.window.showWidgets(true, true);
    VLLegendeWidget *legend = frame.window.legendeWidget();
    legend->setShown(true);
    legend->show();
    frame.choice(3)->click();
    EXPECT_FALSE(legend->isVisible());
    frame.choice(3)->click();
    EXPECT_TRUE(legend->isVisible());
    legend->setShown(false);
    legend->hide();
    frame.choice(3)->click();
    frame.choice(3)->click();
    EXPECT_FALSE(legend->isVisible());
}

TEST(PanelArrangement, ResetArrangesEveryPanelAndOtherIdsDoNothing)
{
    ArrangementServices services;
    Frame frame(services);
    frame.makeMapPanels();
    ZoomWidget *zoom = frame.window.zoomWidget();
    zoom->move(700, 600);
    zoom->moved = true;
    frame.window.showWidgets(true, true);
    const bool visibleBefore = zoom->isVisible();
    for (int id : {5, 8, -1}) {
        frame.window.slotWidgetSelection(id);
        EXPECT_EQ(zoom->pos(), QPoint(700, 600)) << id;
        EXPECT_EQ(zoom->isVisible(), visibleBefore) << id;
    }
    frame.choice(7)->click();
    EXPECT_EQ(zoom->pos(), QPoint(5, 350));
    EXPECT_FALSE(zoom->moved);
}

} // namespace
