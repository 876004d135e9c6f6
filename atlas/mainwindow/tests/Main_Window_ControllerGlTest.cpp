// The main window controller over real map views: what a later start-up pass (after a
// reload of the catalogue) and the reset at a product start do with the views, the layer
// and legend panels following the map of the view they are given, the graphics entries of
// the legend shown as pictures on view 1, and the end of a located place's outline.
#include "BildItem2.h"
#include "BildLabelItem.h"
#include "BoxAnswerer.h"
#include "Button.h"
#include "EbenenInfo.h"
#include "EbenenPage.h"
#include "Ebenenansicht.h"
#include "KartenbrowserState.h"
#include "LegendWriter.h"
#include "LegendePage.h"
#include "Legendeansicht.h"
#include "MainGraphicsView.h"
#include "MapExt.h"
#include "MapWindowFixture.h"
#include "Messwerkzeug.h"
#include "PaintItemManager.h"
#include "PanelTestServices.h"
#include "PathText.h"
#include "PathTextItem.h"
#include "PsdLayerInfoQt.h"
#include "RegisterNodeInfoExt.h"
#include "SearchMapBridge.h"
#include "Toolbar.h"
#include "TopTextItem.h"
#include "UtilsWidget.h"
#include "VLLocatorWidget2.h"
#include "VLResultWidget.h"
#include "VLSkinManager.h"
#include "VLTabMenu.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"
#include "ui_VLMainWidget.h"

#include <QButtonGroup>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kMapA = QStringLiteral("570310_001_01_01");
const QString kMapB = QStringLiteral("570310_002_01_01");
const QString kDefault = QStringLiteral("default");

// A layer description with one content chapter per name, besides "Alle".
QString layers(const QString &mapId, const QStringList &names)
{
    QString all;
    QString chapters;
    for (int i = 0; i < names.size(); ++i) {
        const QString layer = QStringLiteral("<layer id=\"%1\" title=\"%2_E%1_K_ly%1x_a_b\"/>").arg(10 + i).arg(mapId);
        all += layer;
        chapters += QStringLiteral("<chapter title=\"%1\">%2</chapter>").arg(names.at(i), layer);
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers><chapter title=\"Alle\">") + all
        + QStringLiteral("</chapter>") + chapters + QStringLiteral("</layers>\n");
}

using WindowServices = PanelTestServices;

class ControllerViews : public testing::Test
{
protected:
    void SetUp() override
    {
        services.options.lastScene = false;
        services.options.checkUpdate = false;
        addMap(kMapA, {QStringLiteral("Flüsse"), QStringLiteral("Städte")});
        addLegend(kMapA);
        addMap(kMapB, {QStringLiteral("Relief"), QStringLiteral("Klima"), QStringLiteral("Vegetation")});
        if (HasFatalFailure())
            return;
        openMainWindow(window, services);
        if (HasFatalFailure())
            return;
        control = std::make_unique<VLViewControl>();
        window->connectViewControl(control.get());
        control->initialize();
        // The first pass, as at program start.
        window->slotInitialize();
        ASSERT_TRUE(window->isInitialised());
        showMap(*control, control->viewObject1(), kMapA);
    }
    void TearDown() override
    {
        control.reset();
        window.reset();
    }

    void addMap(const QString &id, const QStringList &layerNames)
    {
        MapInfoExt *entry = addColourMap(catalogue, id, 1024, 512, 4, flat(QColor(120, 160, 90)));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(TestCatalogue::writeText(entry->layerPath, layers(id, layerNames)));
    }
    // A legend entry of the layer "Flüsse" and one graphic, or the lines given.
    void addLegend(const QString &id, QStringList lines = {})
    {
        LegendWriter writer(id);
        if (lines.isEmpty())
            lines = QStringList{id + QStringLiteral("_020-000-000_L\tFlüsse\tFluss"),
                                id + QStringLiteral("_G1_G\tProfil\t12.5,40")};
        for (const QString &line : qAsConst(lines)) {
            writer.addLine(line);
            QImage swatch(40, 20, QImage::Format_RGB32);
            swatch.fill(Qt::darkGreen);
            ASSERT_TRUE(writer.addPicture(line.section(QLatin1Char('\t'), 0, 0), swatch));
        }
        MapInfoExt *entry = catalogue.mapInfoExt(id);
        ASSERT_TRUE(writer.writeFile(entry->legendePath));
    }
    // Both views on the split page as the toolbar leaves them, view 2 showing map B.
    void split()
    {
        control->setOrientation(1);
        window->setNormalView(false);
        window->toolbarWidget()->mirror(14);
        window->vlLocatorWidget()->setOrientation(1);
        showMap(*control, control->viewObject2(), kMapB);
    }
    // Back on one view through the toolbar after view 1 was chosen: view 1 is taken away,
    // view 2 stays on the single page and is the chosen view.
    void backToViewTwo()
    {
        control->activateView(0);
        window->toolbarWidget()->mirror(4);
        window->slotToolbarClicked(4);
        ASSERT_EQ(control->activeView(), control->viewObject2());
        ASSERT_EQ(window->mapView()->scene(), control->viewObject2()->scene());
    }
    // View 2 chosen: on the split page, or back on one view after view 1 was taken away.
    void chooseViewTwo(bool backOnOneView)
    {
        split();
        if (backOnOneView)
            backToViewTwo();
        else
            control->activateView(1);
    }
    // The rows the layer panel shows: name, and "+" when its map part is on.
    QStringList layerRows() const
    {
        QStringList rows;
        for (Ebenenansicht *row : window->tabMenu()->ebenenPage()->rows()) {
            if (const EbenenInfo *info = row->index != -1 ? row->info() : nullptr)
                rows << info->name + (info->mapChecked ? QStringLiteral("+") : QString());
        }
        return rows;
    }
    // The rows a legend page shows.
    int shownRows(LegendePage *page) const
    {
        int shown = 0;
        for (const Legendeansicht *row : page->rows())
            shown += row->isHidden() ? 0 : 1;
        return shown;
    }
    bool buttonEnabled(const char *name) const
    {
        return window->toolbarWidget()->button(QString::fromLatin1(name))->isEnabled();
    }

    WindowServices services;
    TestCatalogue catalogue;
    std::unique_ptr<VLSkinManager> window;
    std::unique_ptr<VLViewControl> control;
};

} // namespace

TEST_F(ControllerViews, LaterPassWithoutSavedStateShowsTheDefaultMapOnTheSingleView)
{
    const struct
    {
        const char *name;
        bool split;
        bool secondActive;
        bool backOnOneView;
    } cases[] = {
        {"single view", false, false, false},
        {"split, view 1 active", true, false, false},
        {"split, view 2 active", true, true, false},
        {"back on one view, view 2 on screen", true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.split)
            split();
        if (c.secondActive)
            control->activateView(1);
        if (c.backOnOneView)
            backToViewTwo();
        // A drawing on the active view and the browser open: a map change of the user's
        // would ask to save the scene and close the browser.
        control->activeView()->paintManager()->addPaintItem(new QGraphicsRectItem(0, 0, 10, 10));
        window->ubersichtenWidget()->show();
        control->interactiveChange = true;

        BoxAnswerer answers({});
        window->slotInitialize();
        // The single page shows the default map: in view 1, which leaving the split page
        // chooses, or in view 2 when it was alone on screen already.
        VLViewObject *shown = c.backOnOneView ? control->viewObject2() : control->viewObject1();
        EXPECT_EQ(answers.texts, QStringList());
        EXPECT_TRUE(window->ubersichtenWidget()->isVisible());
        EXPECT_EQ(shown->mapRecord()->mapId(), kDefault);
        EXPECT_TRUE(window->isNormalView());
        EXPECT_EQ(window->form()->stackedWidget->currentIndex(), 0);
        EXPECT_EQ(control->layoutCode(), 16);
        EXPECT_EQ(control->activeView(), shown);
        EXPECT_EQ(shown->view(), window->mapView());
        if (c.split) {
            EXPECT_EQ(window->vlLocatorWidget()->orientation(), -1);
            EXPECT_TRUE(buttonEnabled("TB_AddMap"));
            EXPECT_FALSE(buttonEnabled("TB_RemoveMap"));
        }
        TearDown();
    }
}

TEST_F(ControllerViews, ResetLeavesTheSplitPageWithViewOneActive)
{
    split();
    control->activateView(1);
    window->reset();
    VLViewObject *first = control->viewObject1();
    EXPECT_TRUE(window->isNormalView());
    EXPECT_EQ(control->layoutCode(), 16);
    EXPECT_EQ(control->activeView(), first);
    EXPECT_EQ(first->view(), window->mapView());
    EXPECT_EQ(first->mapRecord()->mapId(), kMapA);
    EXPECT_EQ(window->vlLocatorWidget()->orientation(), -1);
    EXPECT_FALSE(buttonEnabled("TB_RemoveMap"));
}

TEST_F(ControllerViews, LaterPassWithSavedStateGivesTheViewsTheirMapsBack)
{
    split();
    // The product adds the maps of the views to the record it keeps across the reload.
    KartenbrowserState &state = window->saveLastState();
    state.mapIdView1 = kMapB;
    state.mapIdView2 = kMapA;
    control->interactiveChange = true;

    window->slotInitialize();
    EXPECT_EQ(control->viewObject1()->mapRecord()->mapId(), kMapB);
    EXPECT_EQ(control->viewObject2()->mapRecord()->mapId(), kMapA);
    // No default map and no way back to the single view on this path.
    EXPECT_TRUE(control->interactiveChange);
    EXPECT_FALSE(window->isNormalView());
    EXPECT_EQ(control->layoutCode(), 14);
    // The record waits for the second start-up step.
    EXPECT_FALSE(window->lastState().cleared);
}

TEST_F(ControllerViews, LayerPanelFollowsTheMapOfTheActiveViewAndKeepsItsHeight)
{
    const QStringList rowsA{QStringLiteral("Flüsse+"), QStringLiteral("Städte+")};
    const QStringList rowsB{QStringLiteral("Relief+"), QStringLiteral("Klima+"), QStringLiteral("Vegetation+")};
    EXPECT_EQ(layerRows(), rowsA);
    split();
    EXPECT_EQ(window->mapInfoView(), control->viewObject2());
    EXPECT_EQ(layerRows(), rowsB);

    // View 1's own layer choice comes back with it.
    control->viewObject1()->mapRecord()->setEbenenListe({QStringLiteral("Städte")});
    QWidget *panel = window->tabMenu();
    panel->resize(panel->width(), 300);
    control->activateView(0);
    EXPECT_EQ(window->mapInfoView(), control->viewObject1());
    EXPECT_EQ(layerRows(), (QStringList{QStringLiteral("Flüsse"), QStringLiteral("Städte+")}));
    EXPECT_EQ(panel->height(), 300);

    control->activateView(1);
    EXPECT_EQ(layerRows(), rowsB);
    EXPECT_EQ(panel->height(), 300);
}

TEST_F(ControllerViews, LayerRowsSwitchTheLayersOfTheActiveViewsMap)
{
    split();
    const QStringList viewOneLayers = control->viewObject1()->mapRecord()->ebenenListe();
    auto clickMapPart = [this](const QString &name) {
        for (Ebenenansicht *row : window->tabMenu()->ebenenPage()->rows()) {
            if (row->index != -1 && row->info()->name == name)
                row->button(0)->click();
        }
    };
    clickMapPart(QStringLiteral("Klima"));
    EXPECT_EQ(control->viewObject2()->mapRecord()->ebenenListe(),
              (QStringList{QStringLiteral("Relief"), QStringLiteral("Vegetation")}));
    EXPECT_EQ(control->viewObject1()->mapRecord()->ebenenListe(), viewOneLayers);

    control->activateView(0);
    clickMapPart(QStringLiteral("Flüsse"));
    EXPECT_EQ(control->viewObject1()->mapRecord()->ebenenListe(), QStringList{QStringLiteral("Städte")});
}

TEST_F(ControllerViews, LegendGoesToThePanelsWithTheActiveView)
{
    split();
    VLTabMenu *panel = window->tabMenu();
    const struct
    {
        int activate;
        bool legend; // map A has one, map B none
    } steps[] = {{1, false}, {0, true}, {1, false}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.activate);
        control->activateView(step.activate);
        EXPECT_EQ(panel->tab(1)->isEnabled(), step.legend);
        EXPECT_EQ(panel->tab(2)->isEnabled(), step.legend);
        EXPECT_EQ(panel->externButton()->isEnabled(), step.legend);
        EXPECT_EQ(shownRows(window->page(0)), step.legend ? 1 : 0);
        EXPECT_EQ(shownRows(window->page(1)), step.legend ? 1 : 0);
    }
}

TEST_F(ControllerViews, GraphicsEntriesOpenAsPicturesOnTheChosenView)
{
    split();
    control->activateView(1);
    PaintItemManager *one = control->viewObject1()->paintManager();
    PaintItemManager *two = control->viewObject2()->paintManager();
    one->resetBildItems();
    two->resetBildItems();

    PsdLayerInfoQt entry;
    entry.name = QStringLiteral("grafik_7");
    entry.text = QStringLiteral("Klimadiagramm");
    entry.picture = QPixmap(12, 8);
    // Legend entries (page 0) open nothing; a null entry neither.
    emit window->page(0)->signalClicked(&entry);
    emit window->page(1)->signalClicked(nullptr);
    EXPECT_TRUE(two->bildItems().isEmpty());

    emit window->page(1)->signalClicked(&entry);
    ASSERT_EQ(two->bildItems().size(), 1);
    BildItem2 *popup = two->bildItems().first();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->id, entry.name);
    EXPECT_EQ(popup->caption(), entry.text);
    EXPECT_EQ(popup->pictureItem()->scene(), control->viewObject2()->scene());
    // Framed by 10 white pixels on every side.
    EXPECT_EQ(popup->shownPicture().size(), QSize(32, 28));
    // Over the chosen view, whose legend the pages show, not over the other map.
    EXPECT_TRUE(one->bildItems().isEmpty());
}

TEST_F(ControllerViews, MeasuringSymbolsAppearOverTheViewOfTheirMap)
{
    // Map B's legend has two measuring symbols; view 2 shows it, the symbols go to view 2,
    // drawn at its map's scale. View 1's map A has none.
    addLegend(kMapB, {kMapB + QStringLiteral("_010-000-000_L\tRelief\tHöhen"), QStringLiteral("Lineal_M\tRelief\t1 km"),
                      QStringLiteral("Zirkel_M\tKlima\t10 km")});
    split();
    Messwerkzeug *tool = control->viewObject2()->messwerkzeug();
    ASSERT_EQ(tool->items().size(), 2);
    for (const MesswerkzeugItem2 *item : tool->items())
        EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(control->viewObject1()->messwerkzeug()->items().isEmpty());
}

TEST_F(ControllerViews, APickedSignatureIsStampedOnTheMapOfTheViewThePanelsFollow)
{
    split();
    PsdLayerInfoQt signature;
    signature.name = QStringLiteral("Werk");
    signature.picture = QPixmap(40, 20);
    signature.picture.fill(Qt::darkRed);
    // The stamp goes to the drawing layer of the view the panels follow, in stamp mode.
    for (int active : {1, 0}) {
        SCOPED_TRACE(active);
        control->activateView(active);
        PaintItemManager *drawing = control->activeView()->paintManager();
        PaintItemManager *other = control->inactiveView()->paintManager();
        const int otherMode = other->paintMode();
        window->wirtschaftManager()->slotShowLargeLegendeItem(&signature);
        EXPECT_EQ(drawing->paintMode(), 16);
        EXPECT_FALSE(drawing->customObject().isNull());
        EXPECT_EQ(other->paintMode(), otherMode);
        drawing->setPaintMode(0);
    }
}

TEST_F(ControllerViews, ALayerChangeTurnsTheGreyMapOff)
{
    MoveZoomScene *scene = control->viewObject1()->scene();
    auto toggle = [this](const QString &name) {
        for (Ebenenansicht *row : window->tabMenu()->ebenenPage()->rows()) {
            if (row->index != -1 && row->info()->name == name)
                row->button(0)->click();
        }
    };
    // A layer switched off, then on again, which shows every layer ("Alle"): both times
    // the grey map, switched on before, goes off.
    for (const char *step : {"one layer off", "every layer on"}) {
        SCOPED_TRACE(step);
        window->utilsWidget()->buttonClick(UtilsWidget::GraueKarte);
        ASSERT_TRUE(scene->isColoredOverlay());
        toggle(QStringLiteral("Flüsse"));
        EXPECT_FALSE(scene->isColoredOverlay());
    }
}

TEST_F(ControllerViews, APressIntoTheMapOrAnotherMapEndsThePlaceOutline)
{
    VLViewObject *view = control->viewObject1();
    RegisterNodeInfoExt place;
    place.polygonText = QStringLiteral("100,100 200,100 200,150");
    for (const char *ending : {"press", "map change"}) {
        SCOPED_TRACE(ending);
        view->showLocation(place, false);
        PathText *highlight = view->placeHighlight();
        ASSERT_TRUE(highlight);
        PathTextItem *outline = highlight->outlineItem();
        ASSERT_TRUE(outline && outline->isVisible());
        ASSERT_TRUE(outline->marchTimer() && outline->marchTimer()->isActive());
        if (QByteArray(ending) == "press") {
            for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
                QGraphicsSceneMouseEvent event(type);
                event.setScenePos(view->scene()->sceneRect().center());
                event.setButton(Qt::LeftButton);
                event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
                QCoreApplication::sendEvent(view->scene(), &event);
            }
        } else {
            showMap(*control, view, kMapB);
        }
        EXPECT_FALSE(outline->isVisible());
        outline->slotMarchingAnt();
        EXPECT_FALSE(outline->marchTimer()->isActive()) << "the dashes stop at the next tick";
    }
}

TEST_F(ControllerViews, AMapOpenedFromTheSearchWindowComesWithItsPanels)
{
    // What a search leaves on the screen: the search window, no map panels.
    VLResultWidget *results = window->vlResultWidget();
    window->showKartenWidgets(false);
    results->show();
    ASSERT_TRUE(results->isVisible());
    ASSERT_FALSE(window->tabMenu()->isVisible());

    // A double click on a hit.
    emit results->signalChangeMapView(kMapB);
    ASSERT_TRUE(waitFor([this] {
        const MapExt *map = control->viewObject1()->mapRecord();
        return map && map->mapId() == kMapB;
    }));
    EXPECT_FALSE(results->isVisible());
    for (QWidget *panel : std::initializer_list<QWidget *>{window->tabMenu(), window->toolbarWidget(),
                                                           window->utilsWidget(), window->vlLocatorWidget()})
        EXPECT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
}

TEST_F(ControllerViews, TheMapTitleComesOutFromUnderTheToolbar)
{
    // On a narrow screen the toolbar's place beside the tools panel reaches over the left of
    // the centred title.
    catalogue.mapInfoExt(kMapB)->titel = QStringLiteral("Europa - Staaten");
    VLViewObject *view = control->viewObject1();
    ASSERT_NO_FATAL_FAILURE(showMap(*control, view, kMapB));
    TopTextItem *title = view->topTitel();
    ASSERT_TRUE(title->isVisible());
    QGraphicsView *graphics = view->view();
    const auto titleBox = [&] {
        // The painted box reaches 10 units sideways and 2 up and down of the text.
        const QRectF box = title->sceneBoundingRect().adjusted(-10, -2, 10, 2);
        const QRect inView = graphics->mapFromScene(box).boundingRect();
        return QRect(graphics->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    };
    const QRect centred = titleBox();
    const QRect port(graphics->viewport()->mapToGlobal(QPoint(0, 0)), graphics->viewport()->size());

    Toolbar *bar = window->toolbarWidget();
    bar->show();
    bar->move(centred.center().x() - bar->frameGeometry().width(), centred.top());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->frameGeometry().right() == centred.center().x() - 1; }, 30000));
    const int freeLeft = bar->frameGeometry().right() + 1;
    ASSERT_GE(port.right() + 1 - freeLeft, centred.width());
    // Centred in the width right of the toolbar.
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleBox().left() >= freeLeft; }, 30000)) << titleBox().left();
    EXPECT_NEAR(titleBox().center().x(), (freeLeft + port.right()) / 2.0, 2.0);
    EXPECT_EQ(titleBox().top(), centred.top());

    // Below the title's line the toolbar leaves it centred.
    bar->move(bar->x(), centred.bottom() + 40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleBox() == centred; }, 30000)) << titleBox().left();
}

namespace {

// Both views on the split page with view 2 chosen, or view 2 alone on screen after a
// return to one view with view 1 chosen.
struct ChosenSecondView
{
    const char *name;
    bool backOnOneView;
};
const ChosenSecondView kSecondViewChosen[] = {
    {"split, view 2 chosen", false},
    {"back on one view, view 2 on screen", true},
};

} // namespace

TEST_F(ControllerViews, LeavingTheMapPageEndsTheDrawingToolOfTheChosenView)
{
    for (const auto &c : kSecondViewChosen) {
        SCOPED_TRACE(c.name);
        SetUp();
        chooseViewTwo(c.backOnOneView);
        VLViewObject *chosen = control->viewObject2();
        window->showKartenWidgets(true);
        chosen->paintManager()->setPaintMode(3);
        ASSERT_EQ(control->viewObject1()->paintManager()->paintMode(), 0);
        ASSERT_FALSE(window->wirtschaftTabMenu()->isVisible());
        QSignalSpy tools(window->utilsWidget()->toolGroup(), &QButtonGroup::idClicked);
        window->showKartenWidgets(false);
        ASSERT_EQ(tools.size(), 1);
        EXPECT_EQ(tools.first().first().toInt(), int(UtilsWidget::PointerTool));
        EXPECT_EQ(chosen->paintManager()->paintMode(), 0);
        TearDown();
    }
}

TEST_F(ControllerViews, AMapWhoseDownloadStartsLeavesTheViewsOnScreen)
{
    for (const auto &c : kSecondViewChosen) {
        SCOPED_TRACE(c.name);
        SetUp();
        chooseViewTwo(c.backOnOneView);
        VLViewObject *first = control->viewObject1();
        VLViewObject *second = control->viewObject2();
        window->mapDownloadStarting(kMapB);
        EXPECT_EQ(second->mapRecord()->mapId(), kDefault);
        // View 1's map goes only while it is on screen.
        window->mapDownloadStarting(kMapA);
        EXPECT_EQ(first->mapRecord()->mapId(), c.backOnOneView ? kMapA : kDefault);
        TearDown();
    }
}

TEST_F(ControllerViews, TheMapButtonBringsThePanelsBackOnlyOverAChosenMap)
{
    // View 2 gets no map and is left alone on screen; view 1 keeps map A off screen.
    control->setOrientation(1);
    window->setNormalView(false);
    window->toolbarWidget()->mirror(14);
    window->vlLocatorWidget()->setOrientation(1);
    backToViewTwo();
    window->showKartenWidgets(false);
    window->slotTopBarButtonClicked(VLMainWidgetBasis::MapButton);
    EXPECT_FALSE(window->tabMenu()->isVisible()) << "no panels over the empty view";

    showMap(*control, control->viewObject2(), kMapB);
    window->showKartenWidgets(false);
    window->slotTopBarButtonClicked(VLMainWidgetBasis::MapButton);
    EXPECT_TRUE(window->tabMenu()->isVisible());
}

TEST_F(ControllerViews, SearchHitsGoToTheChosenView)
{
    RegisterNodeInfoExt place;
    place.polygonText = QStringLiteral("100,100 200,100 200,150");
    for (const auto &c : kSecondViewChosen) {
        SCOPED_TRACE(c.name);
        SetUp();
        chooseViewTwo(c.backOnOneView);
        SearchMapBridge bridge(window.get(), [this] { return control.get(); });
        // The current-map search and the comparison with a hit's map read the chosen map.
        EXPECT_EQ(bridge.shownMapId(), kMapB);
        bridge.showLocation(place, false);
        VLViewObject *second = control->viewObject2();
        ASSERT_TRUE(second->placeHighlight());
        EXPECT_EQ(bridge.placeHighlight(0), second->placeHighlight());
        EXPECT_FALSE(control->viewObject1()->placeHighlight());
        TearDown();
    }
}
