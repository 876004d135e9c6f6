/*
 * Spreads a list of map files over up to three overlaid MapView renderers and drives them as one
 * picture. Setting the file names only records them; initialize() then loads file i into renderer
 * i, and display() draws the renderers in the order held by the shown list, the first one at the
 * bottom. Renderers are created when first asked for and share one ViewInfo, so pan and zoom are
 * common to them. A slider fades between neighbouring files by swapping files into the renderers,
 * reordering the list and changing the blends.
 */
#include "MapViewManager.h"

#include <QFileInfo>
#include <QGraphicsScene>
#include <QtGlobal>

MapViewManager::MapViewManager(QGraphicsScene *scene)
    : m_viewInfo(new ViewInfo)
    , m_scene(scene)
{
}

MapViewManager::~MapViewManager()
{
    // The renderers hold a pointer to the shared ViewInfo, so they go first. Their destruction
    // needs the scene's GL context to be current.
    deleteViews();
    delete m_viewInfo;
}

void MapViewManager::deleteViews()
{
    qDeleteAll(m_mapViews);
    // Without the clear the map would keep dangling pointers, which mapView() would hand out
    // instead of creating new renderers.
    m_mapViews.clear();
}

void MapViewManager::repaint()
{
    // A null rectangle makes Qt schedule the whole scene for redrawing.
    if (m_scene)
        m_scene->update(QRectF());
}

void MapViewManager::setFileNameList(const QStringList &files, bool force)
{
    // An empty list leaves the previous files, ids and shown views as they are.
    if (files.isEmpty())
        return;
    m_force = force;
    const QString first = files.first();
    // Only a different first file or force marks a new view; a change further down the list does
    // not.
    if (first != m_firstFileName || force) {
        m_firstFileName = first;
        m_newView = true;
        m_fileId = QFileInfo(first).baseName().remove(QStringLiteral("K_"));
    }
    m_fileNames = files;
    m_mapIds.clear();
    // The id is the base name without "K_": "dir/K_12.idx" gives "12". Ids keep the order of the
    // files, so activeMapId() can use the same index.
    for (const QString &file : files)
        m_mapIds << QFileInfo(file).baseName().remove(QStringLiteral("K_")).remove(QStringLiteral(".idx"));
    m_shownViews.clear();
    // At most three renderers are shown: five files give 0, 1, 2, and the remaining two are
    // reached through the slider.
    for (int i = 0; i < qMin(files.size(), 3); ++i)
        m_shownViews << i;
}

void MapViewManager::setFileName(const QString &file, bool force)
{
    setFileNameList(QStringList(file), force);
}

QString MapViewManager::activeMapId(int index) const
{
    if (index < 0 || index >= m_mapIds.size())
        return QStringLiteral("-1");
    return m_mapIds.at(index);
}

bool MapViewManager::changeMapIntern(int view, const QString &file)
{
    MapView *renderer = mapView(view);
    // A renderer that already has the file keeps its textures, so repeated slider moves within one
    // segment do not reload anything.
    if (renderer->fileName() == file)
        return true;
    return renderer->initializeUpdate(file);
}

MapView *MapViewManager::mapView(int index)
{
    // Never returns null: an unknown index gets a new renderer, owned by the map until
    // deleteViews(). Even plain getters that go through here can therefore create one.
    MapView *view = m_mapViews.value(index, nullptr);
    if (!view) {
        view = new MapView(m_viewInfo);
        m_mapViews.insert(index, view);
    }
    return view;
}

void MapViewManager::initialize()
{
    for (int i = 0; i < shownCount(); ++i) {
        MapView *view = mapView(i);
        // value() yields an empty name past the end of the list, which the renderer refuses, and
        // it then draws nothing.
        view->initialize(m_fileNames.value(i));
        if (i > 0 && m_viewOrder == 1)
            view->setBlend(0.0f);
    }
}

bool MapViewManager::isInitialize() const
{
    for (int i = 0; i < shownCount(); ++i) {
        // Looks the renderer up directly, because this const query must not create one; a missing
        // renderer counts as not initialized.
        const MapView *view = m_mapViews.value(i, nullptr);
        if (view && view->isInitialized())
            return true;
    }
    return false;
}

void MapViewManager::display()
{
    // The background comes from renderer 0 whatever the drawing order, and is set even when no
    // view is shown.
    mapView(0)->setClearColor();
    if (m_shownViews.isEmpty())
        return;
    mapView(m_shownViews.first())->display();
    for (int i = 1; i < m_shownViews.size(); ++i) {
        MapView *view = mapView(m_shownViews.at(i));
        // A changed order is applied to the upper views once, on the next paint: order 1 hides
        // them, any other shows them fully. Doing it on each paint would overwrite the blends set
        // by the slider.
        if (m_viewOrderChanged)
            view->setBlend(m_viewOrder == 1 ? 0.0f : 1.0f);
        view->display();
    }
    m_viewOrderChanged = false;
}

void MapViewManager::setViewOrder(ViewOrder order)
{
    if (order == m_viewOrder)
        return;
    m_viewOrderChanged = true;
    m_viewOrder = order;
    repaint();
}

void MapViewManager::center(float scale)
{
    for (int index : qAsConst(m_shownViews))
        mapView(index)->center(scale);
}

void MapViewManager::zoomToCenter()
{
    for (int index : qAsConst(m_shownViews))
        mapView(index)->zoomToCenter();
}

void MapViewManager::zoomTo(QPointF point)
{
    for (int index : qAsConst(m_shownViews))
        mapView(index)->zoomTo(point);
}

void MapViewManager::mouseWheel(bool toCenter, QPointF point)
{
    for (int index : qAsConst(m_shownViews))
        mapView(index)->mouseWheel(toCenter, point);
}

void MapViewManager::mouseMove(QPointF offset)
{
    // The pan lives in the shared ViewInfo, so moving through one renderer moves them all.
    if (!m_shownViews.isEmpty())
        mapView(m_shownViews.first())->mouseMove(offset);
}

bool MapViewManager::isUpdateForCurrentLevel()
{
    for (int index : qAsConst(m_shownViews))
        if (mapView(index)->isUpdateForCurrentLevel())
            return true;
    return false;
}

bool MapViewManager::isUpdateForOtherLevel()
{
    for (int index : qAsConst(m_shownViews))
        if (mapView(index)->isUpdateForOtherLevel())
            return true;
    return false;
}

bool MapViewManager::doMipMapsForCurrentLevel()
{
    bool any = false;
    // The call stands left of the || so that each shown view gets its loading step; the other way
    // round, the first success would skip the views after it.
    for (int index : qAsConst(m_shownViews))
        any = mapView(index)->doMipMapsForCurrentLevel() || any;
    return any;
}

bool MapViewManager::takeDamageReport()
{
    bool any = false;
    // Asks all renderers, including those not shown, without stopping early. Each report is handed
    // out once, so two damaged files found together give a single true.
    for (MapView *view : qAsConst(m_mapViews))
        any = view->takeDamageReport() || any;
    return any;
}

bool MapViewManager::doMipMapsForOtherLevel()
{
    bool any = false;
    for (int index : qAsConst(m_shownViews))
        any = mapView(index)->doMipMapsForOtherLevel() || any;
    return any;
}

void MapViewManager::moveToPosition(float x, float y, float scale)
{
    for (int i = 0; i < shownCount(); ++i)
        mapView(i)->moveToPosition(x, y, scale);
}

void MapViewManager::setShowInScreen(bool on)
{
    for (int i = 0; i < shownCount(); ++i)
        mapView(i)->setShowInScreen(on);
}

void MapViewManager::setScaleWithSceneRect(bool on)
{
    for (int i = 0; i < shownCount(); ++i)
        mapView(i)->setScaleWithSceneRect(on);
}

void MapViewManager::setLoadScene(bool on)
{
    for (int i = 0; i < shownCount(); ++i)
        mapView(i)->setLoadScene(on);
}

void MapViewManager::setColoredOverlay(bool on, const QColor &colour)
{
    for (int i = 0; i < shownCount(); ++i) {
        MapView *view = mapView(i);
        view->setColoredOverlay(on);
        // An invalid colour switches the overlay but keeps the colour set before.
        if (colour.isValid())
            view->setOverlayColor(float(colour.redF()), float(colour.greenF()), float(colour.blueF()),
                                  float(colour.alphaF()));
    }
}

void MapViewManager::setBackgroundColor(const QColor &colour)
{
    setBackgroundColor(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), float(colour.alphaF()));
}

void MapViewManager::setBackgroundColor(float r, float g, float b, float a)
{
    for (int i = 0; i < shownCount(); ++i)
        mapView(i)->setBackgroundColor(r, g, b, a);
}

void MapViewManager::renderSegments()
{
    for (int i = 0; i < shownCount(); ++i)
        mapView(i)->renderSegments();
}

void MapViewManager::updateSegments()
{
    for (int i = 0; i < shownCount(); ++i)
        mapView(i)->updateSegments();
}

void MapViewManager::setRenderSegments(const SKvLayer *layers, int count, int view)
{
    mapView(view)->setRenderSegments(layers, count);
}

void MapViewManager::setUpdateSegments(const QString &file, int view)
{
    mapView(view)->setUpdateSegments(file);
}

QPointF MapViewManager::pixelCoordinate(const QPointF &screenPoint)
{
    // Renderer 0 can answer for all, since the transform comes from the shared view state.
    return mapView(0)->pixelCoordinate(screenPoint);
}

QPointF MapViewManager::screenCoordinate(const QPointF &mapPoint)
{
    return mapView(0)->screenCoordinate(mapPoint);
}

int MapViewManager::getMipMapLevel()
{
    return mapView(0)->mipMapLevel();
}

bool MapViewManager::isColoredOverlay()
{
    return mapView(0)->isColoredOverlay();
}

bool MapViewManager::isLoadScene()
{
    return mapView(0)->isLoadScene();
}

QRect MapViewManager::getMapRect()
{
    return mapView(0)->mapRect();
}

double MapViewManager::getZoomLevel() const
{
    return m_viewInfo->scale * m_viewInfo->zoomFactor;
}

QPointF MapViewManager::getTranslateLevel() const
{
    return QPointF(m_viewInfo->translateX, m_viewInfo->translateY);
}

void MapViewManager::setTranslateLevel(QPointF pan)
{
    // Writes the shared pan directly and does not ask for a repaint.
    m_viewInfo->translateX = pan.x();
    m_viewInfo->translateY = pan.y();
}

std::pair<int, int> MapViewManager::getMapDimension() const
{
    return { int(m_viewInfo->mapWidth), int(m_viewInfo->mapHeight) };
}

bool MapViewManager::sliderIndexValueChanged(int index, int value)
{
    // Renderer k mod 3 holds file k: the segment's two files are put in place whatever
    // segment the slider came from. Files beyond the list are not loaded.
    if (index >= 1 && index <= 8) {
        // Index 5 puts file 4 into renderer 1 and file 5 into renderer 2. Neighbouring files never
        // fall on the same renderer, so neither load displaces the other.
        for (int file : { index - 1, index }) {
            if (file < m_fileNames.size())
                changeMapIntern(file % 3, m_fileNames.at(file));
        }
    }
    return sliderValueChanged(index, value);
}

bool MapViewManager::sliderValueChanged(int index, int value)
{
    // The slider value is a percentage: 40 gives a blend of 0.4.
    const float f = float(value) / 100.0f;
    bool result = false;
    if (index >= 1 && index <= 8) {
        // With two views only the upper one is faded and the drawing order stays, so the result
        // remains false; true means that the order was set for three views.
        if (index % 3 == 1 && shownCount() == 2) {
            mapView(0)->setBlend(1.0f);
            mapView(1)->setBlend(f);
        } else if (index % 3 == 1 && shownCount() == 1) {
            // A map of one file has nothing to blend into: the move changes nothing, and
            // as it comes with every move of the slider it is not worth a message.
        } else {
            // Base: file index - 1; over it the third renderer at 0, then file index at f.
            const int base = (index - 1) % 3;
            // For index 5 and value 40, renderer 1 is the base at 1, renderer 2 gets 0.4 and
            // renderer 0 gets 0.
            const int top = index % 3;
            const int third = (index + 1) % 3;
            mapView(base)->setBlend(1.0f);
            mapView(top)->setBlend(f);
            mapView(third)->setBlend(0.0f);
            // The base must come first in the list, as display() draws in this order and a later
            // base at full blend would cover the faded file.
            switch (index % 3) {
            case 1:
                m_shownViews = { 0, 1, 2 };
                break;
            case 2:
                m_shownViews = { 1, 2, 0 };
                break;
            default:
                m_shownViews = { 2, 1, 0 };
                break;
            }
            result = true;
        }
    }
    repaint();
    return result;
}
