// The map toolbar, top bar and help button acting on a main window with real map views:
// favourite, split and single view with the notes, the measuring window and the map's place
// in the view, orientations, the 3D relief, the panel chooser's place, the view layout of a
// loaded scene, the top-bar buttons and the help file.
#include "BasisApplication.h"
#include "BildItem2.h"
#include "BoxAnswerer.h"
#include "Button.h"
#include "ColourTileContainer.h"
#include "DesktopFileOpener.h"
#include "LegendWriter.h"
#include "LegendeManager2.h"
#include "LocatorView.h"
#include "LocatorWidget.h"
#include "MainGraphicsView.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "Messwerkzeug.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PanelTestServices.h"
#include "PaintItemManager.h"
#include "ProduktFileStructure.h"
#include "PsdLayerInfoQt.h"
#include "SplitViewPage.h"
#include "TestCatalogue.h"
#include "Toolbar.h"
#include "UrlCatcher.h"
#include "UtilsItem.h"
#include "VLHomeWidget.h"
#include "VLLocatorWidget2.h"
#include "VLMapManager.h"
#include "VLResultWidget.h"
#include "VLScene.h"
#include "VLSkinManager.h"
#include "ui_VLMainWidget.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ViewInfo.h"
#include "SnapShot.h"
#include "UtilsWidget.h"
#include "WidgetSelection.h"
#include "ZoomWidget.h"

#include "WaitFor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using Tile::CPictureContainer;

namespace {

const QString kMap = QStringLiteral("570310_105_02_00");
const QString kOther = QStringLiteral("570310_106_01_00");

// The files the desktop is asked to open; web pages and pages of a custom scheme.
const QStringList kFileLinks{QStringLiteral("file")};
const QStringList kWebLinks{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("velmora")};

// The measuring windows shown over a view.
int shownMeasuringWindows(VLViewObject *view)
{
    int shown = 0;
    for (const MesswerkzeugItem2 *item : view->messwerkzeug()->items())
        shown += item->isVisible() ? 1 : 0;
    return shown;
}

// The view painted its map at the size its viewport has, and a change of that size has been
// followed through: what getMapRect tells is then what the user sees.
bool settled(VLViewObject *view)
{
    ViewScene2 *scene = view->scene();
    const QSize viewport = view->view()->viewport()->size();
    return int(scene->viewInfo()->viewWidth) == viewport.width() && int(scene->viewInfo()->viewHeight) == viewport.height()
        && !scene->timer(ViewScene2::SceneRectTimer)->isActive();
}

// The sides of the view left empty while the map runs out of the view on the other side of
// the same axis: a band the map could fill. A map smaller than its view leaves bands on
// both sides, which are not counted.
std::string emptyBands(VLViewObject *view)
{
    const QRectF map(view->scene()->getMapRect());
    const QSizeF size(view->view()->viewport()->size());
    const double slack = 1.5;
    QStringList bands;
    if (map.top() > slack && map.bottom() > size.height() + slack)
        bands << QStringLiteral("top");
    if (map.bottom() < size.height() - slack && map.top() < -slack)
        bands << QStringLiteral("bottom");
    if (map.left() > slack && map.right() > size.width() + slack)
        bands << QStringLiteral("left");
    if (map.right() < size.width() - slack && map.left() < -slack)
        bands << QStringLiteral("right");
    return bands.join(QLatin1Char(' ')).toStdString();
}

// The whole map in the view, centred, as large as the view allows.
bool fitted(VLViewObject *view)
{
    const QRectF map(view->scene()->getMapRect());
    const QRectF area(QPointF(0, 0), QSizeF(view->view()->viewport()->size()));
    const double slack = 1.5;
    const QPointF offCentre = map.center() - area.center();
    return qAbs(offCentre.x()) <= slack && qAbs(offCentre.y()) <= slack
        && (qAbs(map.width() - area.width()) <= slack || qAbs(map.height() - area.height()) <= slack)
        && map.width() <= area.width() + slack && map.height() <= area.height() + slack;
}

class ToolbarActions : public testing::Test
{
protected:
    void SetUp() override
    {
        addMap(kMap);
        addMap(kOther);
        window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        window->resize(1000, 700);
        window->mapView();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        control = std::make_unique<VLViewControl>();
        // The product hands the catalogue to the window and the view control.
        window->setMapManager(&maps);
        control->setMapManager(&maps);
        window->connectViewControl(control.get());
        control->initialize();
        showMap(control->viewObject1(), kMap);
    }
    void TearDown() override
    {
        control.reset();
        window.reset();
    }

    void addMap(const QString &id)
    {
        MapInfoExt *entry = catalogue.add(id);
        entry->scaleKm = 10;
        entry->scalePx = 400;
        entry->massstab = 250000;
        entry->width = 1200;
        entry->height = 800;
        ASSERT_TRUE(ColourTileContainer::Write(entry->idxFile.toStdString(), 1200, 800, CPictureContainer::TypeTga32,
                                               4, true, [](int, int, int) { return QColor(120, 160, 90); }));
    }
    void showMap(VLViewObject *view, const QString &mapId)
    {
        control->changeMapView(view, mapId, true);
        ASSERT_TRUE(waitFor([view] { return !view->scene()->isNewView() && view->scene()->isInitialize(); }));
    }
    QStackedWidget *pages() const { return window->form()->stackedWidget; }
    int pageIndex() const { return pages()->currentIndex(); }
    Button *toolButton(const QString &name) const { return window->toolbarWidget()->button(name); }
    // A note on the view's scene whose widget sits in `parent` at `place`.
    NotizWidget *addNote(VLViewObject *view, QWidget *parent, QPoint place)
    {
        auto *widget = new NotizWidget(parent);
        widget->move(place);
        widget->show();
        auto *item = new NotizItem5;
        item->setNotizWidget(widget);
        view->scene()->addItem(item);
        return widget;
    }

    PanelTestServices services;
    TestCatalogue catalogue;
    VLMapManager maps;
    std::unique_ptr<VLSkinManager> window;
    std::unique_ptr<VLViewControl> control;
};

TEST_F(ToolbarActions, FavouriteIsAddedAndRemovedOnlyOnYes)
{
    const QString add = QStringLiteral("Aktuelle Karte zu Ihren Favoriten hinzufügen");
    const QString remove = QStringLiteral("Aktuelle Karte aus Ihren Favoriten entfernen");
    Button *bookmark = toolButton(QStringLiteral("TB_Bookmark"));
    ASSERT_NE(bookmark, nullptr);
    bookmark->setChecked(true);
    window->slotToolbarClicked(2);
    EXPECT_TRUE(maps.isFavorit(kMap));
    EXPECT_EQ(bookmark->toolTip(), remove);

    const struct {
        QMessageBox::StandardButton answer;
        bool favourite;
        QString toolTip;
    } cases[] = { { QMessageBox::No, true, remove }, { QMessageBox::Yes, false, add } };
    for (const auto &c : cases) {
        bookmark->setChecked(false);
        BoxAnswerer answers({ c.answer });
        window->slotToolbarClicked(2);
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_EQ(answers.titles.first(), QStringLiteral("Achtung"));
        EXPECT_EQ(answers.texts.first(), QStringLiteral("Möchten Sie diese Karte aus Ihren Favoriten entfernen?"));
        EXPECT_EQ(maps.isFavorit(kMap), c.favourite);
        EXPECT_EQ(bookmark->isChecked(), c.favourite);
        EXPECT_EQ(bookmark->toolTip(), c.toolTip);
    }
}

TEST_F(ToolbarActions, SplitAndSingleViewKeepTheNotesOverTheirMap)
{
    VLViewObject *first = control->viewObject1();
    NotizWidget *note = addNote(first, first->view(), QPoint(40, 30));
    window->ubersichtenWidget()->hide();
    SnapShot *snapShot = window->utilsWidget()->snapShot();
    snapShot->setSnapShotFrame();
    ASSERT_TRUE(snapShot->frameShown());
    window->slotToolbarClicked(3);
    EXPECT_FALSE(snapShot->frameShown());
    EXPECT_EQ(window->vlLocatorWidget()->orientation(), 1);
    EXPECT_EQ(pageIndex(), 1);
    EXPECT_FALSE(window->isNormalView());
    VLViewObject *second = control->viewObject2();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(control->mapId(false), kMap);
    // The new view is the chosen one, for the map the browser opens; the note stays over
    // the view of the map it was written on.
    EXPECT_EQ(control->activeView(), second);
    EXPECT_EQ(first->view(), window->view1());
    EXPECT_EQ(note->parentWidget(), first->view());
    EXPECT_EQ(note->pos(), QPoint(40, 30));
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(window->ubersichtenWidget()->isVisible());
    EXPECT_EQ(window->splitterPage()->orientation(), Qt::Horizontal);
    showMap(second, kOther);
    EXPECT_EQ(note->parentWidget(), first->view());

    // Split again while split: nothing.
    note->move(50, 60);
    window->slotToolbarClicked(3);
    EXPECT_EQ(note->parentWidget(), first->view());

    // Back to one view with view 2 chosen: view 1 stays with its note; view 2's note goes
    // with its map.
    NotizWidget *secondNote = addNote(second, second->view(), QPoint(70, 20));
    window->zoomWidget()->button(0)->setEnabled(false);
    window->slotToolbarClicked(4);
    EXPECT_EQ(pageIndex(), 0);
    EXPECT_TRUE(window->isNormalView());
    ASSERT_EQ(window->mapView()->scene(), first->scene());
    EXPECT_EQ(note->parentWidget(), window->mapView());
    EXPECT_EQ(note->pos(), QPoint(50, 60));
    EXPECT_TRUE(note->isVisible());
    EXPECT_NE(secondNote->parentWidget(), window->mapView());
    EXPECT_FALSE(secondNote->isVisible());
    EXPECT_TRUE(window->zoomWidget()->button(0)->isEnabled());
    EXPECT_EQ(window->vlLocatorWidget()->orientation(), -1);
}

TEST_F(ToolbarActions, SplitAfterViewTwoStayedKeepsItsMapAndNotes)
{
    // Split, view 2 takes another map and a note, view 1 is chosen and taken away: view 2
    // stays on the single-map page.
    window->ubersichtenWidget()->hide();
    window->slotToolbarClicked(3);
    VLViewObject *first = control->viewObject1();
    VLViewObject *second = control->viewObject2();
    ASSERT_NE(second, nullptr);
    showMap(second, kOther);
    control->activateView(0);
    window->slotToolbarClicked(4);
    ASSERT_EQ(window->mapView()->scene(), second->scene());
    NotizWidget *note = addNote(second, window->mapView(), QPoint(30, 40));

    // Split again: the map on screen stays in its view with its note, and the new view
    // shows it too; view 1's old map is not brought back.
    window->ubersichtenWidget()->hide();
    window->slotToolbarClicked(3);
    ASSERT_TRUE(waitFor([first] { return !first->scene()->isNewView() && first->scene()->isInitialize(); }));
    EXPECT_EQ(second->mapRecord()->mapId(), kOther);
    EXPECT_EQ(first->mapRecord()->mapId(), kOther);
    EXPECT_EQ(control->activeView(), first);
    EXPECT_EQ(note->parentWidget(), second->view());
    EXPECT_EQ(note->pos(), QPoint(30, 40));
    EXPECT_TRUE(note->isVisible());
}

TEST_F(ToolbarActions, SingleViewShowsTheNavigatorAndNotesOfTheMapThatStays)
{
    window->ubersichtenWidget()->hide();
    window->slotToolbarClicked(3);
    VLViewObject *first = control->viewObject1();
    VLViewObject *second = control->viewObject2();
    ASSERT_NE(second, nullptr);
    showMap(second, kOther);
    VLLocatorWidget2 *navigator = window->vlLocatorWidget();
    NotizWidget *kept = addNote(second, second->view(), QPoint(30, 40));
    NotizWidget *gone = addNote(first, first->view(), QPoint(60, 20));
    // Back to one view with view 1 chosen: it is taken away and view 2's map stays, so the
    // navigator and the notes are those of view 2's map, not of the one that went.
    control->activateView(0);
    window->slotToolbarClicked(4);
    ASSERT_EQ(window->mapView()->scene(), second->scene());
    EXPECT_EQ(navigator->normalNavigator()->view()->scene(), second->locatorWidget()->navigatorScene());
    EXPECT_EQ(kept->parentWidget(), window->mapView());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_NE(gone->parentWidget(), window->mapView());
    EXPECT_FALSE(gone->isVisible());
    // With view 2 chosen, view 1 stays, as before the split.
    window->slotToolbarClicked(3);
    control->activateView(1);
    window->slotToolbarClicked(4);
    EXPECT_EQ(navigator->normalNavigator()->view()->scene(), first->locatorWidget()->navigatorScene());
}

TEST_F(ToolbarActions, LegendPictureOpensOverTheChosenView)
{
    PsdLayerInfoQt entry;
    entry.name = QStringLiteral("staedte");
    entry.text = QStringLiteral("Die zehn größten Städte");
    entry.picture = QPixmap(40, 30);
    entry.picture.fill(Qt::red);
    const auto shown = [](VLViewObject *view) {
        for (BildItem2 *popup : view->paintManager()->bildItems()) {
            if (popup->isVisible())
                return true;
        }
        return false;
    };
    window->ubersichtenWidget()->hide();
    window->slotToolbarClicked(3);
    VLViewObject *first = control->viewObject1();
    VLViewObject *second = control->viewObject2();
    ASSERT_NE(second, nullptr);
    showMap(second, kOther);
    // In the split view, over the view chosen; back on one view, over the view that stayed
    // (the second one, when the first was chosen and taken away).
    const struct {
        const char *name;
        std::function<void()> arrange;
        VLViewObject *over;
        VLViewObject *notOver;
    } cases[] = {
        { "split, view 2 chosen", [this] { control->activateView(1); }, second, first },
        { "split, view 1 chosen", [this] { control->activateView(0); }, first, second },
        { "one view, view 2 stayed", [this] { window->slotToolbarClicked(4); }, second, first },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        first->paintManager()->resetBildItems();
        second->paintManager()->resetBildItems();
        c.arrange();
        window->slotShowLargeLegendeItem(&entry);
        EXPECT_TRUE(shown(c.over));
        EXPECT_FALSE(shown(c.notOver));
    }
    // A new legend in that view takes its picture away.
    second->legendeManager()->reset();
    EXPECT_FALSE(shown(second));
}

TEST_F(ToolbarActions, ActionsTakeTheMapOnScreenAfterViewTwoStayed)
{
    // Split, view 2 takes another map, view 1 is chosen and taken away: view 2's map is
    // the one on screen, and the toolbar's actions are about it.
    window->ubersichtenWidget()->hide();
    window->slotToolbarClicked(3);
    VLViewObject *second = control->viewObject2();
    ASSERT_NE(second, nullptr);
    showMap(second, kOther);
    control->activateView(0);
    window->slotToolbarClicked(4);
    ASSERT_EQ(window->mapView()->scene(), second->scene());

    Button *bookmark = toolButton(QStringLiteral("TB_Bookmark"));
    ASSERT_NE(bookmark, nullptr);
    bookmark->setChecked(true);
    window->slotToolbarClicked(2);
    EXPECT_TRUE(maps.isFavorit(kOther));
    EXPECT_FALSE(maps.isFavorit(kMap));

    // The legend's enlarge button enlarges the legend of the map on screen.
    second->legendeManager()->setScaleChanged(false);
    control->viewObject1()->legendeManager()->setScaleChanged(false);
    window->slotLegendeResize();
    EXPECT_TRUE(second->legendeManager()->isScaleChanged());
    EXPECT_FALSE(control->viewObject1()->legendeManager()->isScaleChanged());
    window->slotLegendeResize();

    // The relief and the exercises open their map in the chosen view first: the map on
    // screen stays.
    for (int id : { 10, 18 }) {
        SCOPED_TRACE(id);
        BoxAnswerer answers({ QMessageBox::Ok });
        window->slotToolbarClicked(id);
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(control->activeView(), second);
        EXPECT_EQ(second->mapRecord()->mapId(), kOther);
        EXPECT_EQ(window->mapView()->scene(), second->scene());
    }
}

TEST_F(ToolbarActions, MeasuringWindowLiesOverTheViewOfItsMap)
{
    LegendWriter writer(kMap);
    for (const QString &line : { kMap + QStringLiteral("_020-000-000_L\tAlle\tLand"), QStringLiteral("Lineal_M\t1 km") }) {
        writer.addLine(line);
        QImage swatch(40, 8, QImage::Format_RGB32);
        swatch.fill(Qt::black);
        writer.addPicture(line.section(QLatin1Char('\t'), 0, 0), swatch);
    }
    ASSERT_TRUE(writer.writeFile(catalogue.mapInfoExt(kMap)->legendePath));
    VLViewObject *first = control->viewObject1();
    showMap(first, kMap);
    ASSERT_EQ(shownMeasuringWindows(first), 1);

    // Split and back to one view, with either view chosen (and taken away): the ruler
    // stays over the map on screen, and leaves and comes back with the map page.
    const struct {
        const char *name;
        int chosen;
        int staying;
    } cases[] = { { "view 1 chosen, view 2 stays", 0, 1 }, { "view 2 chosen, view 1 stays", 1, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window->ubersichtenWidget()->hide();
        window->slotToolbarClicked(3);
        VLViewObject *second = control->viewObject2();
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(waitFor([second] { return !second->scene()->isNewView() && second->scene()->isInitialize(); }));
        // The map page comes back as the browser the split opened closes: both views show
        // the same map, each with its ruler.
        window->showKartenWidgets(true);
        EXPECT_EQ(shownMeasuringWindows(first), 1);
        EXPECT_EQ(shownMeasuringWindows(second), 1);

        control->activateView(c.chosen);
        window->slotToolbarClicked(4);
        VLViewObject *staying = c.staying == 0 ? first : second;
        ASSERT_EQ(window->mapView()->scene(), staying->scene());
        EXPECT_EQ(shownMeasuringWindows(staying), 1);
        window->showKartenWidgets(false);
        EXPECT_EQ(shownMeasuringWindows(staying), 0);
        window->showKartenWidgets(true);
        EXPECT_EQ(shownMeasuringWindows(staying), 1);
    }
}

TEST_F(ToolbarActions, SplitFitsTheKeptMapAndOneViewKeepsZoomAndCentre)
{
    VLViewObject *first = control->viewObject1();
    window->ubersichtenWidget()->hide();
    // The scene as large as its view, as the view's resizes leave it in the program.
    VLViewControl::setSceneRect(first->scene(), window->mapView()->size());
    // Zoomed in on the map's upper left and panned there, as a user leaves it.
    first->scene()->moveToPosition(300, 200, float(first->getZoomLevel() * 2.5));
    first->scene()->update();
    ASSERT_TRUE(waitFor([first] { return settled(first); }));
    ASSERT_FALSE(fitted(first));

    // The split: the view that keeps its map shows the whole map in its half, centred, as
    // the new view beside it does.
    window->slotToolbarClicked(3);
    VLViewObject *second = control->viewObject2();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(waitFor([&] { return settled(first) && settled(second) && !second->scene()->isNewView(); }));
    EXPECT_LT(first->view()->viewport()->width(), window->mapView()->viewport()->width());
    for (VLViewObject *view : { first, second }) {
        SCOPED_TRACE(view->objectName().toStdString());
        const QRect map = view->scene()->getMapRect();
        EXPECT_TRUE(fitted(view)) << "map at " << map.x() << "," << map.y() << " size " << map.width() << "x"
                                  << map.height();
        EXPECT_EQ(emptyBands(view), "");
    }

    // Back to one view, with either view chosen: the view that stays keeps its zoom and the
    // place at its centre in the larger view, and leaves no empty band where the map goes on.
    const struct {
        const char *name;
        int chosen;
        VLViewObject *staying;
    } cases[] = { { "view 1 chosen, view 2 stays", 0, second }, { "view 2 chosen, view 1 stays", 1, first } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (window->isNormalView()) {
            window->ubersichtenWidget()->hide();
            window->slotToolbarClicked(3);
        }
        VLViewObject *staying = c.staying;
        ASSERT_TRUE(waitFor([staying] { return settled(staying); }));
        const QPointF centre = QRectF(staying->view()->viewport()->rect()).center();
        staying->scene()->moveToPosition(500, 350, float(staying->getZoomLevel() * 3));
        staying->scene()->update();
        ASSERT_TRUE(waitFor([staying] { return settled(staying); }));
        const double zoom = staying->getZoomLevel();
        const QPointF place = staying->scene()->pixelPos(centre);

        control->activateView(c.chosen);
        window->slotToolbarClicked(4);
        ASSERT_EQ(window->mapView()->scene(), staying->scene());
        ASSERT_TRUE(waitFor([staying] { return settled(staying); }));
        EXPECT_DOUBLE_EQ(staying->getZoomLevel(), zoom);
        const QPointF now = staying->scene()->pixelPos(QRectF(staying->view()->viewport()->rect()).center());
        EXPECT_NEAR(now.x(), place.x(), 1.0);
        EXPECT_NEAR(now.y(), place.y(), 1.0);
        EXPECT_EQ(emptyBands(staying), "");
    }
}

TEST_F(ToolbarActions, OrientationsTurnTheSplitPage)
{
    window->slotToolbarClicked(3);
    const struct {
        int id;
        Qt::Orientation orientation;
    } cases[] = { { 9, Qt::Vertical }, { 8, Qt::Horizontal } };
    for (const auto &c : cases) {
        window->slotToolbarClicked(c.id);
        EXPECT_EQ(window->splitterPage()->orientation(), c.orientation) << c.id;
        EXPECT_EQ(window->vlLocatorWidget()->orientation(), c.orientation == Qt::Horizontal ? 1 : 2);
    }
}

TEST_F(ToolbarActions, ReliefOpensAfterTheClick)
{
    // The catalogue knows the map but the product has no relief for it: the relief view
    // of the view control says so, which shows that it was asked for this map.
    auto *entry = new MapInfoExt;
    entry->id = kMap;
    maps.tables().mapInfos.insert(kMap, entry);
    BoxAnswerer answers({ QMessageBox::Ok });
    window->slotToolbarClicked(10);
    // Posted: nothing before the event loop runs.
    EXPECT_TRUE(answers.texts.isEmpty());
    EXPECT_FALSE(control->interactiveChange);
    ASSERT_TRUE(waitFor([&] { return !answers.texts.isEmpty(); }));
    EXPECT_EQ(answers.texts.first(), QStringLiteral("Das ausgewählte 3D Blockbild steht leider nicht zur Verfügung."));
    EXPECT_EQ(control->mapId(), kMap);
}

TEST_F(ToolbarActions, ChooserLiesBelowTheToolbarAtTheLayoutButton)
{
    Toolbar *toolbar = window->toolbarWidget();
    toolbar->show();
    toolbar->move(300, 100);
    WidgetSelection *chooser = window->widgetSelection();
    chooser->hide();
    window->slotToolbarClicked(16);
    EXPECT_TRUE(chooser->isVisible());
    const QRect bar(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size());
    const int layoutWidth = toolbar->cell(QStringLiteral("TB_WindowLayout"))->width();
    const QPoint place = chooser->isWindow() ? chooser->pos() : chooser->parentWidget()->mapToGlobal(chooser->pos());
    EXPECT_EQ(place, QPoint(bar.right() + 1 - layoutWidth - 1, bar.bottom() + 6));
}

TEST_F(ToolbarActions, SceneLayoutIsApplied)
{
    showMap(control->viewObject1(), kMap);
    const struct {
        int code;
        int page;
        Qt::Orientation orientation;
        bool initialized;
    } cases[] = {
        { 14, 1, Qt::Horizontal, true },
        { 15, 1, Qt::Vertical, true },
        { 16, 0, Qt::Horizontal, true },
        { 17, 0, Qt::Horizontal, false },
    };
    BasisApplication::setLoadFileOnStartup(QStringLiteral("start.vls"));
    for (const auto &c : cases) {
        VLViewControl::RestoredLayout layout;
        layout.layoutCode = c.code;
        layout.activeViewId = 0;
        layout.sizes = { 300, 500 };
        control->setRestoredLayout(layout);
        layout.activeViewId = c.page;
        control->setRestoredLayout(layout);
        QSignalSpy initialized(window.get(), &VLSkinManager::signalInitialized);
        window->slotToolbarClicked(5731);
        EXPECT_EQ(initialized.count(), c.initialized ? 1 : 0) << c.code;
        EXPECT_EQ(pageIndex(), c.page) << c.code;
        if (c.initialized) {
            EXPECT_EQ(window->vlLocatorWidget()->orientation(), c.code == 16 ? -1 : c.code - 13);
        }
        if (c.code == 14 || c.code == 15) {
            EXPECT_EQ(control->activeIndex(), 1) << c.code;
            EXPECT_EQ(window->splitterPage()->orientation(), c.orientation);
            EXPECT_EQ(control->viewObject2()->mapRecord() ? control->viewObject2()->mapRecord()->mapId() : QString(),
                      control->mapId(false));
        }
    }
    BasisApplication::removeLoadFileOnStartup();
    // Without a pending start-up file the layout is applied without the signal.
    VLViewControl::RestoredLayout single;
    control->setRestoredLayout(single);
    QSignalSpy initialized(window.get(), &VLSkinManager::signalInitialized);
    window->slotToolbarClicked(5731);
    EXPECT_EQ(initialized.count(), 0);
    EXPECT_EQ(pageIndex(), 0);
}

TEST_F(ToolbarActions, MapButtonDoesNothingOnThePlaceholderMap)
{
    control->setMapId(QStringLiteral("default"));
    window->showKartenWidgets(false);
    window->slotTopBarButtonClicked(2);
    EXPECT_FALSE(window->toolbarWidget()->isVisible());
    control->setMapId(kMap);
    window->slotTopBarButtonClicked(2);
    EXPECT_TRUE(window->toolbarWidget()->isVisible());
}

TEST_F(ToolbarActions, TopBarTogglesHomeAndBrowser)
{
    VLUbersichtenWidget2 *browser = window->ubersichtenWidget();
    VLResultWidget *results = window->vlResultWidget();
    results->show();
    window->slotTopBarButtonClicked(1);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(results->isVisible());
    window->slotTopBarButtonClicked(1);
    EXPECT_FALSE(browser->isVisible());

    VLHomeWidget *home = window->homeWidget();
    window->slotTopBarButtonClicked(0);
    EXPECT_TRUE(home->isVisible());
    window->slotTopBarButtonClicked(0);
    EXPECT_FALSE(home->isVisible());
}

TEST_F(ToolbarActions, LargePanelsFromTheTopBarCoverTheMapPanelsUntilTheLastCloses)
{
    control->setMapId(kMap);
    window->slotTopBarButtonClicked(2);
    ASSERT_TRUE(window->toolbarWidget()->isVisible());
    QAbstractButton *homeButton = window->topBarButtonGroup()->button(0);
    QAbstractButton *browserButton = window->topBarButtonGroup()->button(1);
    VLResultWidget *results = window->vlResultWidget();
    results->show();

    browserButton->click();
    EXPECT_TRUE(window->ubersichtenWidget()->isVisible());
    EXPECT_FALSE(results->isVisible());
    EXPECT_FALSE(window->toolbarWidget()->isVisible());
    homeButton->click();
    EXPECT_TRUE(window->homeWidget()->isVisible());
    // The home panel is still open: the map panels stay covered.
    browserButton->click();
    EXPECT_FALSE(window->ubersichtenWidget()->isVisible());
    EXPECT_FALSE(window->toolbarWidget()->isVisible());
    homeButton->click();
    EXPECT_FALSE(window->homeWidget()->isVisible());
    EXPECT_TRUE(window->toolbarWidget()->isVisible());
}

TEST_F(ToolbarActions, HistoryWithTheBrowserOpenSwitchesAndCloses)
{
    VLUbersichtenWidget2 *browser = window->ubersichtenWidget();
    window->slotTopBarButtonClicked(1);
    ASSERT_TRUE(browser->isVisible());
    window->slotToolbarClicked(0);
    EXPECT_TRUE(browser->buttonGroup()->button(6)->isChecked());
    EXPECT_FALSE(browser->isVisible());
}

TEST_F(ToolbarActions, HelpOpensTheProductsHelpFile)
{
    QTemporaryDir material;
    ASSERT_TRUE(material.isValid());
    // A "#" in the folder name must survive the way into the URL.
    const QString folder = material.filePath(QStringLiteral("a#b"));
    ProduktFileStructure files;
    files.setMaterialPath(folder);
    services.product = &files;
    const QString help = files.path(QStringLiteral("Ressourcen")) + QStringLiteral("/vl_Hilfe.pdf");
    UrlCatcher catcher(kFileLinks);
    {
        // Missing: the program says so itself and asks the desktop nothing.
        BoxAnswerer answers({ QMessageBox::Ok });
        window->slotKartenButtonClicked(3);
        EXPECT_TRUE(catcher.opened.isEmpty());
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_TRUE(answers.texts.first().contains(QStringLiteral("Die Hilfedatei wurde nicht gefunden")));
        EXPECT_TRUE(answers.texts.first().contains(QStringLiteral("a#b")));
    }
    ASSERT_TRUE(QDir().mkpath(files.path(QStringLiteral("Ressourcen"))));
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    BoxAnswerer answers({});
    window->slotKartenButtonClicked(3);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl::fromLocalFile(help));
    EXPECT_EQ(catcher.opened.first().toLocalFile(), help);
    EXPECT_TRUE(answers.texts.isEmpty());
    services.product = nullptr;
}

// The program's own opener in the desktop's place: what the desktop's opener answers by
// its exit status decides whether the user hears that no viewer took the help file.
TEST_F(ToolbarActions, HelpFileTheDesktopCannotOpenGivesTheReaderLink)
{
    QTemporaryDir material;
    ASSERT_TRUE(material.isValid());
    ProduktFileStructure files;
    files.setMaterialPath(material.filePath(QStringLiteral("a#b")));
    services.product = &files;
    ASSERT_TRUE(QDir().mkpath(files.path(QStringLiteral("Ressourcen"))));
    const QString help = files.path(QStringLiteral("Ressourcen")) + QStringLiteral("/vl_Hilfe.pdf");
    QFile pdf(help);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();

    // A stand-in opener that notes the argument it got and ends with the given status; a
    // desktop opener with no program for PDF files ends with 3 ("no method available").
    const auto opener = [&material](int exitCode) {
        const QString path = material.filePath(QStringLiteral("opener%1.sh").arg(exitCode));
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.arg\"\nexit %1\n").arg(exitCode).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return path;
    };
    const struct {
        QString program;
        bool message;
    } cases[] = {
        { opener(0), false },
        { opener(3), true },
        { opener(2), true },
        { material.filePath(QStringLiteral("no-such-opener")), true },
    };
    DesktopFileOpener *desktop = DesktopFileOpener::instance();
    DesktopFileOpener::install();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        desktop->setOpenerProgram(c.program);
        QSignalSpy failed(desktop, &DesktopFileOpener::notOpened);
        BoxAnswerer answers({ QMessageBox::Ok });
        window->slotKartenButtonClicked(3);
        if (c.message) {
            ASSERT_TRUE(waitFor([&] { return answers.texts.size() == 1; }));
            EXPECT_EQ(answers.titles.first(), QStringLiteral("Information"));
            EXPECT_TRUE(answers.texts.first().contains(QStringLiteral("Fehlendes Programm zur Anzeige der Hilfe")));
            EXPECT_TRUE(answers.texts.first().contains(QStringLiteral("<a href=")));
        } else {
            // Done once the opener has ended and its answer was handled.
            ASSERT_TRUE(waitFor([&] { return desktop->findChildren<QProcess *>().isEmpty(); }));
            QCoreApplication::processEvents();
            EXPECT_TRUE(answers.texts.isEmpty());
            EXPECT_TRUE(failed.isEmpty());
        }
        if (QFile::exists(c.program)) {
            // The plain path, "#" and all, not an escaped URL.
            QFile argument(c.program + QStringLiteral(".arg"));
            ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(argument.readAll()), help);
        }
    }
    desktop->setOpenerProgram(QString());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    services.product = nullptr;
}

TEST_F(ToolbarActions, WebPageOpensOnlyWebLinks)
{
    const struct {
        QString link;
        bool opened;
    } cases[] = {
        { QStringLiteral("https://www.example.org/karte/105"), true },
        { QStringLiteral("file:///etc/passwd"), false },
        { QStringLiteral("velmora://start"), false },
        { QString(), false },
    };
    UrlCatcher files(kFileLinks);
    for (const auto &c : cases) {
        catalogue.mapInfoExt(kMap)->link = c.link;
        UrlCatcher web(kWebLinks);
        window->slotToolbarClicked(12);
        EXPECT_EQ(web.opened.size(), c.opened ? 1 : 0) << c.link.toStdString();
        if (c.opened && !web.opened.isEmpty()) {
            EXPECT_EQ(web.opened.first(), QUrl(c.link));
        }
    }
    EXPECT_TRUE(files.opened.isEmpty());
}

TEST_F(ToolbarActions, GlobeButtonHandsTheCurrentMapOn)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // No globe program beside this atlas: the build's own would be started instead of the
    // file being handed to the desktop.
    window->setProgramFolder(runtime.filePath(QStringLiteral("atlas")));
    UrlCatcher catcher(kFileLinks);
    window->slotToolbarClicked(11);
    qputenv("XDG_RUNTIME_DIR", saved);
    ASSERT_EQ(catcher.opened.size(), 1);
    const QString path = catcher.opened.first().toLocalFile();
    EXPECT_TRUE(path.startsWith(runtime.path() + QLatin1Char('/'))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/hrz.hrzfile")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 44);
    // The numbers of "570310_105_02_00" and no variants follow the header.
    QByteArray values;
    for (int value : { 570310, 1, 105, 2, 0, 0 })
        for (int i = 0; i < 4; ++i)
            values.append(char((value >> (8 * i)) & 0xff));
    EXPECT_EQ(bytes.mid(20), values);
}

} // namespace

