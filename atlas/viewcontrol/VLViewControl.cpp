/*
 * Controls one or two map views and decides what happens when a map is asked for. Two fixed view
 * objects take turns in the roles of active and other view; in a split with similar zoom,
 * movements in one are repeated in the other. A map change is checked first, then leads to a
 * download question, to unpacking or straight to showMapPrivate. A change that waits for its
 * archives is kept in the pending fields until slotUnzipFinished resumes it, together with a
 * relief view or exercises asked for meanwhile, or slotUnzipped abandons it.
 */
#include "VLViewControl.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "EbenenPage.h"
#include "LocatorWidget.h"
#include "Map3DManager2.h"
#include "MainGraphicsView.h"
#include "MapAction.h"
#include "MapExt.h"
#include "MapWindow.h"
#include "Massstab2.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"
#include "SnapShot.h"
#include "SplitViewPage.h"
#include "Timeslider.h"
#include "UndoRedoManager.h"
#include "KartenbrowserState.h"
#include "LegendeManager2.h"
#include "MapInfoExt.h"
#include "MessageWidget.h"
#include "ProduktFileStructure.h"
#include "Unzip2.h"
#include "UnzipInfo.h"
#include "VLMapManager.h"
#include "VariantenInfo.h"
#include "VLLocatorWidget2.h"
#include "VLTabMenu.h"
#include "VLViewObject.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDomDocument>
#include <QFileInfo>
#include <QGraphicsView>
#include <QTimer>

namespace {

// In split view the two views' objects carry these names; only the second has a "2".
const QString kViewObject1 = QStringLiteral("ViewObject1");
// The names are compared in the code below: slotPressView looks for the digit, while viewObject
// and setOrientation compare the whole name. Renaming one means checking all three.
const QString kViewObject2 = QStringLiteral("ViewObject2");

} // namespace

VLViewControl::VLViewControl(QObject *parent)
    : ViewControl(parent)
{
    if (BasisApplication *application = BasisApplication::instance())
        setUnzipWorker(application->unzip());
    ViewCursor::install(this);
}

VLViewControl::~VLViewControl()
{
    // Another control may have been installed since; its registration must then stay.
    if (ViewCursor::instance() == this)
        ViewCursor::install(nullptr);
    // Each view object once: the active and the other view are two roles of these two.
    delete m_viewObject1;
    delete m_viewObject2;
    // The 3D manager is created without a parent, so it is deleted here; it is null when nobody
    // asked for it.
    delete m_map3D;
}

MapWindow *VLViewControl::mapWindow() const
{
    // The raw window pointer is handed out only while m_windowObject is set, so callers have to
    // expect null.
    return m_windowObject ? m_window : nullptr;
}

VLViewObject *VLViewControl::initialize()
{
    MapWindow *window = mapWindow();
    m_viewObject1 = viewObject(m_viewObject1, window ? window->mapView() : nullptr, kViewObject1);
    m_activeView = m_viewObject1;
    m_activeIndex = 0;
    m_initialized = true;
    return m_viewObject1;
}

// Creates and wires a view object once; an existing one is returned untouched, so its signals are
// not connected twice. Catalogue, drawing manager and legend are in place before
// signalViewObjectCreated, so its receivers find them, whereas the graphics view is set only
// afterwards.
VLViewObject *VLViewControl::viewObject(VLViewObject *existing, QGraphicsView *view, const QString &name)
{
    if (existing)
        return existing;
    auto *object = new VLViewObject(name, this);
    object->setMapManager(m_catalogue);
    auto drawing = std::make_unique<PaintItemManager>();
    drawing->setMapManager(m_catalogue);
    object->setPaintManager(std::move(drawing));
    LegendeManager2::attachTo(object);
    emit signalViewObjectCreated(object);
    object->setToView(view);
    // The second view object begins as the other view; setOrientation corrects the roles when it
    // is the active one.
    if (name == kViewObject2)
        m_otherView = object;

    MoveZoomScene *scene = object->scene();
    connect(object, &VLViewObject::signalLoading, this, &VLViewControl::slotLoading);
    connect(scene, &ViewScene2::signalActiveMap, this, &VLViewControl::slotActiveMap);
    connect(scene, &ViewScene2::signalInternMousePress, this, &VLViewControl::slotInternMousePress);
    connect(scene, &ViewScene2::signalInternMouseMove, this, &VLViewControl::slotInternMouseMove);
    connect(scene, &ViewScene2::signalInternMouseWheel, this, &VLViewControl::slotInternMouseWheel);
    PaintItemManager *paint = object->paintManager();
    connect(paint, &PaintItemBasis::signalAddItemForSkin, this, &VLViewControl::slotAddItemForSkin);
    connect(paint, &PaintItemBasis::signalDeleteItemForSkin, this, &VLViewControl::slotDeleteItemForSkin);
    // A copied cut-out names the map it was cut from: the map of this view, whichever of the
    // two view objects shows the chosen view.
    paint->setMapTitleSource([object] { return SnapShot::mapTitle(object); });
    if (LocatorWidget *locator = object->locatorWidget()) {
        connect(scene, &ViewScene2::signalLocatorRect, locator, &LocatorWidget::slotLocatorRect);
        connect(locator, &LocatorWidget::signalLocatorPos, this, &VLViewControl::slotLocatorPos);
        connect(locator, &LocatorWidget::signalPressView, this, &VLViewControl::slotPressView);
    }
    // The time slider of the view reports its pairs for a 3D view opened from it.
    connect(object->timeslider(), &Timeslider::signalIndexValueChanged, this, &VLViewControl::slotIndexChangedView);
    return object;
}

Map3DManager2 *VLViewControl::map3DManager()
{
    if (!m_map3D) {
        m_map3D = new Map3DManager2;
        m_map3D->setMapManager(m_catalogue);
        m_map3D->setMainWindow(qobject_cast<QWidget *>(m_windowObject.data()));
        // The diagram asks before it opens whether the user saves the current scene first.
        connect(m_map3D, &Map3DManager2::signalSaveChangedSzene, this,
                [this](bool *saving) { *saving = saveChangedSzene(); });
    }
    return m_map3D;
}

void VLViewControl::retranslateUi()
{
    for (VLViewObject *view : { m_activeView, m_otherView }) {
        if (view && view->paintManager())
            view->paintManager()->retranslateUi();
    }
    map3DManager()->retranslateUi();
}

// Puts a view object on a graphics view and sizes its scene. For a view at (20, 30) measuring 800
// x 600 the scene rectangle is (20, 30, 800, 600) with `fromGeometry` and (0, 0, 800, 600)
// without.
void VLViewControl::attach(VLViewObject *view, QGraphicsView *graphicsView, bool fromGeometry)
{
    if (!view || !graphicsView)
        return;
    view->setToView(graphicsView);
    const QRect geometry = graphicsView->geometry();
    if (fromGeometry)
        view->scene()->setSceneRect(QRectF(geometry));
    else
        setSceneRect(view->scene(), geometry.size());
}

// Orientations 1 and 2 split the map page and give layout codes 14 and 15; -1 returns to one view
// with code 16; other values change nothing. The views are attached only while the window still
// reports the normal view, so the call has to come before the window switches; otherwise just the
// code is recorded.
void VLViewControl::setOrientation(int orientation)
{
    MapWindow *window = mapWindow();
    if (orientation == 1 || orientation == 2) {
        const int code = orientation == 1 ? 14 : 15;
        if (!window || !window->isNormalView()) {
            m_layoutCode = code;
            return;
        }
        m_viewObject2 = viewObject(m_viewObject2, nullptr, kViewObject2);
        // After an earlier split the remaining view may be the second object; its partner is then
        // the first one.
        if (m_activeView == m_viewObject2)
            m_otherView = m_viewObject1;
        attach(m_activeView, window->view1(), false);
        attach(m_otherView, window->view2(), false);
        m_layoutCode = code;
    } else if (orientation == -1) {
        // The view that was active remains after a split, and the index follows it: 1 when that is
        // the second view object, otherwise 0.
        m_activeIndex = m_activeView && m_activeView->objectName() == kViewObject2 ? 1 : 0;
        if (m_activeView) {
            m_activeView->activeRect(false, false);
            // The view's own geometry, its position included, until the next resize.
            attach(m_activeView, window ? window->mapView() : nullptr, true);
        }
        m_layoutCode = 16;
    }
}

// A negative index means the view that is not active: with index 1 active, -1 asks for 0. Outside
// a split slotActiveMap ignores the request.
void VLViewControl::activateView(int index)
{
    slotActiveMap(index >= 0 ? index : 1 - m_activeIndex, QString());
}

bool VLViewControl::isSimilarView() const
{
    // Layout code 16 stands for the single view, where there is nothing to keep similar.
    return m_layoutCode != 16 && m_similarZoom;
}

void VLViewControl::repositionItems()
{
    if (m_activeView)
        m_activeView->scene()->setItemsPosition();
    MapWindow *window = mapWindow();
    if (m_otherView && window && !window->isNormalView())
        m_otherView->scene()->setItemsPosition();
}

// Brings locator and drawings in line with a scene that was moved from code: the rectangle
// returned by the scene goes to the locator as its two opposite corners, then the drawn items are
// placed again.
void VLViewControl::updateViewObject(VLViewObject *view)
{
    if (!view)
        return;
    const QRectF r = view->scene()->setLocatorRect(false);
    if (LocatorWidget *locator = view->locatorWidget())
        locator->slotLocatorRect(r.topLeft(), QPointF(r.x() + r.width(), r.y() + r.height()));
    view->paintManager()->setItemsPosition();
    view->scene()->update();
}

void VLViewControl::setSceneRect(QGraphicsScene *scene, QSize size)
{
    if (scene)
        scene->setSceneRect(0, 0, size.width(), size.height());
}

// Makes one view of a split the active one: index 0 is the first view object, any other value the
// second. Without a window, in the normal view or before both objects exist it does nothing.
void VLViewControl::slotActiveMap(int index, const QString &)
{
    MapWindow *window = mapWindow();
    if (!window || window->isNormalView() || !m_viewObject1 || !m_viewObject2)
        return;
    m_activeIndex = index;
    // Each view keeps its own height of the layer panel. It is stored under the name of the view
    // being left, so this has to come before the roles change.
    if (m_activeView)
        m_panelHeights.insert(m_activeView->objectName(), window->layerPanel()->height());
    if (index != 0) {
        m_activeView = m_viewObject2;
        m_otherView = m_viewObject1;
    } else {
        m_activeView = m_viewObject1;
        m_otherView = m_viewObject2;
    }
    m_activeView->activeRect(true, true);
    m_otherView->activeRect(false, true);
    updateViewObject(m_activeView);
    window->showZoomLevel(m_activeView->getZoomLevel());
    // The roles are already exchanged here, so the tool moves from the view just left to the newly
    // active one.
    handOverDrawingTool(m_otherView, m_activeView);
    window->setMapInfo(m_activeView, true);
    // A view that was not left before has no stored height; the -1 then leaves the panel as it is.
    const int height = m_panelHeights.value(m_activeView->objectName(), -1);
    if (height > 0) {
        QWidget *panel = window->layerPanel();
        panel->resize(panel->width(), height);
    }
}

void VLViewControl::handOverDrawingTool(VLViewObject *from, VLViewObject *to)
{
    PaintItemManager *old = from->paintManager();
    PaintItemManager *now = to->paintManager();
    // The mode is read before the old view's tool is switched off below, as it is needed to start
    // the same tool in the new view. Mode 0 means there is no tool to hand over.
    const int mode = old->paintMode();
    if (mode == 0)
        return;
    old->setPaintMode(0);
    // Measuring depends on the map, so it is started afresh with the values of the target view's
    // map. The second argument is true for a scale number of 250000 and false from 500000 upwards.
    if (mode == PaintItem::Distance) {
        const MapExt *map = to->mapRecord();
        now->doDistanzBerechnung(map->onePixelToMeter(), map->massstab() < 500000);
    } else {
        now->setPaintMode(mode);
        if (mode == PaintItem::CustomObject)
            now->setCustomObject(old->customObject(), old->customObjectOffset());
    }
    now->changeLineWidth(old->pen().widthF());
    now->changePaintColor(mode, mode == PaintItem::Text ? old->textColor() : old->pen().color());
}

// Pressing a locator activates its view unless it is active already: with index 0, a name
// containing "2" switches to index 1, and a name without it changes nothing.
void VLViewControl::slotPressView(const QString &name)
{
    const bool second = name.contains(QLatin1Char('2'));
    if ((m_activeIndex == 1 && !second) || (m_activeIndex == 0 && second))
        activateView(1 - m_activeIndex);
}

// Finds the view that has to repeat a movement, namely the one that did not send it. It relies on
// sender(), so it works only inside a slot called by a signal, and on the sending scene having the
// object name of its view. Null means nothing is to be repeated: no split, no similar zoom or a
// view missing.
VLViewObject *VLViewControl::receiver() const
{
    if (!isSimilarView() || !m_activeView || !m_otherView)
        return nullptr;
    const QObject *from = sender();
    return from && from->objectName() == m_activeView->objectName() ? m_otherView : m_activeView;
}

void VLViewControl::slotClickedItem(int id)
{
    // Turning similar zoom on disables the window's fit function, and turning it off enables it
    // again. The click is still reported below like any other.
    if (id == MapAction::SyncZoom) {
        m_similarZoom = !m_similarZoom;
        if (MapWindow *window = mapWindow())
            window->setFitEnabled(!m_similarZoom);
    }
    emit signalToolbarClicked(id);
}

// Repeats a locator drag in the other view: its locator is moved by the same step, and the centre
// this yields moves the scene.
void VLViewControl::slotLocatorPos(QPointF, QPointF delta)
{
    if (!isSimilarView() || !m_otherView)
        return;
    LocatorWidget *locator = m_otherView->locatorWidget();
    if (!locator)
        return;
    const QPointF centre = locator->setItem(delta);
    m_otherView->scene()->slotLocatorPos(centre);
    m_otherView->paintManager()->setItemsPosition();
}

void VLViewControl::slotInternMouseMove(QPointF offset)
{
    VLViewObject *view = receiver();
    if (!view)
        return;
    view->scene()->mouseMove(offset);
    updateViewObject(view);
}

void VLViewControl::slotInternMouseWheel(bool centre, QPointF point)
{
    VLViewObject *view = receiver();
    const auto *from = qobject_cast<ViewScene2 *>(sender());
    if (!view || !from || !from->isMoved())
        return;
    // The sending scene's zoom factor gives the direction: 0.8 asks for -1, 1.25 for 1. If the
    // receiving scene does not agree to zoom that way, it stays as it is.
    const double factor = from->viewInfo()->zoomFactor;
    MoveZoomScene *scene = view->scene();
    if (!scene->isZooming(factor < 1.0 ? -1.0f : 1.0f))
        return;
    if (centre)
        scene->zoomToCenter();
    else
        scene->zoomTo(point);
    updateViewObject(view);
    view->massstab()->show(true);
}

void VLViewControl::slotInternMouseRelease()
{
    VLViewObject *view = receiver();
    if (view && view->scene()->doMipMapsForCurrentLevel())
        view->scene()->update();
}

EbenenPage *VLViewControl::layerPage() const
{
    MapWindow *window = mapWindow();
    return window ? window->layerPanel()->ebenenPage() : nullptr;
}

void VLViewControl::slotAddItemForSkin(bool textItem, bool added)
{
    if (EbenenPage *page = layerPage())
        page->slotAddPathItem(textItem, added);
}

void VLViewControl::slotDeleteItemForSkin(bool textItem, bool deleted)
{
    if (EbenenPage *page = layerPage())
        page->slotDeletePathItem(textItem, deleted);
}

QCursor VLViewControl::cursor(int kind, int id) const
{
    if ((kind == 0 || kind == 1) && m_cursorLookup)
        return m_cursorLookup(kind, id);
    return QCursor();
}

QCursor VLViewControl::viewCursor() const
{
    QGraphicsView *view = m_activeView ? m_activeView->view() : nullptr;
    return view ? view->cursor() : QCursor();
}

void VLViewControl::setViewCursor(const QCursor &cursor, bool active)
{
    VLViewObject *view = active ? m_activeView : m_otherView;
    if (view && view->view())
        view->view()->viewport()->setCursor(cursor);
}

void VLViewControl::setViewCursor(int kind, int id, bool active)
{
    if (kind == 0 || kind == 1)
        setViewCursor(cursor(kind, id), active);
    else
        setViewCursor(QCursor(), true);
}

void VLViewControl::restoreToolCursor()
{
    // The tool runs on the chosen view, which after a split or a return to one view may be
    // the second view object.
    if (m_activeView)
        m_activeView->paintManager()->setInternCursor(m_activeView->paintManager()->paintMode());
}

bool VLViewControl::isLoading() const
{
    return (m_activeView && m_activeView->isLoading()) || (m_otherView && m_otherView->isLoading());
}

// Completes the restoring of one view once its map is there; a view without a pending restore is
// passed over. The loading flag falls only after the view's parameters and the rest of the scene
// are applied.
void VLViewControl::loading(VLViewObject *view)
{
    if (!view || !view->isLoading())
        return;
    view->setViewParameter();
    fromXmlContinue(view);
    view->setLoading(false);
    // The items are placed in the next turn of the event loop; with the view as receiver the call
    // is dropped if the view is gone by then.
    QTimer::singleShot(0, view, &VLViewObject::slotSetItemsPosition);
}

void VLViewControl::slotLoading()
{
    MapWindow *window = mapWindow();
    if (!window || window->isNormalView()) {
        loading(m_activeView);
        m_sceneElement = QDomElement();
        return;
    }
    // Each view with a pending restore must have loaded its map; a view that reports
    // twice does not stand in for the other.
    if (auto *view = qobject_cast<VLViewObject *>(sender())) {
        if (!m_loadedViews.contains(view))
            m_loadedViews << view;
    }
    // If the first view reports while the second is still loading, the slot returns here; the
    // second view's report then lets both be completed together.
    for (VLViewObject *view : { m_activeView, m_otherView }) {
        if (view && view->isLoading() && !m_loadedViews.contains(view))
            return;
    }
    for (VLViewObject *view : { m_activeView, m_otherView })
        loading(view);
    m_sceneElement = QDomElement();
    QTimer::singleShot(0, window->splitterPage(), &SplitViewPage::slotResizing);
}

QString VLViewControl::mapId(bool view1) const
{
    return view1 ? m_mapId1 : m_mapId2;
}

void VLViewControl::setMapId(const QString &mapId, bool view1)
{
    (view1 ? m_mapId1 : m_mapId2) = mapId.isEmpty() ? QStringLiteral("default") : mapId;
}

// Before there is a view, the id is only noted as that of the first view.
void VLViewControl::slotChangeMapView(const QString &mapId)
{
    if (!m_activeView) {
        setMapId(mapId, true);
        return;
    }
    changeMapView(m_activeView, mapId, false);
}

void VLViewControl::changeMapView(VLViewObject *view, const QString &mapId, bool force)
{
    changeMapViewPrivate(view, mapId, force);
}

void VLViewControl::showDefaultMap(VLViewObject *view)
{
    if (!view)
        return;
    view->restoreDefaultMap(QString());
    // The change is forced because the view's record already names the default map, and the test
    // for an unchanged map would otherwise end it.
    changeMapView(view, view->mapRecord()->mapId(), true);
}

void VLViewControl::restoreLastState(KartenbrowserState *state)
{
    if (!state)
        return;
    // The control's record of the shown maps follows the views: with the record left at
    // "default" (a reload clears it) the main window would take the map page for empty and
    // never bring its panels back.
    if (m_activeView) {
        m_activeView->setCurrentMap(state->mapIdView1);
        // The active view can be either view object, so the record to update is chosen by
        // comparing objects, not by role.
        setMapId(state->mapIdView1, m_activeView == m_viewObject1);
    }
    MapWindow *window = mapWindow();
    if (m_otherView && window && !window->isNormalView()) {
        m_otherView->setCurrentMap(state->mapIdView2);
        setMapId(state->mapIdView2, m_otherView == m_viewObject1);
    }
}

void VLViewControl::windowChanged()
{
    if (m_map3D)
        m_map3D->setMainWindow(qobject_cast<QWidget *>(m_windowObject.data()));
}

// Passes the catalogue to the objects that exist already; those created later receive it in
// viewObject and map3DManager.
void VLViewControl::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
    for (VLViewObject *view : {m_viewObject1, m_viewObject2}) {
        if (!view)
            continue;
        view->setMapManager(catalogue);
        if (PaintItemManager *drawing = view->paintManager())
            drawing->setMapManager(catalogue);
    }
    if (m_map3D)
        m_map3D->setMapManager(catalogue);
}

VLMapManager::Availability VLViewControl::availability(const QString &mapId) const
{
    VLMapManager *maps = mapManager();
    // Without a catalogue a map counts as present, so a change goes straight on to showing it.
    return maps ? maps->availability(mapId) : VLMapManager::Availability::Present;
}

// Only the part before "#" is tested: for "K12#3" that is "K12".
bool VLViewControl::isUsableMapId(const QString &mapId)
{
    return MapFileStructure::isSafeId(mapId.section(QLatin1Char('#'), 0, 0));
}

// The steps build on their order: unchanged and unusable ids end the change first, then the files
// are looked up, and only a map that can be shown or unpacked leads to the question about saving.
// A missing map therefore does not bother the user with it. With `force` a map already on screen
// is loaded again.
void VLViewControl::changeMapViewPrivate(VLViewObject *view, QString mapId, bool force)
{
    if (!view)
        return;
    const MapExt *current = view->mapRecord();
    if (!force && current->mapId() == mapId) {
        // For a map with variants the variant on screen is the one whose legend shows.
        const LegendeManager2 *legend = view->legendeManager();
        if (!current->hasVarianten() || (legend && legend->legendCode() == mapId)) {
            emit signalMapChosen();
            return;
        }
    }
    // An empty id means the map the view has now.
    if (mapId.isEmpty())
        mapId = current->mapId();
    VLMapManager *maps = mapManager();
    const QString atlasId = maps ? maps->atlasId() : QString();
    // For an atlas id "A" this turns away "A_000_00_00" and "A_999_00_00".
    if (!atlasId.isEmpty()
        && (mapId == atlasId + QStringLiteral("_000_00_00") || mapId == atlasId + QStringLiteral("_999_00_00")))
        return;
    if (VLMapManager::isSeitenId(mapId))
        return;
    // Map ids become file and archive names: anything else is refused before it gets there.
    if (!isUsableMapId(mapId)) {
        ApplicationServices::wLog(Log::Warn, QStringLiteral("Map id refused: \"%1\"").arg(mapId));
        return;
    }
    // One look at the map's files decides between asking for a download, unpacking first
    // and showing it.
    const VLMapManager::Availability files = availability(mapId);
    if (files == VLMapManager::Availability::Missing) {
        handleMissingMap({ mapId });
        view->clearLocationPending();
        return;
    }
    // True means the user chose to save first; this change is then dropped and has to be asked for
    // again.
    if (interactiveChange && saveChangedSzene())
        return;
    // A new change replaces one that is still waiting; with the flag down, reports about the old
    // archives no longer complete anything.
    m_mapChangePending = false;
    if (files == VLMapManager::Availability::Packed) {
        // The pending state is set before the archives are queued, because the unpacking reports
        // are checked against it.
        m_mapChangePending = true;
        m_pendingMapId = mapId;
        m_pendingView = view;
        QStringList ids = variantenIdListFrom(mapId);
        // A packed map the catalogue does not list is still its own archive.
        if (ids.isEmpty())
            ids << mapId;
        handlePackedMap(ids);
        return;
    }
    showMapPrivate(view, mapId);
}

// Shows a map whose files are in place; both the direct way and the end of unpacking lead here.
// The id is recorded for the first or second view by comparing the view object.
void VLViewControl::showMapPrivate(VLViewObject *view, const QString &mapId)
{
    if (!view)
        return;
    if (is3DStarted())
        m_map3D->slotClickedItem(1);
    view->changeMap(mapId);
    setMapId(mapId, view == m_viewObject1);
    // A change that follows an offer to save finds the flag down and is not reported as chosen by
    // the user. The flag is raised again right after, so it holds for one change.
    if (interactiveChange)
        emit signalMapChosen();
    interactiveChange = true;
    emit signalMapShown(mapId);
    if (VLMapManager *maps = mapManager())
        maps->addToVerlauf(mapId);
    // The scene is the receiver, so the delayed repaint is dropped if the scene is deleted within
    // the 150 ms.
    QTimer::singleShot(150, view->scene(), [scene = view->scene()] { scene->update(); });
}

int VLViewControl::ask(const QString &title, const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    // Without a way to ask, nothing is decided for the user.
    if (!box)
        return QMessageBox::No;
    return box->question(services->parentWidget(), title, text, QMessageBox::Yes | QMessageBox::No);
}

void VLViewControl::inform(const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->plainInformation(services->parentWidget(), tr("Information"), text, QMessageBox::Ok);
}

// Asks once for all missing maps and leaves the download to the receiver of signalDownloadMaps.
// Two maps are listed as "A" und "B", by title, or by id without a catalogue; the wording follows
// their number.
void VLViewControl::handleMissingMap(const QStringList &mapIds)
{
    if (mapIds.isEmpty())
        return;
    VLMapManager *maps = mapManager();
    QString list;
    for (const QString &id : mapIds) {
        if (!list.isEmpty())
            list += tr(" und ");
        list += QStringLiteral("\"%1\"").arg(maps ? maps->titelFrom(id) : id);
    }
    const QString text = mapIds.size() == 1
        ? tr("Es soll die Karte ") + list
            + tr(" angezeigt werden. Diese Karte befindet sich nicht in Ihrem Materialverzeichnis. Möchten Sie diese "
                 "Karte jetzt herunterladen?")
        : tr("Es sollen die Karten ") + list
            + tr(" angezeigt werden. Diese Karten befinden sich nicht in Ihrem Materialverzeichnis. Möchten Sie "
                 "diese Karten jetzt herunterladen?");
    if (ask(tr("Fehlendes Kartenmaterial"), text) == QMessageBox::Yes)
        emit signalDownloadMaps(mapIds);
}

// True means the user wants to save and the caller must stop. The flag then goes down so that the
// question is not repeated: the next call here raises it and returns false, and a map change skips
// the question until showMapPrivate raises it.
bool VLViewControl::saveChangedSzene()
{
    if (!interactiveChange) {
        interactiveChange = true;
        return false;
    }
    // Only drawn items make the question worthwhile; without them the scene is left unasked.
    if (!m_activeView || !m_activeView->paintManager()->hasPaintItem())
        return false;
    if (ask(tr("Achtung"), tr("Möchten Sie die aktuelle Szene speichern?")) != QMessageBox::Yes)
        return false;
    interactiveChange = false;
    if (MapWindow *window = mapWindow())
        window->offerSceneSaving();
    return true;
}

// Lists the ids whose files belong to a map: all variants if the catalogue marks it as having
// them, otherwise the given id alone. An unknown map gives an empty list, which callers have to
// handle.
QStringList VLViewControl::variantenIdListFrom(const QString &mapId) const
{
    VLMapManager *maps = mapManager();
    const MapInfoExt *entry = maps ? maps->mapInfoExt(mapId.section(QLatin1Char('#'), 0, 0)) : nullptr;
    if (!entry)
        return QStringList();
    if (entry->flag(MapVarianten) && entry->varianten)
        return entry->varianten->mapIds;
    return { mapId };
}

void VLViewControl::setUnzipWorker(Unzip2 *unzip)
{
    // The previous worker is cut off first, so its reports cannot complete a change that waits for
    // the new one.
    if (m_unzip)
        disconnect(m_unzip, nullptr, this, nullptr);
    m_unzip = unzip;
    if (!unzip)
        return;
    connect(unzip, &Unzip2::signalUnzipFinished, this, &VLViewControl::slotUnzipFinished);
    connect(unzip, &Unzip2::signalUnzipped, this, &VLViewControl::slotUnzipped);
}

Unzip2 *VLViewControl::unzipWorker() const
{
    return m_unzip;
}

VLViewObject *VLViewControl::pendingView() const
{
    return m_pendingView;
}

// Queues the archives of the pending change and notes each one it waits for. Ids that are unusable
// or not packed are skipped, so of three variants with one unpacked already only two are awaited.
void VLViewControl::handlePackedMap(const QStringList &mapIds)
{
    m_pendingArchives.clear();
    VLMapManager *maps = mapManager();
    const MapFileStructure *files = maps ? maps->produkt() : nullptr;
    for (const QString &id : mapIds) {
        if (!maps || !files || !isUsableMapId(id) || !maps->isPacked(id))
            continue;
        const QFileInfo archive(files->mapFilePath(id, MapFileStructure::MapArchive));
        UnzipInfo info;
        info.folder = archive.absolutePath();
        info.name = id;
        info.flags = UnzipInfo::DeleteArchive | UnzipInfo::ReportId;
        m_pendingArchives << id;
        if (m_unzip)
            m_unzip->add(info);
    }
    // The worker is started once, after the whole list has been queued.
    if (m_unzip)
        m_unzip->arm();
}

void VLViewControl::slotUnzipFinished(const QString &mapId)
{
    // Only the archives of the awaited change complete it; reports of other unpacking
    // (downloads, another change) leave it waiting.
    if (!m_mapChangePending || !m_pendingArchives.contains(mapId))
        return;
    // With two archives awaited, the first report removes its id and returns below; the second
    // empties the list and lets the map be shown.
    m_pendingArchives.removeAll(mapId);
    if (!m_pendingArchives.isEmpty())
        return;
    m_mapChangePending = false;
    const QString mapId2 = m_pendingMapId;
    showMapPrivate(m_pendingView, mapId2);
    // The relief view and the exercises follow the map, since both belong to the map now on
    // screen. Each flag is lowered before its action starts.
    if (m_reliefPending) {
        m_reliefPending = false;
        showReliefPrivate(mapId2);
    }
    if (m_exercisesPending) {
        m_exercisesPending = false;
        startExercises(mapId2);
    }
    m_pendingMapId.clear();
}

// Handles failures only; success is left to slotUnzipFinished. One archive that fails gives up the
// whole change, including a waiting relief view or exercises, even if other variants were
// unpacked.
void VLViewControl::slotUnzipped(const QString &mapId, bool ok)
{
    if (ok || !m_mapChangePending || !m_pendingArchives.contains(mapId))
        return;
    VLMapManager *maps = mapManager();
    // The title has to be fetched before the pending id is cleared below; if it is empty, the
    // message names the archive's id.
    const QString title = maps ? maps->titelFrom(m_pendingMapId) : m_pendingMapId;
    m_mapChangePending = false;
    m_reliefPending = false;
    m_exercisesPending = false;
    m_pendingArchives.clear();
    m_pendingMapId.clear();
    m_pendingView = nullptr;
    inform(tr("Die Karte \"%1\" konnte nicht entpackt werden.").arg(title.isEmpty() ? mapId : title));
}

void VLViewControl::slotShow3dView(const QString &mapId)
{
    show3DView(mapId);
}

// Changes the map first and opens the relief view once the files allow it: at once for a present
// map, after unpacking for a packed one. A suffix is dropped, so "K12#3" opens "K12".
void VLViewControl::show3DView(const QString &mapId)
{
    const QString id = mapId.section(QLatin1Char('#'), 0, 0);
    slotChangeMapView(id);
    m_reliefPending = false;
    const VLMapManager::Availability files = availability(id);
    // The map change above has already dealt with the missing map, so nothing more is said here.
    if (files == VLMapManager::Availability::Missing)
        return;
    if (files == VLMapManager::Availability::Packed) {
        // Only when this very change waits for its archives; a refused change opens nothing.
        m_reliefPending = m_mapChangePending && m_pendingMapId == id;
        return;
    }
    showReliefPrivate(id);
}

void VLViewControl::show3DViewVarianten(const QString &mapId)
{
    showReliefPrivate(mapId.section(QLatin1Char('#'), 0, 0));
}

// Opens the relief view only if every variant of the map has its relief file; a single one missing
// ends in a message. A map unknown to the catalogue ends without one.
void VLViewControl::showReliefPrivate(const QString &mapId)
{
    const QString id = mapId.section(QLatin1Char('#'), 0, 0);
    const QStringList ids = variantenIdListFrom(id);
    if (ids.isEmpty()) {
        m_reliefPending = false;
        return;
    }
    VLMapManager *maps = mapManager();
    const MapFileStructure *files = maps ? maps->produkt() : nullptr;
    for (const QString &variant : ids) {
        const QString relief = files ? files->mapFilePath(variant, MapFileStructure::ReliefFile) : QString();
        if (relief.isEmpty() || !QFileInfo::exists(relief)) {
            inform(tr("Das ausgewählte 3D Blockbild steht leider nicht zur Verfügung."));
            m_reliefPending = false;
            return;
        }
    }
    if (m_activeView)
        m_activeView->restoreCursor();
    // map3DManager() creates the manager on first use, so this call has to come before m_map3D is
    // used directly.
    map3DManager()->setViewObject(m_activeView);
    m_map3D->showRelief(id);
    m_reliefPending = false;
    emit signalShow3DView(id);
}

// Works like show3DView, with exercises in place of the relief view, but first puts an active
// drawing tool away by choosing the pointer.
void VLViewControl::slotShowAufgaben(const QString &mapId)
{
    MapWindow *window = mapWindow();
    if (m_activeView && m_activeView->paintManager()->paintMode() != 0 && window)
        window->choosePointerTool();
    const QString id = mapId.section(QLatin1Char('#'), 0, 0);
    slotChangeMapView(id);
    m_exercisesPending = false;
    const VLMapManager::Availability files = availability(id);
    if (files == VLMapManager::Availability::Missing)
        return;
    if (files == VLMapManager::Availability::Packed) {
        // As with the relief view, the exercises wait only if this very change is the pending one;
        // after a refused change they do not start.
        m_exercisesPending = m_mapChangePending && m_pendingMapId == id;
        return;
    }
    startExercises(id);
}

void VLViewControl::startExercises(const QString &mapId)
{
    emit signalShowAufgaben(mapId);
}

bool VLViewControl::is3DStarted() const
{
    return m_map3D && m_map3D->isStarted();
}

void VLViewControl::show3DWidget(bool show)
{
    if (is3DStarted())
        m_map3D->showWidget(show);
}

void VLViewControl::slotIndexChangedView(int, int)
{
    if (!is3DStarted() || !m_map3D->viewObject())
        return;
    const QObject *from = sender();
    // Only the slider of the view the 3D view was opened from moves it, for example
    // "ViewObject1_ViewTimeslider". The cast relies on this slot being connected to Timeslider
    // signals alone.
    if (from && from->objectName() == m_map3D->viewObject()->objectName() + QStringLiteral("_ViewTimeslider"))
        m_map3D->setStep(static_cast<const Timeslider *>(from)->step());
}
