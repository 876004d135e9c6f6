#include "VLSkinManager.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "Button.h"
#include "CfScene.h"
#include "CoachLink.h"
#include "FontUtilsWidget.h"
#include "GlobeStarter.h"
#include "HomeWidget.h"
#include "KartenDLWidget3.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "MainGraphicsView.h"
#include "MapAction.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MessageWidget.h"
#include "NotizWidget.h"
#include "PageDoppelseiten2.h"
#include "PageLookup.h"
#include "PageSzenen2.h"
#include "PaintItemManager.h"
#include "ProduktFileStructure.h"
#include "PsdLayerInfoQt.h"
#include "SearchLineEdit.h"
#include "SnapShot.h"
#include "SplitViewPage.h"
#include "Szene.h"
#include "SzenenContent.h"
#include "Toolbar.h"
#include "TopTextItem.h"
#include "UndoRedoManager.h"
#include "UpdateManager.h"
#include "UtilsItem.h"
#include "UtilsWidget.h"
#include "ViewScene2.h"
#include "ViewsWidgetUi2.h"
#include "VLHomeWidget.h"
#include "VLLegendeWidget.h"
#include "VLLocatorWidget2.h"
#include "VLMapManager.h"
#include "VLOptionen.h"
#include "VLOptionenManager.h"
#include "VLResultWidget.h"
#include "SearchMapBridge.h"
#include "DBSuche2.h"
#include "SignaturenGruppe.h"
#include "VLScene.h"
#include "VLSzeneInputWidget.h"
#include "VLTabMenu.h"
#include "VLTextEditor2.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VLWidget.h"
#include "WebLink.h"
#include "WidgetSelection.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"
#include "ZoomWidget.h"
#include "ui_VLMainWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include <memory>

VLSkinManager::VLSkinManager(QWidget *parent, QObject *owner)
    : VLMainWidget(QStringLiteral("VLSkinManager"), parent, owner)
    , m_searchMapBridge(std::make_unique<SearchMapBridge>(this, [] {
        ApplicationServices *services = ApplicationServices::instance();
        return services ? services->viewControl() : nullptr;
    }))
{
    // The home panel and the map browser follow their top-bar buttons.
    connect(topBarButtonGroup(), QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this, [this](int id, bool on) {
        // The map browser shows through its own road, which brings it back unmaximised.
        if (id == 1 && on) {
            ubersichtenWidget()->zeige();
            return;
        }
        QWidget *window = id == 0 ? static_cast<QWidget *>(homeWidget())
            : id == 1         ? static_cast<QWidget *>(ubersichtenWidget())
                              : nullptr;
        if (window)
            window->setVisible(on);
    });
    // A search result shows its map through the view control.
    connect(vlResultWidget(), &VLResultWidget::signalChangeMapView, this, [](const QString &mapId) {
        ApplicationServices *services = ApplicationServices::instance();
        if (VLViewControl *views = services ? services->viewControl() : nullptr)
            views->slotChangeMapView(mapId);
    });
    // The search window reaches the map views and the layer page through this window, and
    // hands the searches of its own line and its closing back to it.
    VLResultWidget *results = vlResultWidget();
    results->setMapHost(m_searchMapBridge.get());
    results->setTopBarLine(form()->searchLine);
    results->setNormalView(m_normalView);
    connect(results, &VLResultWidget::signalSuchen, this, &VLSkinManager::suchen);
    connect(results, &VLResultWidget::signalClosed, this, &VLSkinManager::closeWidget);
    setWindowTitleIntern();
    connectActions();
}

VLSkinManager::~VLSkinManager() = default;

namespace {

VLViewControl *runningViewControl()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->viewControl() : nullptr;
}

// The atlas whose scene files carry no atlas id: they were all written for it.
const QString kAtlasOfUnmarkedScenes = QStringLiteral("570310");
const QString kLastSceneName = QStringLiteral("letzte Szene");

} // namespace

void VLSkinManager::setWindowTitleIntern()
{
    QString title = m_productTitle.isEmpty() ? QCoreApplication::applicationName() : m_productTitle;
    if (ApplicationServices::clientMode())
        title += QCoreApplication::translate("VLSkinManager", " - Client Modus");
    VLMainWidget::setWindowTitleIntern(title);
}

void VLSkinManager::setEnabled(int id, bool on)
{
    if (QAbstractButton *button = topBarButtonGroup()->button(id))
        button->setEnabled(on);
}

void VLSkinManager::setHeaderBarEnabled(bool on)
{
    form()->btnHome->setEnabled(on);
    form()->btnUbersichten->setEnabled(on);
    form()->searchLine->setEnabled(on);
}

void VLSkinManager::setWidgetVisible(const QString &name, bool visible)
{
    QWidget *child = findChild<QWidget *>(name);
    if (child && child->isVisible())
        child->setVisible(visible);
}

void VLSkinManager::setSzene(Szene *szene)
{
    if (m_szene == szene)
        return;
    if (m_szene)
        disconnect(m_szene, nullptr, this, nullptr);
    m_szene = szene;
    if (szene) {
        connect(szene, &Szene::signalSzeneLaden, this, &VLSkinManager::slotToolbarClicked, Qt::UniqueConnection);
        connect(szene, &Szene::signalSceneFileLoaded, this, &VLSkinManager::szeneLaden, Qt::UniqueConnection);
        szene->setInputWidget(vlSzenenInputWidget());
    }
}

bool VLSkinManager::isLastSceneFor(const QString &path, const QString &atlasId) const
{
    if (!m_szene)
        return false;
    SzenenContent content;
    m_szene->getSzenenContent(path, &content);
    const QString produkt = content.produkt.isEmpty() ? kAtlasOfUnmarkedScenes : content.produkt;
    return produkt == atlasId;
}

void VLSkinManager::setMessFunktion(bool on)
{
    if (auto *tools = findChild<UtilsWidget *>(QStringLiteral("werkzeugewidget")))
        tools->setEnabled(UtilsWidget::MeasureToolId, on);
}

void VLSkinManager::repaintRequest(bool painting)
{
    // The view on show decides whether anything is to change.
    MainGraphicsView *reference = isNormalView() ? mapView() : view1();
    if (!reference || reference->isPainting() == painting)
        return;
    for (MainGraphicsView *view : findChildren<MainGraphicsView *>())
        view->setPainting(painting);
}

void VLSkinManager::reset()
{
    if (!isNormalView())
        leaveSplitPage();
    // Only panels that exist: asking for them would make them.
    if (auto *browser = findChild<VLUbersichtenWidget2 *>())
        if (PageDoppelseiten2 *doublePages = browser->pageDoppelseiten())
            doublePages->reset();
    if (auto *home = findChild<VLHomeWidget *>())
        home->dlwidget()->reset();
}

void VLSkinManager::leaveSplitPage()
{
    // The single page shows the active view, and the view control changes that only on
    // the split page: view 1 becomes active first, so that the single page shows it.
    if (VLViewControl *views = runningViewControl()) {
        views->activateView(0);
        views->setOrientation(-1);
    }
    setNormalView(true);
    toolbarWidget()->mirror(16);
    vlLocatorWidget()->setOrientation(-1);
}

QStackedWidget *VLSkinManager::pages()
{
    // The frame's page stack holds both map pages below the top bar.
    if (!m_pages) {
        m_pages = form()->stackedWidget;
        m_mapView = form()->mapView;
        m_splitterPage = form()->splitviewPage;
        m_pages->setCurrentIndex(m_normalView ? 0 : 1);
    }
    return m_pages;
}

void VLSkinManager::setNormalView(bool normal)
{
    m_normalView = normal;
    vlResultWidget()->setNormalView(normal);
    if (m_pages)
        m_pages->setCurrentIndex(normal ? 0 : 1);
}

MainGraphicsView *VLSkinManager::mapView()
{
    pages();
    return m_mapView;
}

MainGraphicsView *VLSkinManager::view1()
{
    return splitterPage()->graphicsView();
}

MainGraphicsView *VLSkinManager::view2()
{
    return splitterPage()->graphicsView2();
}

SplitViewPage *VLSkinManager::splitterPage()
{
    pages();
    return m_splitterPage;
}

void VLSkinManager::showZoomLevel(float level)
{
    zoomWidget()->slotZoomLevel(level);
}

void VLSkinManager::setFitEnabled(bool enabled)
{
    if (QAbstractButton *fit = zoomWidget()->button(0))
        fit->setEnabled(enabled);
}

void VLSkinManager::choosePointerTool()
{
    utilsWidget()->buttonClick(UtilsWidget::PointerTool);
}

void VLSkinManager::offerSceneSaving()
{
    toolbarWidget()->slotClickedItem(MapAction::SaveScene);
}

VLViewObject *VLSkinManager::mapInfoView() const
{
    return m_mapInfoView;
}

void VLSkinManager::setMapInfo(VLViewObject *view, bool flag)
{
    m_mapInfoView = view;
    if (!view)
        return;
    m_sliderSegment = 0;
    // The panel keeps the height it has: the view control gives an activated view the
    // height it had, and the rows of a new map are fitted when the panel shows next.
    VLTabMenu *panel = tabMenu();
    const int height = panel->height();
    panel->reset();
    // The layer rows switch the layers of this view's map; a picked signature is stamped
    // on its drawing layer.
    panel->setViewObject(view);
    wirtschaftManager()->setFirstView(view);
    legendeWidget()->setViewObject(view);
    zoomWidget()->reset();
    if (MapExt *map = view->mapRecord()) {
        // The rows stay with the map record, which reads them for its layer selection.
        panel->setEbenenContent(map->ebenenContent());
        if (!map->mapId().isEmpty()) {
            LegendeManager2 *legend = view->legendeManager();
            // The legend is written into the window's two pages, which the panels show.
            legend->setPages(page(0), page(1));
            legend->setContent(flag);
            panel->setLegende(legend);
            legendeWidget()->setLegende(legend);
        }
    }
    panel->resize(panel->width(), height);
    zoomWidget()->slotZoomLevel(view->getZoomLevel());
    view->setMassstab();
    setToolbar(view);
    vlResultWidget()->reset();
}

void VLSkinManager::setToolbar(VLViewObject *view)
{
    if (view)
        setToolbarFor(view->mapRecord());
}

void VLSkinManager::setToolbarFor(const MapExt *map)
{
    if (!map)
        return;
    Toolbar *toolbar = toolbarWidget();
    toolbar->setBookmarked(map->mapId());
    VLOptionenManager *options = VLOptionenManager::current();
    // Bavaria, or no state chosen, gets no web portal.
    const bool bavaria = !options || options->isBLBayern();
    const struct
    {
        const char *cell;
        bool on;
    } states[] = {
        {"TB_View3D", map->has3d()},
        {"TB_Aufgaben", map->hasLesson()},
        {"TB_Website", !bavaria && !map->link().isEmpty() && map->hasValidWeblink()},
        {"TB_Coach", !map->linkcoach().isEmpty()},
        {"TB_Ravave", map->isInHRZ()},
    };
    for (const auto &state : states)
        if (UtilsItem *cell = toolbar->cell(QString::fromLatin1(state.cell)))
            cell->setEnabled(state.on);
}

void VLSkinManager::setLegende(VLViewObject *view)
{
    if (!view)
        return;
    tabMenu()->setLegende(view->legendeManager());
    legendeWidget()->setLegende(view->legendeManager());
}

LegendePage *VLSkinManager::page(int index)
{
    LegendePage *legendPage = VLMainWidget::page(index);
    if (legendPage && index == 1)
        connect(legendPage, &LegendePage::signalClicked, this, &VLSkinManager::slotShowLargeLegendeItem,
                Qt::UniqueConnection);
    return legendPage;
}

namespace {

// Whether the legend is shown enlarged; one value for the whole program run.
bool s_legendeEnlarged = false;

VLViewObject *firstView()
{
    VLViewControl *views = runningViewControl();
    return views ? views->viewObject1() : nullptr;
}

} // namespace

bool VLSkinManager::isLegendeEnlarged()
{
    return s_legendeEnlarged;
}

void VLSkinManager::setSizeTabMenu(int mode)
{
    const float s = float(ApplicationServices::currentScale());
    const int width = int(400.0f * s);
    int limit = width;
    LegendePage *legend = VLMainWidget::page(0);
    QAbstractButton *enlarge = legend ? legend->button(0) : nullptr;
    if (mode == 1 && enlarge && enlarge->isChecked())
        limit = int(800.0f * s);
    VLTabMenu *panel = tabMenu();
    panel->setMinimumWidth(limit);
    panel->setMaximumWidth(limit);
    panel->setMaximumHeight(QWIDGETSIZE_MAX);
    panel->resize(width, panel->height());
}

void VLSkinManager::slotLegendeResize()
{
    s_legendeEnlarged = !s_legendeEnlarged;
    VLViewObject *view = firstView();
    LegendeManager2 *legend = view ? view->legendeManager() : nullptr;
    if (legend)
        legend->legendeResize(s_legendeEnlarged);
    setSizeTabMenu(1);
    if (!legend)
        return;
    if (legendeWidget()->isVisible())
        legendeWidget()->reloadView(legend);
    else
        tabMenu()->reloadView(legend);
}

void VLSkinManager::slotShowLargeLegendeItem(const PsdLayerInfoQt *entry)
{
    VLViewObject *view = firstView();
    if (!entry || !view || !view->paintManager())
        return;
    view->paintManager()->showBildItem(entry->name, entry->picture, entry->text);
}

void VLSkinManager::connectViewControl(VLViewControl *views)
{
    if (!views)
        return;
    views->setMapWindow(this);
    connect(views, &VLViewControl::signalMapChosen, this, &VLSkinManager::slotMapChosen, Qt::UniqueConnection);
    connect(views, &VLViewControl::signalMapShown, this, &VLSkinManager::slotMapShown, Qt::UniqueConnection);
    connect(views, &VLViewControl::signalDownloadMaps, this, &VLSkinManager::slotDownloadMaps, Qt::UniqueConnection);
    connect(views, &VLViewControl::signalViewObjectCreated, this, &VLSkinManager::connectViewObject,
            Qt::UniqueConnection);
    // View objects the control made before it met the window.
    for (VLViewObject *view : { views->viewObject1(), views->viewObject2() }) {
        if (view)
            connectViewObject(view);
    }
}

void VLSkinManager::connectViewObject(VLViewObject *view)
{
    if (!view)
        return;
    VLMainWidget::connectViewObject(view);
    connect(view, &VLViewObject::signalScaleKnown, this, &VLSkinManager::setMessFunktion, Qt::UniqueConnection);
    connect(view, &VLViewObject::signalTimesliderValueChanged, this, &VLSkinManager::slotIndexValueChanged,
            Qt::UniqueConnection);
    // The tools panel follows the undo history and the configuration requests of the
    // view's drawing layer.
    if (PaintItemManager *paint = view->paintManager()) {
        UtilsWidget *tools = utilsWidget();
        UndoRedoManager *undo = paint->undoRedoManager();
        connect(undo, &UndoRedoManager::signalCanRedoChanged, tools, &UtilsWidget::slotCanRedoChanged,
                Qt::UniqueConnection);
        connect(undo, &UndoRedoManager::signalCanUndoChanged, tools, &UtilsWidget::slotCanUndoChanged,
                Qt::UniqueConnection);
        connect(undo, &UndoRedoManager::signalCleanChanged, tools, &UtilsWidget::slotCleanChanged,
                Qt::UniqueConnection);
        connect(paint, &PaintItemBasis::signalRequestConfig, tools, &UtilsWidget::slotRequestConfig,
                Qt::UniqueConnection);
        connect(paint, &PaintItemBasis::signalEditNote, this, &VLSkinManager::editNotizText, Qt::UniqueConnection);
        connect(paint, &PaintItemBasis::signalHideNoteEditor, this, &VLSkinManager::hideNotizEditor,
                Qt::UniqueConnection);
    }
}

void VLSkinManager::slotViewMapChanged(VLViewObject *view)
{
    setMapInfo(view, false);
    VLMainWidget::slotViewMapChanged(view);
}

void VLSkinManager::slotMapChosen()
{
    // Closing through the browser's own road tells the window, which then brings the map
    // panels back; unchecking its top-bar button first would hide it silently.
    VLUbersichtenWidget2 *browser = ubersichtenWidget();
    if (browser->isVisible()) {
        browser->slotClose();
        return;
    }
    if (QAbstractButton *button = topBarButtonGroup()->button(VLMainWidgetBasis::BrowserButton))
        button->setChecked(false);
}

void VLSkinManager::slotMapShown()
{
    // Through the window's own road, which tells this window, so that the map panels the
    // search took away come back with the map; a bare close would leave the map without them.
    VLResultWidget *results = vlResultWidget();
    if (results->isVisible())
        results->schliessen();
}

void VLSkinManager::mapDownloadStarting(const QString &mapId)
{
    VLViewControl *views = runningViewControl();
    if (!views || mapId.isEmpty())
        return;
    // The second view is on screen only on the split page.
    QList<VLViewObject *> shown{views->viewObject1()};
    if (!isNormalView())
        shown << views->viewObject2();
    for (VLViewObject *view : shown) {
        if (view && view->mapRecord() && view->mapRecord()->mapId() == mapId)
            views->showDefaultMap(view);
    }
}

void VLSkinManager::slotDownloadMaps(const QStringList &mapIds)
{
    VLHomeWidget *home = homeWidget();
    KartenDLWidget3 *downloads = home->dlwidget();
    downloads->setCheckMapId(mapIds);
    if (QAbstractButton *page = home->pageGroup()->button(HomeWidget::DownloadsPage))
        page->click();
    if (home->isVisible()) {
        home->raise();
    } else if (QAbstractButton *button = topBarButtonGroup()->button(VLMainWidgetBasis::HomeButton)) {
        // A home button left checked while its panel was hidden another way would close
        // the panel on the click: it starts unchecked, so the click opens it.
        if (button->isChecked())
            button->setChecked(false);
        button->click();
    }
    downloads->slotCheckForUpdate();
}

void VLSkinManager::slotIndexValueChanged(int segment, int percent)
{
    ApplicationServices *services = ApplicationServices::instance();
    VLViewControl *views = services ? services->viewControl() : nullptr;
    VLViewObject *first = views ? views->viewObject1() : nullptr;
    MapExt *record = first ? first->mapRecord() : nullptr;
    if (segment < 0 || !record || !record->hasVarianten() || views->isLoading())
        return;
    // Hysteresis: the next variant takes over only once its segment is reached in full,
    // the previous one returns only at the very start of the segment.
    int variant;
    if (segment == m_sliderSegment) {
        if (percent == 0) {
            variant = segment - 1;
            m_sliderSegment = variant;
        } else {
            variant = segment;
        }
    } else if (percent < 100) {
        variant = segment - 1;
    } else {
        variant = segment;
        if (percent == 100)
            m_sliderSegment = segment;
    }
    first->setVariantIndex(variant);
    const QString variantId = record->variantenMapIdAt(variant);
    LegendeManager2 *legend = first->legendeManager();
    if (variantId.isEmpty() || legend->legendCode() == variantId)
        return;
    legend->setLegendeFile(variantId, record->variantenLegendeAt(variant), true);
    tabMenu()->setLegende(legend);
    legendeWidget()->setLegende(legend);
    TopTextItem *title = first->topTitel();
    const VLMapManager *maps = services->mapManager();
    title->setText(maps ? maps->titelExtFrom(variantId) : MapExt(variantId).titelExt());
    const QRectF scene = first->vlScene()->sceneRect();
    const QRectF bounds = title->boundingRect();
    title->setPos(scene.left() + scene.width() / 2 - (bounds.left() + bounds.width() / 2), title->y());
    vlResultWidget()->reset();
}

void VLSkinManager::deinitialize()
{
    // Asking for the panels here would make them: only existing ones save.
    if (WidgetSelection *chooser = findChild<WidgetSelection *>())
        chooser->saveData();
    if (FontUtilsWidget *textTool = hasUtilsWidget() ? utilsWidget()->textPanel : nullptr)
        textTool->saveData();
    for (VLWidget *panel : findChildren<VLWidget *>())
        if (panel->rememberState)
            panel->saveWindowState();
}

KartenbrowserState &VLSkinManager::saveLastState()
{
    m_lastState.clear();
    ubersichtenWidget()->saveLastState(&m_lastState);
    vlResultWidget()->saveLastState(&m_lastState);
    m_lastState.cleared = false;
    return m_lastState;
}

void VLSkinManager::restoreLastState()
{
    if (m_lastState.cleared)
        return;
    ubersichtenWidget()->restoreLastState(&m_lastState);
    vlResultWidget()->restoreLastState(&m_lastState);
    m_lastState.clear();
}

bool VLSkinManager::loadStartupScene(const QString &file)
{
    if (m_sceneLoader)
        return m_sceneLoader(file, true);
    return ubersichtenWidget()->pageSzenen()->szeneLaden(file, true);
}

bool VLSkinManager::pickLastScene()
{
    if (!m_szene)
        return false;
    const QString path = m_szene->saveFile(kLastSceneName);
    const QFileInfo file(path);
    ApplicationServices *services = ApplicationServices::instance();
    const QString atlasId = services ? services->productAtlasId() : QString();
    if (path.isEmpty() || !file.isFile() || !isLastSceneFor(file.absoluteFilePath(), atlasId))
        return false;
    BasisApplication::setLoadFileOnStartup(path);
    return true;
}

void VLSkinManager::slotInitialize()
{
    initUi();
    handProductToDownloads();
    const bool firstPass = !m_initialised;
    VLOptionenManager *options = VLOptionenManager::current();
    if (firstPass) {
        tabMenu()->initialize();
        legendeWidget()->initialize();
        utilsWidget()->initialize();
        vlLocatorWidget()->initialize();
        wirtschaftManager()->initialize();
        if (options && options->isCheckUpdateOnStartUp()) {
            homeWidget()->dlwidget()->setAktualisierenStatus(true);
            if (BasisApplication *application = BasisApplication::instance())
                application->updateManager()->checkForUpdates(false);
        }
        m_initialised = true;
    }

    // After every catalogue load the browser opens on the map index.
    ubersichtenWidget()->initialize(1);

    VLViewControl *views = runningViewControl();
    if (!firstPass && views) {
        if (m_lastState.cleared) {
            // The reload replaced the maps: the default map is no change of the user's.
            views->interactiveChange = false;
            views->showDefaultMap(views->viewObject1());
            if (!isNormalView())
                leaveSplitPage();
        } else {
            views->restoreLastState(&m_lastState);
        }
    }

    vlResultWidget()->setForceSuche(true);
    {
        ApplicationServices *services = ApplicationServices::instance();
        vlResultWidget()->setProduct(services ? services->productFiles() : nullptr,
                                     services ? services->mapManager() : nullptr);
        vlResultWidget()->suchePhonet()->setupDatabase();
    }

    BasisApplication *application = BasisApplication::instance();
    optionenWidget()->setImpressum(application ? application->impressum : QString());
    ApplicationServices *services = ApplicationServices::instance();
    if (ProduktFileStructure *product = services ? services->productFiles() : nullptr)
        optionenWidget()->setMaterialPathText(product->materialPath());

    const bool lastSceneWanted = options && options->isLastScene();
    bool lastScenePicked = false;
    if (firstPass && !BasisApplication::hasLoadFileOnStartup() && lastSceneWanted)
        lastScenePicked = pickLastScene();

    if (BasisApplication::hasLoadFileOnStartup()) {
        // A loaded scene ends the start here: its layout handling announces the window.
        if (loadStartupScene(BasisApplication::getLoadFileOnStartup()))
            return;
        if (!lastScenePicked && lastSceneWanted && pickLastScene()
            && loadStartupScene(BasisApplication::getLoadFileOnStartup()))
            return;
        BasisApplication::removeLoadFileOnStartup();
    }

    setupStempelItems();
    emit signalInitialized();
}

void VLSkinManager::setupStempelItems()
{
    ApplicationServices *services = ApplicationServices::instance();
    if (ProduktFileStructure *product = services ? services->productFiles() : nullptr)
        // 11: the signature description, 12: the signature picture container.
        wirtschaftManager()->setSignatureFile(product->filePath(11), product->filePath(12));
    const SignaturenGruppe *items = wirtschaftManager()->signaturenGruppe(QStringLiteral("Items"));
    vlResultWidget()->setupSearchItems(items ? &items->items : nullptr);
    wirtschaftTabMenu()->buttonClicked(0);
}

void VLSkinManager::slotStart()
{
    if (!m_initialised)
        return;
    VLOptionenManager *options = VLOptionenManager::current();
    if (!m_lastState.cleared) {
        // After a reload the browser and the search come back as they were.
        ubersichtenWidget()->restoreLastState(&m_lastState);
        vlResultWidget()->restoreLastState(&m_lastState);
        m_lastState.clear();
        KartenDLWidget3 *downloads = homeWidget()->dlwidget();
        if (!downloads->isDownloading())
            return;
        downloads->setDownloading(false);
        if (ApplicationServices *services = ApplicationServices::instance())
            services->messageWidget()->information(
                this, tr("Information"), tr("Download abgeschlossen. Die Aktualisierungen wurden übernommen."),
                QMessageBox::Ok);
        if (!PageSzenen2::GlobalSceneFile.isEmpty()) {
            loadStartupScene(PageSzenen2::GlobalSceneFile);
            homeWidget()->hide();
        }
        if (VLViewControl *views = runningViewControl(); views && views->viewObject1())
            views->viewObject1()->reloadMap();
        return;
    }

    if (options)
        options->showMapBrowser = true;
    if (BasisApplication::hasLoadFileOnStartup()) {
        // The scene is on the map page already.
        BasisApplication::removeLoadFileOnStartup();
        if (options)
            options->showMapBrowser = false;
        if (QAbstractButton *map = topBarButtonGroup()->button(VLMainWidgetBasis::MapButton))
            map->click();
        return;
    }
    if (homeWidget()->isVisible())
        if (QAbstractButton *home = topBarButtonGroup()->button(VLMainWidgetBasis::HomeButton))
            home->click();
    VLUbersichtenWidget2 *browser = ubersichtenWidget();
    if (browser->isVisible())
        return;
    browser->plainVisibility = false;
    form()->btnUbersichten->setEnabled(true);
    if (QAbstractButton *button = topBarButtonGroup()->button(VLMainWidgetBasis::BrowserButton))
        button->click();
}

void VLSkinManager::slotToolbarClicked(int id)
{
    ApplicationServices *services = ApplicationServices::instance();
    VLViewControl *views = services ? services->viewControl() : nullptr;
    switch (id) {
    case MapAction::History:
        // History: the browser switches to its history page, then its top-bar button
        // toggles it.
        if (QAbstractButton *history = ubersichtenWidget()->buttonGroup()->button(6); history && !history->isChecked())
            history->click();
        slotTopBarButtonClicked(VLMainWidgetBasis::BrowserButton);
        break;
    case MapAction::SaveScene:
        showKartenWidgets(false);
        vlSzenenInputWidget()->show();
        break;
    case MapAction::Favourite:
        toggleFavorit();
        break;
    case MapAction::SplitOn:
        showSplitView();
        break;
    case MapAction::SplitOff:
        showSingleView();
        break;
    case MapAction::SplitVertical:
        setSplitOrientation(1);
        break;
    case MapAction::SplitHorizontal:
        setSplitOrientation(2);
        break;
    case MapAction::Relief3D:
        show3DRelief();
        break;
    case MapAction::Globe:
        showOnGlobe();
        break;
    case MapAction::Website:
        if (views && views->viewObject1() && views->viewObject1()->mapRecord()) {
            const QString link = views->viewObject1()->mapRecord()->link();
            if (!link.isEmpty())
                WebLink::open(link);
        }
        break;
    case MapAction::Coach:
        if (views)
            CoachLink::openForMap(views->mapId());
        break;
    case MapAction::WindowLayout:
        if (Button *layout = toolbarWidget()->button(QStringLiteral("TB_WindowLayout")))
            showWidgets(!layout->isChecked(), false);
        break;
    case MapAction::PanelChooser:
        placeWidgetSelection();
        break;
    case MapAction::Exercises:
        if (views)
            views->slotShowAufgaben(views->mapId());
        break;
    case MapAction::SceneRead:
        applyRestoredLayout();
        break;
    default:
        break;
    }
}

void VLSkinManager::applyRestoredLayout()
{
    ApplicationServices *services = ApplicationServices::instance();
    VLViewControl *views = services ? services->viewControl() : nullptr;
    const VLViewControl::RestoredLayout *restored = views ? views->restoredLayout() : nullptr;
    if (!restored)
        return;
    const int code = restored->layoutCode;
    if (code != 14 && code != 15 && code != 16)
        return;
    // The restore changes the maps itself: no save question, the browser stays.
    auto change = [views](VLViewObject *view) {
        if (!view || !view->mapRecord())
            return;
        views->interactiveChange = false;
        views->changeMapView(view, view->mapRecord()->mapId(), true);
    };
    if (code == 14 || code == 15) {
        const int orientation = code == 14 ? 1 : 2;
        // The split views attach while the single page is still the one shown.
        if (!isNormalView()) {
            views->setOrientation(-1);
            setNormalView(true);
        }
        views->setOrientation(orientation);
        splitterPage()->setOrientation(code == 14 ? Qt::Horizontal : Qt::Vertical, restored->sizes);
        setNormalView(false);
        toolbarWidget()->mirror(code);
        change(views->viewObject1());
        change(views->viewObject2());
        views->activateView(restored->activeViewId);
        vlLocatorWidget()->setOrientation(orientation);
    } else {
        views->setOrientation(-1);
        setNormalView(true);
        toolbarWidget()->mirror(16);
        change(views->viewObject1());
        views->activateView(restored->activeViewId);
        vlLocatorWidget()->setOrientation(-1);
    }
    // A scene opened at start ends the start-up here (the start forgets the file afterwards).
    if (BasisApplication::hasLoadFileOnStartup())
        emit signalInitialized();
}

void VLSkinManager::szeneLaden()
{
    utilsWidget()->buttonClick(10);
}

void VLSkinManager::closeWidget(const QString &)
{
    if (isLargePanelOpen())
        return;
    if (QAbstractButton *map = topBarButtonGroup()->button(VLMainWidgetBasis::MapButton))
        map->click();
}

void VLSkinManager::slotBundeslandChanged(const QString &)
{
    VLOptionenManager *options = VLOptionenManager::current();
    const bool outsideBavaria = options && !options->isBLBayern();
    for (QWidget *website : findChildren<QWidget *>(QStringLiteral("TB_Website")))
        website->setEnabled(outsideBavaria);
}

VLTextEditor2 *VLSkinManager::textEditor()
{
    if (!m_textEditor)
        m_textEditor = new VLTextEditor2(this);
    return m_textEditor;
}

void VLSkinManager::editNotizText(NotizWidget *note)
{
    if (!note)
        return;
    VLTextEditor2 *editor = textEditor();
    editor->show();
    editor->setDocument(note);
}

void VLSkinManager::hideNotizEditor()
{
    if (m_textEditor && m_textEditor->isVisible())
        m_textEditor->slotClickedItem(5);
}

void VLSkinManager::retranslateUiChilds()
{
    textEditor()->retranslateUi();
}

void VLSkinManager::retranslateUi()
{
    VLMainWidget::retranslateUi();
    setWindowTitleIntern();
    setupStempelItems();
}

// ---- Actions of the top bar, the help button, the map toolbar and the search line ----

namespace {

VLViewControl *viewControl()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->viewControl() : nullptr;
}

int inform(const QString &text, Qt::TextFormat format = Qt::AutoText)
{
    ApplicationServices *services = ApplicationServices::instance();
    if (!services)
        return QMessageBox::Ok;
    const QString title = QCoreApplication::translate("VLSkinManager", "Information");
    return format == Qt::PlainText ? services->messageWidget()->plainInformation(services->parentWidget(), title, text)
                                   : services->messageWidget()->information(services->parentWidget(), title, text);
}

const char kReaderDownload[] = "https://get.adobe.com/reader/";

} // namespace

void VLSkinManager::connectActions()
{
    connect(helpButtonGroup(), &QButtonGroup::idClicked, this, &VLSkinManager::slotKartenButtonClicked,
            Qt::UniqueConnection);
    connect(form()->searchLine->lineEdit(), &QLineEdit::returnPressed, this, &VLSkinManager::slotSuchen,
            Qt::UniqueConnection);
    // Home and browser follow their buttons' check state (see the constructor); the map
    // button has no window of its own and acts on its click.
    connect(topBarButtonGroup(), &QButtonGroup::idClicked, this, &VLSkinManager::slotAfterTopBarClick);
}

void VLSkinManager::slotAfterTopBarClick(int id)
{
    if (id == 2) {
        slotTopBarButtonClicked(VLMainWidgetBasis::MapButton);
        return;
    }
    const QAbstractButton *button = topBarButtonGroup()->button(id);
    if (!button)
        return;
    // The toggle has shown or hidden the panel already; what is left is the map page
    // around it: a large panel opening covers the map panels, and the last one closing
    // brings them back.
    if (button->isChecked()) {
        showKartenWidgets(false);
        if (id == 1 && vlResultWidget()->isVisible())
            vlResultWidget()->hide();
    } else {
        closeWidget(QString());
    }
}

void VLSkinManager::slotTopBarButtonClicked(int id)
{
    if (id == MapButton) {
        VLViewControl *views = viewControl();
        if (views && views->mapId() != QLatin1String("default"))
            showKartenWidgets(true);
        return;
    }
    showKartenWidgets(false);
    QAbstractButton *button = topBarButtonGroup()->button(id);
    if (id == BrowserButton) {
        VLUbersichtenWidget2 *browser = ubersichtenWidget();
        if (browser->isVisible()) {
            browser->schliessen();
            return;
        }
        showBrowser();
        if (vlResultWidget()->isVisible())
            vlResultWidget()->hide();
    } else if (id == HomeButton) {
        VLHomeWidget *home = homeWidget();
        if (home->isVisible()) {
            home->schliessen();
            return;
        }
        if (button && !button->isChecked())
            button->setChecked(true);
        else
            home->zeige();
    }
}

void VLSkinManager::slotKartenButtonClicked(int id)
{
    if (id != 3)
        return;
    ApplicationServices *services = ApplicationServices::instance();
    ProduktFileStructure *files = services ? services->productFiles() : nullptr;
    if (!files)
        return;
    const QString path = QDir::toNativeSeparators(files->path(QStringLiteral("Ressourcen")) + QDir::separator()
                                                  + BasisApplication::internApplicationName() + QStringLiteral("_Hilfe.pdf"));
    const QFileInfo help(path);
    if (!help.isFile())
        return;
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(help.absoluteFilePath())))
        return;
    const QString link = QString::fromLatin1(kReaderDownload);
    inform(QCoreApplication::translate("VLSkinManager",
                                       "<html><b>Fehlendes Programm zur Anzeige der Hilfe: Bitte laden Sie das Programm </b> "
                                       "Acrobat Reader <br><br> herunter und installieren Sie es.<br><br> ")
           + QStringLiteral("<a href=\"%1\">%1</a>").arg(link) + QStringLiteral("  <br></html>"));
}

void VLSkinManager::slotSuchen()
{
    suchen(form()->searchLine->lineEdit()->text());
}

void VLSkinManager::suchen(const QString &text)
{
    if (text.isEmpty()) {
        inform(QCoreApplication::translate("VLSkinManager", "Bitte geben Sie einen Suchbegriff oder eine Seitenzahl ein."));
        return;
    }
    showKartenWidgets(false);
    VLResultWidget *results = vlResultWidget();
    if (PageLookup::isPageNumber(text)) {
        if (showDoppelseite(text).isEmpty())
            return;
        if (results->isVisible())
            results->reset();
        showBrowser();
        return;
    }
    results->sucheNach(text);
    if (!results->isVisible())
        results->show();
    if (homeWidget()->isVisible())
        homeWidget()->schliessen();
    if (ubersichtenWidget()->isVisible())
        ubersichtenWidget()->schliessen();
}

QString VLSkinManager::showDoppelseite(const QString &number)
{
    if (!PageLookup::isPageNumber(number))
        return QString();
    ApplicationServices *services = ApplicationServices::instance();
    const VLMapManager *maps = services ? services->mapManager() : nullptr;
    const QString pageId = maps ? PageLookup::find(maps->seitenIdList(), services->productAtlasId(), number) : QString();
    if (pageId.isEmpty()) {
        // The number goes into the message as typed; a box of plain text shows it as such.
        inform(QCoreApplication::translate("VLSkinManager", "Die Seite %1 ist nicht vorhanden.").arg(number),
               Qt::PlainText);
        return QString();
    }
    VLUbersichtenWidget2 *browser = ubersichtenWidget();
    if (QAbstractButton *pages = browser->buttonGroup()->button(2); pages && !pages->isChecked())
        pages->click();
    PageDoppelseiten2 *page = browser->pageDoppelseiten();
    if (page) {
        if (page->mViews && page->mViews->view() != 2 && page->mViews->view() != 3)
            page->showViewSelection(3);
        if (CfScene *scene = page->mScene) {
            emit scene->signalFrontFrame(pageId);
            emit scene->signalChangeMapView(pageId);
            scene->goToFrame(pageId);
        }
    }
    return pageId;
}

void VLSkinManager::toggleFavorit()
{
    VLViewControl *views = viewControl();
    ApplicationServices *services = ApplicationServices::instance();
    VLMapManager *maps = services ? services->mapManager() : nullptr;
    Button *bookmark = toolbarWidget()->button(QStringLiteral("TB_Bookmark"));
    if (!views || !maps || !bookmark)
        return;
    const QString mapId = views->mapId();
    const QString remove = QCoreApplication::translate("VLSkinManager", "Aktuelle Karte aus Ihren Favoriten entfernen");
    if (bookmark->isChecked()) {
        maps->addToFavoriten(mapId);
        bookmark->setToolTip(remove);
        return;
    }
    const int answer = services->messageWidget()->question(
        services->parentWidget(), QCoreApplication::translate("VLSkinManager", "Achtung"),
        QCoreApplication::translate("VLSkinManager", "Möchten Sie diese Karte aus Ihren Favoriten entfernen?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        maps->removeFromFavoriten(mapId);
        bookmark->setToolTip(QCoreApplication::translate("VLSkinManager", "Aktuelle Karte zu Ihren Favoriten hinzufügen"));
    } else {
        bookmark->setChecked(true);
        bookmark->setToolTip(remove);
    }
}

void VLSkinManager::moveNotizWidgets(const QList<NotizWidget *> &notes, QWidget *view)
{
    for (NotizWidget *note : notes) {
        const QPoint place = note->pos();
        note->setParent(view, note->windowFlags());
        note->move(place);
        note->show();
    }
}

void VLSkinManager::cancelSnapShotFrame()
{
    if (!hasUtilsWidget())
        return;
    if (SnapShot *snapShot = utilsWidget()->snapShot(); snapShot && snapShot->frameShown())
        snapShot->slotClickedItem(17);
}

void VLSkinManager::postRepositionItems()
{
    QTimer::singleShot(100, [] {
        if (VLViewControl *views = viewControl())
            views->repositionItems();
    });
}

void VLSkinManager::showSplitView()
{
    VLViewControl *views = viewControl();
    if (!views || !isNormalView() || !views->viewObject1())
        return;
    VLViewObject *first = views->viewObject1();
    const QList<NotizWidget *> notes = SnapShot::notizWidgets(first->scene());
    cancelSnapShotFrame();
    views->setOrientation(1);
    splitterPage()->setOrientation(Qt::Horizontal, {});
    setNormalView(false);
    views->interactiveChange = false;
    VLViewObject *second = views->viewObject2();
    if (second)
        views->changeMapView(second, views->mapId(), false);
    if (first->scene())
        first->scene()->reloadCurrentView();
    vlLocatorWidget()->setOrientation(1);
    if (second)
        second->setMassstab();
    views->activateView(-1);
    if (!ubersichtenWidget()->isVisible())
        slotTopBarButtonClicked(VLMainWidgetBasis::BrowserButton);
    if (second && second->view())
        moveNotizWidgets(notes, second->view());
    postRepositionItems();
}

void VLSkinManager::showSingleView()
{
    VLViewControl *views = viewControl();
    if (!views)
        return;
    VLViewObject *second = views->viewObject2();
    const QList<NotizWidget *> notes = second ? SnapShot::notizWidgets(second->scene()) : QList<NotizWidget *>();
    cancelSnapShotFrame();
    views->activateView(-1);
    views->setOrientation(-1);
    slotButtonClickPointer();
    if (QAbstractButton *fit = zoomWidget()->button(0))
        fit->setEnabled(true);
    setNormalView(true);
    vlLocatorWidget()->setOrientation(-1);
    if (VLViewObject *first = views->viewObject1(); first && first->view())
        moveNotizWidgets(notes, first->view());
    postRepositionItems();
    QPointer<VLSkinManager> self(this);
    QTimer::singleShot(100, [self] {
        if (self)
            self->update();
    });
}

void VLSkinManager::setSplitOrientation(int orientation)
{
    VLViewControl *views = viewControl();
    if (!views)
        return;
    views->setOrientation(orientation);
    splitterPage()->setOrientation(orientation == 1 ? Qt::Horizontal : Qt::Vertical, {});
    vlLocatorWidget()->setOrientation(orientation);
    postRepositionItems();
}

void VLSkinManager::show3DRelief()
{
    VLViewControl *views = viewControl();
    VLViewObject *first = views ? views->viewObject1() : nullptr;
    if (!first)
        return;
    views->interactiveChange = false;
    QPointer<VLViewControl> control(views);
    MapExt *record = first->mapRecord();
    if (record && record->hasVarianten() && first->legendeManager()) {
        // The variant on show, captured now: the click has to end before the 3D view opens.
        const QString variantId = first->legendeManager()->legendCode();
        QTimer::singleShot(0, [control, variantId] {
            if (control)
                control->show3DViewVarianten(variantId);
        });
        return;
    }
    const QString mapId = views->mapId();
    QTimer::singleShot(0, [control, mapId] {
        if (control)
            control->show3DView(mapId);
    });
}

void VLSkinManager::showOnGlobe()
{
    VLViewControl *views = viewControl();
    VLViewObject *first = views ? views->viewObject1() : nullptr;
    if (!first || !first->mapRecord())
        return;
    GlobeStarter(m_programFolder).start(views->mapId(), first->mapRecord()->variantenCount(),
                                        ApplicationServices::standalone(), this);
}

void VLSkinManager::placeWidgetSelection()
{
    Toolbar *toolbar = toolbarWidget();
    WidgetSelection *chooser = widgetSelection();
    UtilsItem *layout = toolbar->cell(QStringLiteral("TB_WindowLayout"));
    if (!layout)
        return;
    // Global coordinates: the chooser is a window of its own.
    const QRect bar(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size());
    const QPoint place(bar.right() - (layout->width() - 1) - 1, bar.bottom() + 6);
    if (chooser->isWindow() || !chooser->parentWidget())
        chooser->move(place);
    else
        chooser->move(chooser->parentWidget()->mapFromGlobal(place));
    if (!chooser->isVisible()) {
        chooser->raise();
        chooser->show();
    }
}

void VLSkinManager::showBrowser()
{
    VLUbersichtenWidget2 *browser = ubersichtenWidget();
    // The browser follows its top-bar button's check state; without the button it is
    // shown directly.
    if (QAbstractButton *button = topBarButtonGroup()->button(VLMainWidgetBasis::BrowserButton); button && !button->isChecked())
        button->setChecked(true);
    if (!browser->isVisible())
        browser->zeige();
}
