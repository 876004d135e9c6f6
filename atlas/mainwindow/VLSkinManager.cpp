#include "VLSkinManager.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "Button.h"
#include "FontUtilsWidget.h"
#include "HomeWidget.h"
#include "KartenDLWidget3.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "MainGraphicsView.h"
#include "MainWindowActions.h"
#include "MapAction.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MessageWidget.h"
#include "NotizWidget.h"
#include "PageDoppelseiten2.h"
#include "PageSzenen2.h"
#include "PaintItemManager.h"
#include "ProduktFileStructure.h"
#include "PsdLayerInfoQt.h"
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
#include "WidgetSelection.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"
#include "ZoomWidget.h"
#include "ui_VLMainWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

VLSkinManager::VLSkinManager(QWidget *parent, QObject *owner)
    : VLMainWidget(QStringLiteral("VLSkinManager"), parent, owner)
    , m_searchMapBridge(std::make_unique<SearchMapBridge>(this, [this] { return viewControl(); }))
    , m_actions(new MainWindowActions(this))
{
    // The home panel and the map browser follow their top-bar buttons.
    connect(topBarButtonGroup(), &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // The map browser shows through its own road, which brings it back unmaximised.
        if (id == 1 && on) {
            ubersichtenWidget()->zeige();
            return;
        }
        QWidget *window = id == 0 ? static_cast<QWidget *>(homeWidget())
            : id == 1         ? static_cast<QWidget *>(ubersichtenWidget())
                              : nullptr;
        if (!window)
            return;
        window->setVisible(on);
        // Shown, the home panel takes the keys too: Esc went to the main window behind it,
        // which asked to end the program.
        if (on)
            window->activateWindow();
    });
    // A search result shows its map through the view control.
    connect(vlResultWidget(), &VLResultWidget::signalChangeMapView, this, [this](const QString &mapId) {
        if (VLViewControl *views = viewControl())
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
    connect(this, &VLMainWidgetBasis::signalBundeslandChanged, this, &VLSkinManager::slotBundeslandChanged);
    setWindowTitleIntern();
    m_actions->connectControls();
}

VLSkinManager::~VLSkinManager() = default;

namespace {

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
    // The scenes page loads the scenes the user checks through the product's manager.
    setBrowserSzene(szene);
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
    if (VLViewControl *views = viewControl()) {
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
    if (!legendPage)
        return nullptr;
    // The page below knows no controller: its enlarge button only says it was clicked.
    connect(legendPage, &LegendePage::signalLegendeResize, this, &VLSkinManager::slotLegendeResize,
            Qt::UniqueConnection);
    if (index == 1)
        connect(legendPage, &LegendePage::signalClicked, this, &VLSkinManager::slotShowLargeLegendeItem,
                Qt::UniqueConnection);
    return legendPage;
}

namespace {

// Whether the legend is shown enlarged; one value for the whole program run.
bool s_legendeEnlarged = false;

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
    // The chosen view's legend, the one the pages show.
    VLViewObject *view = viewControl() ? viewControl()->activeView() : nullptr;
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
    // Over the chosen view, whose legend the pages show: the first view object may be the
    // other map of the split or, back on one view, the one taken away.
    VLViewObject *view = viewControl() ? viewControl()->activeView() : nullptr;
    if (!entry || !view || !view->paintManager())
        return;
    view->paintManager()->showBildItem(entry->name, entry->picture, entry->text);
}

void VLSkinManager::connectViewControl(VLViewControl *views)
{
    setViewControl(views);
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
    VLViewControl *views = viewControl();
    if (!views || mapId.isEmpty())
        return;
    // The chosen view is on screen, the other one only on the split page; back on one view
    // the chosen view may be the second view object.
    QList<VLViewObject *> shown{views->activeView()};
    if (!isNormalView())
        shown << views->inactiveView();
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
    VLViewControl *views = viewControl();
    // The chosen view's slider: after a return to one view with the first view chosen,
    // the first view object is no longer on screen.
    VLViewObject *first = views ? views->activeView() : nullptr;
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
    const VLMapManager *maps = mapManager();
    title->setText(maps ? maps->titelExtFrom(variantId) : MapExt(variantId).titelExt());
    title->centreIn(first->vlScene()->sceneRect());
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
            if (UpdateManager *updates = updateManager())
                updates->checkForUpdates(false);
        }
        m_initialised = true;
    }

    // After every catalogue load the browser opens on the map index.
    ubersichtenWidget()->initialize(1);

    VLViewControl *views = viewControl();
    if (!firstPass && views) {
        if (m_lastState.cleared) {
            // The reload replaced the maps: the default map is no change of the user's.
            views->interactiveChange = false;
            // The view left on screen: the chosen one, or the first, which leaving the
            // split page chooses.
            views->showDefaultMap(isNormalView() ? views->activeView() : views->viewObject1());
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
                                     mapManager());
        // The register opens at the first search: its keys are no part of the start.
        vlResultWidget()->openDatabaseOnFirstUse();
    }

    // A home panel made later reads these itself: it is no part of the start.
    if (hasHomeWidget()) {
        BasisApplication *application = BasisApplication::instance();
        optionenWidget()->setImpressum(application ? application->impressum : QString());
        ApplicationServices *services = ApplicationServices::instance();
        if (ProduktFileStructure *product = services ? services->productFiles() : nullptr)
            optionenWidget()->setMaterialPathText(product->materialPath());
    }

    // The signatures and the search categories belong to the atlas, not to a scene: they
    // are read before a start-up scene, whose loading ends this step early.
    setupStempelItems();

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
        if (VLViewControl *views = viewControl(); views && views->viewObject1())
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
    if (hasHomeWidget() && homeWidget()->isVisible())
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

void VLSkinManager::applyRestoredLayout()
{
    VLViewControl *views = viewControl();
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
    editor->takeTyping();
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

// ---- The controls' actions go to the router --------------------------------------------

void VLSkinManager::setProgramFolder(const QString &folder)
{
    m_actions->setProgramFolder(folder);
}

void VLSkinManager::suchen(const QString &text)
{
    m_actions->suchen(text);
}

QString VLSkinManager::showDoppelseite(const QString &number)
{
    return m_actions->showDoppelseite(number);
}

void VLSkinManager::slotTopBarButtonClicked(int id)
{
    m_actions->slotTopBarButtonClicked(id);
}

void VLSkinManager::slotAfterTopBarClick(int id)
{
    m_actions->slotAfterTopBarClick(id);
}

void VLSkinManager::slotKartenButtonClicked(int id)
{
    m_actions->slotKartenButtonClicked(id);
}

void VLSkinManager::slotSuchen()
{
    m_actions->slotSuchen();
}

void VLSkinManager::slotToolbarClicked(int id)
{
    if (id == MapAction::SceneRead) {
        applyRestoredLayout();
        return;
    }
    m_actions->slotToolbarClicked(id);
}
