/*
 * Holds the map record of a view and turns map changes, layer selections and located places into
 * calls on its scene. setCurrentMap fills the record; viewEbene then either changes segments of
 * the shown map or goes through showMap, which hands over the file and can start a new view. Two
 * things wait for such a view: a deferred place, kept until newViewFinished, and a view parameter,
 * kept in the record until setViewParameter applies it. Subclasses supply the scene and override
 * single steps, such as the handing over of files.
 */
#include "ViewObject.h"

#include "ApplicationServices.h"
#include "MainGraphicsView.h"
#include "MapExt.h"
#include "MoveZoomScene.h"
#include "RectItem.h"
#include "SCol.h"
#include "SKvLayer.h"
#include "ViewScene2.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPen>

#include <cmath>

namespace {
const QString kObjectDefaultMap = QStringLiteral("default");
const QString kObjectAllLayers = QStringLiteral("Alle");
const QString kObjectGreyMap = QStringLiteral("Graue Karte");
constexpr qreal kFrameZ = 890;
constexpr float kLocationZoom = 2.0f;
} // namespace

ViewObject::ViewObject(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

ViewObject::~ViewObject()
{
    // The active frame is not deleted here: it was added to the scene, which owns its items.
    delete m_mapRecord;
}

void ViewObject::setDrawingLayer(std::unique_ptr<ViewDrawingLayer> layer)
{
    // Destroys the previous layer, so whoever gave that layer to a scene must detach it before
    // this call.
    m_drawingLayer = std::move(layer);
}

// The path for a map with a single file, which the scene knows as segment 0. The checks that can
// end the call early come before the wait cursor is set; after that, each branch either restores
// it or leaves it to the finished view.
void ViewObject::viewEbene(const QStringList &layers)
{
    if (!m_mapRecord)
        return;
    // Does not apply while a scene is being restored, when the map must be drawn even if its list
    // is already set.
    if (m_mapRecord->isListShown(layers) && !m_loading) {
        restoreCursor();
        return;
    }
    ViewScene2 *shown = mapScene();
    if (!m_view || !shown)
        return;
    if (m_mapRecord->mapId() != kObjectDefaultMap)
        setWaitCursor();
    if (layers.isEmpty()) {
        m_mapRecord->setLayerList(QStringList(kObjectAllLayers));
        showMap();
        return;
    }
    if (layers.first() == kObjectAllLayers) {
        m_mapRecord->setLayerList(layers);
        m_mapRecord->clearEbenenListe();
        shown->setBeginUpdateSegments();
        shown->setUpdateSegments(m_mapRecord->idxFile(), 0);
        shown->setEndUpdateSegments();
        restoreCursor();
        shown->update(QRectF());
        emit signalShowLegendeItem(layers);
        return;
    }
    if (layers.first() == kObjectGreyMap) {
        shown->setColoredOverlay(!shown->isColoredOverlay(), QColor());
        // Nothing is rendered anew, so no finished view would take the wait cursor down.
        restoreCursor();
        return;
    }
    int count = 0;
    SKvLayer *records = m_mapRecord->viewLayer(layers, m_mapRecord->layerPath(), &count);
    // Comes before the lists are stored: a selection that yields no records leaves the record and
    // the picture as they were.
    if (!records || count <= 0) {
        restoreCursor();
        return;
    }
    m_mapRecord->setEbenenListe(layers);
    m_mapRecord->setLayerList(layers);
    shown->setBeginRenderSegments();
    shown->setRenderSegments(records, count, 0);
    shown->setEndRenderSegments();
    if (shown->isColoredOverlay())
        shown->setColoredOverlay(false, QColor());
    emit signalShowLegendeItem(layers);
    // The cursor comes down when the scene reports the finished render.
    if (m_mapRecord->hasViewParameter())
        showMap();
    else
        shown->update(QRectF());
}

void ViewObject::showCurrentMap()
{
    if (m_mapRecord)
        viewEbene(m_mapRecord->ebenenListe());
}

void ViewObject::showMap()
{
    ViewScene2 *shown = mapScene();
    if (!shown || !m_mapRecord)
        return;
    // Virtual: a map with variants hands over its whole file list here. It runs while a default
    // parameter is still in the record, because it passes on whether there is one.
    setMapFilename();
    if (shown->isColoredOverlay())
        shown->setColoredOverlay(false, QColor());
    shown->setShowInScreen(true);
    if (m_mapRecord->hasViewParameter()) {
        shown->setNewView(true);
        shown->setLoadScene(true);
        // A default parameter has done its work once the new view is requested, so it is removed
        // here. A restored one stays for setViewParameter.
        if (m_mapRecord->defaultViewSet()) {
            m_mapRecord->setDefaultViewSet(false);
            shown->setShowInScreen(true);
            m_mapRecord->setViewParameter(false, TMapViewParameter());
        }
    } else {
        shown->setShowInScreen(true);
    }
    shown->update(QRectF());
    // A new view takes the cursor down when it is finished. Without one no such report is to be
    // expected here.
    if (!shown->isNewView())
        restoreCursor();
}

void ViewObject::showPlaceholder() {}

void ViewObject::setMapFilename()
{
    ViewScene2 *shown = mapScene();
    if (!shown || !m_mapRecord)
        return;
    shown->setViewOrder(0);
    shown->setFileName(m_mapRecord->idxFile(), m_mapRecord->hasViewParameter());
}

void ViewObject::showSavedLocation()
{
    m_locationPending = false;
    const RegisterNodeInfo place = m_savedLocation;
    internShowLocation(place);
}

ViewScene2 *ViewObject::mapScene() const
{
    // Null when there is no scene or it is of another type, which is why the callers check the
    // result.
    return dynamic_cast<ViewScene2 *>(scene());
}

void ViewObject::setToView(QGraphicsView *view)
{
    if (!view)
        return;
    // Asked before setScene below changes the answer. Gestures are set up only for a view that had
    // no scene, so a repeated call does not connect them twice.
    const bool firstScene = !view->scene();
    if (firstScene) {
        view->viewport()->grabGesture(Qt::SwipeGesture);
        view->viewport()->grabGesture(Qt::PanGesture);
        view->viewport()->grabGesture(Qt::PinchGesture);
    }
    m_view = view;
    view->setScene(scene());
    view->setAttribute(Qt::WA_MouseTracking);
    if (firstScene) {
        auto *mapView = qobject_cast<MainGraphicsView *>(view);
        auto *moveZoom = dynamic_cast<MoveZoomScene *>(scene());
        if (mapView && moveZoom)
            connect(mapView, &MainGraphicsView::signalGesture, moveZoom, &MoveZoomScene::slotGesture);
    }
}

void ViewObject::setCurrentMap(const QString &id)
{
    m_requestedMapId = id;
    if (!m_mapRecord)
        m_mapRecord = new MapExt;
    // Must be read before setMap puts the new id into the record.
    m_previousMapId = m_mapRecord->mapId();
    m_mapRecord->setMap(id, m_loading);
    // The variant opened: a scene names it until the time slider moves. Taken as the
    // group's first, a scene restored on a later variant was saved again on the first
    // while its time slider stayed on the later one.
    m_variantIndex = 0;
    if (m_mapRecord->hasVarianten()) {
        for (int i = 0; i < m_mapRecord->variantenCount(); ++i) {
            // With the variants A, B and C and B opened, the index becomes 1; if none matches it
            // stays 0.
            if (m_mapRecord->variantenMapIdAt(i) == m_mapRecord->mapId()) {
                m_variantIndex = i;
                break;
            }
        }
    }
}

// Pointers obtained from mapRecord() before this call must not be used after it. The next
// setCurrentMap makes a new record.
void ViewObject::deleteMapRecord()
{
    delete m_mapRecord;
    m_mapRecord = nullptr;
}

// Empties the record before filling it again. An empty id stands for "default"; resetCurrentMap
// passes the id last asked for instead.
void ViewObject::restoreDefaultMap(const QString &id)
{
    if (m_mapRecord)
        m_mapRecord->reset();
    setCurrentMap(id.isEmpty() ? kObjectDefaultMap : id);
}

void ViewObject::resetCurrentMap()
{
    if (!m_requestedMapId.isEmpty())
        restoreDefaultMap(m_requestedMapId);
}

void ViewObject::activeRect(bool active)
{
    if (!m_activeFrame) {
        m_activeFrame = new RectItem;
        m_activeFrame->setZValue(kFrameZ);
        m_activeFrame->setPen(QPen(QBrush(SCol::c(200)), 2 * ApplicationServices::currentScale(), Qt::SolidLine,
                                   Qt::SquareCap, Qt::MiterJoin));
        m_activeFrame->hide();
        scene()->addItem(m_activeFrame);
    }
    m_activeFrame->setVisible(active);
    // A hidden frame does not follow the scene rectangle, so it has to be placed anew whenever it
    // is shown.
    if (m_activeFrame->isVisible())
        placeFrame(scene()->sceneRect());
    if (m_drawingLayer)
        m_drawingLayer->setItemsPosition();
}

void ViewObject::slotSceneRectChanged(const QRectF &rect)
{
    if (m_activeFrame && m_activeFrame->isVisible())
        placeFrame(rect);
    if (m_drawingLayer)
        m_drawingLayer->setItemsPosition();
}

void ViewObject::placeFrame(const QRectF &sceneRect)
{
    // A scene of 800 x 600 gives a frame at (1,1) of 798 x 598. At a scale of 1 the pen is 2 wide
    // and centred on that edge, so the whole line lies inside the scene.
    m_activeFrame->setRect(sceneRect.adjusted(1, 1, -1, -1));
}

void ViewObject::setWaitCursor()
{
    if (m_view)
        m_view->viewport()->setCursor(Qt::WaitCursor);
}

void ViewObject::restoreCursor()
{
    if (m_view)
        m_view->viewport()->setCursor(Qt::ArrowCursor);
    // Also takes back one application-wide cursor; Qt ignores the call when none is set.
    QGuiApplication::restoreOverrideCursor();
}

// Compares with -1 under a relative tolerance, as rounding may have changed the value slightly. -1
// itself gives 0 <= 1 and is true; -1.001 gives about 1e9 against 1 and is false; 0 gives 1e12
// against 0 and is false.
bool ViewObject::isMinusOne(double c)
{
    return std::abs(c + 1) * 1e12 <= std::min(std::abs(c), 1.0);
}

void ViewObject::showLocation(const RegisterNodeInfo &place, bool deferred)
{
    // A call of either kind drops a place that is still waiting, so only the latest request is
    // shown.
    m_locationPending = false;
    if (deferred) {
        m_savedLocation = place;
        m_locationPending = true;
    } else {
        internShowLocation(place);
    }
}

void ViewObject::internShowLocation(const RegisterNodeInfo &place)
{
    // A position of (-1,-1) means that there is no place to show. The same value in the box corner
    // below means a point without an extent.
    if (isMinusOne(place.position.x()) && isMinusOne(place.position.y()))
        return;
    ViewScene2 *shown = mapScene();
    if (!shown || !m_mapRecord)
        return;
    if (isMinusOne(place.boxTopLeft.x()) && isMinusOne(place.boxTopLeft.y())) {
        QPointF pixel = place.position;
        m_mapRecord->mapCoordinates(&pixel);
        shown->moveToPosition(float(pixel.x()), float(pixel.y()), kLocationZoom);
        // The middle three quarters of the view.
        const qreal w = shown->sceneRect().width();
        const qreal h = shown->sceneRect().height();
        // In a view of 800 x 600 the highlight measures 600 x 450 and starts at (100,75).
        const float sw = float(0.75 * w);
        const float sh = float(0.75 * h);
        shown->setHighlightRect(QRectF((w - sw) / 2, (h - sh) / 2, sw, sh), true);
        shown->update(QRectF());
        return;
    }
    // The middle is taken in the place's own coordinates and converted to map pixels afterwards:
    // corners (10,20) and (30,60) give (20,40).
    QPointF centre = place.boxTopLeft + (place.boxBottomRight - place.boxTopLeft) / 2;
    m_mapRecord->mapCoordinates(&centre);
    shown->moveToPosition(float(centre.x()), float(centre.y()), kLocationZoom);
    shown->setHighlightRect(QRectF(place.boxTopLeft, QSizeF(place.boxBottomRight.x() - place.boxTopLeft.x(),
                                                            place.boxBottomRight.y() - place.boxTopLeft.y())),
                            true);
}

void ViewObject::newViewFinished()
{
    if (!m_locationPending)
        return;
    // Virtual, so a subclass can show more than the base class keeps. The flag is cleared
    // whichever version ran, and later views do not jump to the place again.
    showSavedLocation();
    m_locationPending = false;
}

SceneViewState ViewObject::sceneViewState() const
{
    SceneViewState state;
    ViewScene2 *shown = mapScene();
    if (!m_mapRecord || !shown) {
        state.valid = false;
        return state;
    }
    state.mapId = m_mapRecord->mapId();
    // The variant at the stored index names the map; the record's own id is used if that variant
    // has none.
    if (m_mapRecord->hasVarianten()) {
        const QString variant = m_mapRecord->variantenMapIdAt(m_variantIndex);
        if (!variant.isEmpty())
            state.mapId = variant;
    }
    state.zoom = shown->getZoomLevel();
    // The map pixel under the middle of the viewport. It is stored as a share of the map size:
    // pixel (1000,1500) of a 4000 x 3000 map gives 0.25 and 0.5.
    const QPointF centre = shown->pixelPos(QPointF(shown->viewInfo()->viewWidth / 2, shown->viewInfo()->viewHeight / 2));
    const QSize size = m_mapRecord->dimension();
    // A map without a size (the placeholder, an unreadable file) has no relative centre;
    // a division by zero would put "inf" or "nan" into the user's scene file.
    const bool sized = size.width() > 0 && size.height() > 0;
    state.x1 = sized ? double(float(centre.x()) / float(size.width())) : 0.0;
    state.y1 = sized ? double(float(centre.y()) / float(size.height())) : 0.0;
    state.colored = shown->isColoredOverlay();
    if (m_mapRecord->hasEbenenListe())
        state.layers = m_mapRecord->ebenenListe();
    return state;
}

void ViewObject::toXml(QDomElement element) const
{
    if (element.isNull())
        return;
    SceneFileWriter::appendMapInfo(element, sceneViewState());
}

void ViewObject::fromXml(const QDomElement &element)
{
    // An element without a map id leaves the present record untouched.
    if (element.isNull() || element.attribute(QStringLiteral("mapId")).isEmpty())
        return;
    if (!m_mapRecord)
        m_mapRecord = new MapExt;
    m_mapRecord->fromXml(element);
}

void ViewObject::setViewParameter()
{
    if (!m_mapRecord || !m_mapRecord->hasViewParameter())
        return;
    auto *shown = dynamic_cast<MoveZoomScene *>(scene());
    if (!shown)
        return;
    const TMapViewParameter parameter = m_mapRecord->viewParameter();
    shown->setColoredOverlay(parameter.colored, QColor());
    // The move is enclosed by pressed and released, as the scene's interactive moves are told
    // apart by these calls.
    shown->pressed();
    // A relative centre is turned back into map pixels, the reverse of sceneViewState: 0.25 of a
    // width of 4000 is 1000. Otherwise only the zoom is applied.
    if (parameter.relative) {
        const QSize size = m_mapRecord->dimension();
        shown->moveToPosition(float(size.width() * parameter.x), float(size.height() * parameter.y),
                              float(parameter.zoom));
    } else {
        shown->move(float(parameter.zoom));
    }
    shown->released();
    // Applied once: as long as a parameter is set, viewEbene would go through showMap and build a
    // new view at each layer selection.
    m_mapRecord->setViewParameter(false, TMapViewParameter());
}
