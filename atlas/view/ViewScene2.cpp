#include "ViewScene2.h"

#include <QEasingCurve>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMutex>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPinchGesture>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The pointer may wander this far from the press point and the press is still a click.
constexpr int kClickTolerance = 2;
// Weights of the current and the last pointer position in a drag or pinch zoom step.
constexpr double kNewWeight = 0.30000001192092896;
constexpr double kLastWeight = 0.699999988079071;
// Map pixels that a pulled-back map reaches into the central half of the view.
constexpr double kKeepInView = 20.0;
// The display frame when the screen does not tell its refresh rate.
constexpr qreal kDefaultRefreshRate = 60.0;
// While tiles load, a frame that took longer to paint than a display frame waits twice its
// paint time before the next one, so at most a third of the time goes to painting; but
// never longer than this, so that the user still sees the tiles arrive.
constexpr qint64 kLongestFrameGapNs = 250'000'000;

} // namespace

ViewScene2::ViewScene2(const QString &name, QWidget *parent)
    : AbstractScene2(name, parent)
    , MapViewManager(this)
    , m_refreshTimer(new QTimer(this))
    , m_sceneRectTimer(new QTimer(this))
    , m_highlightTimer(new QTimer(this))
{
    m_refreshTimer->setInterval(0);
    m_sceneRectTimer->setInterval(600);
    m_highlightTimer->setInterval(2800);
    connect(m_refreshTimer, &QTimer::timeout, this, &ViewScene2::slotMyUpdate);
    connect(m_sceneRectTimer, &QTimer::timeout, this, &ViewScene2::slotSetSceneRect);
    connect(m_highlightTimer, &QTimer::timeout, this, &ViewScene2::slotHideHighlightRect);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &ViewScene2::slotSceneRectChanged);
    update(QRectF());
}

ViewScene2::~ViewScene2()
{
    stopAllTimer();
    delete m_segmentLock;
    // The renderers release their textures in the context they were made in.
    const bool current = makeCurrent();
    deleteViews();
    if (current)
        doneCurrent();
}

bool ViewScene2::makeCurrent()
{
    QOpenGLWidget *gl = glViewport();
    if (!gl)
        return false;
    gl->makeCurrent();
    return QOpenGLContext::currentContext() == gl->context();
}

QOpenGLWidget *ViewScene2::glViewport() const
{
    // A view that was never shown has no valid context yet; another view of the scene may.
    for (QGraphicsView *view : views()) {
        auto *gl = qobject_cast<QOpenGLWidget *>(view->viewport());
        if (gl && gl->isValid())
            return gl;
    }
    return nullptr;
}

void ViewScene2::doneCurrent()
{
    if (QOpenGLWidget *gl = glViewport())
        gl->doneCurrent();
}

void ViewScene2::setZoomActive(bool on)
{
    m_zoomActive = on;
    update(QRectF());
}

void ViewScene2::setZoomLevelLimit(float lower, float upper)
{
    m_lowerZoom = lower;
    m_upperZoom = upper;
}

QTimer *ViewScene2::timer(int id) const
{
    switch (id) {
    case SceneRectTimer:
        return m_sceneRectTimer;
    case RefreshTimer:
        return m_refreshTimer;
    case HighlightTimer:
        return m_highlightTimer;
    default:
        return nullptr;
    }
}

void ViewScene2::stopMyTimer(int id)
{
    if (QTimer *t = timer(id))
        t->stop();
}

void ViewScene2::startMyTimer(int id)
{
    if (QTimer *t = timer(id)) {
        t->stop();
        t->start();
    }
}

void ViewScene2::stopAllTimer()
{
    for (int id : { SceneRectTimer, RefreshTimer, HighlightTimer })
        stopMyTimer(id);
}

bool ViewScene2::rightMouseButton(QGraphicsSceneMouseEvent *event) const
{
    return event && (event->buttons() & (Qt::RightButton | Qt::LeftButton));
}

bool ViewScene2::moveMouseButton(QGraphicsSceneMouseEvent *event) const
{
    if (!event)
        return false;
    return (event->buttons() & Qt::RightButton) || ((event->buttons() & Qt::LeftButton) && !m_zoomActive);
}

bool ViewScene2::scaleMouseButton(QGraphicsSceneMouseEvent *event) const
{
    if (!event)
        return false;
    return (event->buttons() & Qt::RightButton) || ((event->buttons() & Qt::LeftButton) && m_zoomActive);
}

bool ViewScene2::isMoved(QGraphicsSceneMouseEvent *event) const
{
    if (!rightMouseButton(event))
        return false;
    const QPoint now = event->scenePos().toPoint();
    const QPoint start = pressPoint.toPoint();
    return std::abs(now.x() - start.x()) > kClickTolerance || std::abs(now.y() - start.y()) > kClickTolerance;
}

void ViewScene2::pressed(QPointF point)
{
    if (isMultiTouch())
        m_pinchPress = true;
    m_pressed = true;
    stopMyTimer(RefreshTimer);
    emit signalInternMousePress(point);
}

void ViewScene2::press(QPointF point)
{
    stopMyTimer(RefreshTimer);
    emit signalInternMousePress(point);
}

void ViewScene2::move(QPointF offset)
{
    stopMyTimer(RefreshTimer);
    MapViewManager::mouseMove(offset);
    emit signalInternMouseMove(offset);
}

void ViewScene2::zoomFcn(bool centre, QPointF point)
{
    stopMyTimer(RefreshTimer);
    emit signalInternMouseWheel(centre, point);
    if (centre)
        zoomToCenter();
    else
        zoomTo(point);
}

void ViewScene2::moveZoom(float zoom)
{
    m_moved = true;
    center(zoom);
    emitLocatorRect();
    update(QRectF());
    emit signalZoomLevel(float(getZoomLevel()));
}

void ViewScene2::released()
{
    if (!m_moved) {
        m_pressed = false;
        return;
    }
    if (!isLoadScene() && isMapInScene(sceneRect().center()))
        emitLocatorRect();
    m_moved = false;
    stopMyTimer(RefreshTimer);
    emit signalInternMousePress(QPointF(0, 0));
    m_pressed = false;
    update(QRectF());
}

bool ViewScene2::isZooming(float direction)
{
    const double z = getZoomLevel();
    const int sign = direction < 0 ? -1 : 1;
    // The steps out and in along the curve are not each other's inverse: a step back
    // against the steps just taken returns to the level it came from, so the wheel
    // turned back at the same point gives the same view again.
    const bool onTrail = !m_zoomTrail.isEmpty() && std::abs(z - m_zoomTrailEnd) <= 1e-6 * z;
    if (onTrail && sign != m_zoomTrailSign) {
        m_zoomTrailEnd = m_zoomTrail.takeLast();
        viewInfo()->zoomFactor = m_zoomTrailEnd / z;
        return true;
    }
    if (!onTrail || sign != m_zoomTrailSign)
        m_zoomTrail.clear();
    const QEasingCurve curve(QEasingCurve::InSine);
    const double p = (z - kZoomMin) / kZoomRange;
    double next;
    if (direction < 0)
        next = p - (curve.valueForProgress(p) - curve.valueForProgress(p - 0.04));
    else
        next = p + (curve.valueForProgress(p + 0.04) - curve.valueForProgress(p));
    // Near the top a step would jump past the end of the curve: the range ends at 2.0.
    next = std::min(std::max(next, 0.0), 1.0);
    const double level = next * kZoomRange + kZoomMin;
    viewInfo()->zoomFactor = level / z;
    if (std::abs(level - z) > 1e-6 * z) {
        m_zoomTrail.append(z);
        m_zoomTrailSign = sign;
        // The view keeps its scale in single precision.
        m_zoomTrailEnd = double(float(level));
    }
    return true;
}

bool ViewScene2::isMapInScene(QPointF centre)
{
    const QRectF s = sceneRect();
    const QRectF c(s.x() + s.width() / 4, s.y() + s.height() / 4, s.width() / 2, s.height() / 2);
    const QRectF m = QRectF(getMapRect());
    if (m.intersects(c))
        return false;
    double dx = 0;
    if (c.left() > m.right())
        dx = std::abs(c.left() - m.right()) + kKeepInView;
    else if (m.left() > c.right())
        dx = -kKeepInView - std::abs(m.left() - c.right());
    double dy = 0;
    if (c.top() > m.bottom())
        dy = std::abs(c.top() - m.bottom()) + kKeepInView;
    else if (m.top() > c.bottom())
        dy = -kKeepInView - std::abs(m.top() - c.bottom());
    stopMyTimer(RefreshTimer);
    emit signalInternMousePress(centre);
    stopMyTimer(RefreshTimer);
    MapViewManager::mouseMove(QPointF(dx, dy));
    emit signalInternMouseMove(QPointF(dx, dy));
    return true;
}

void ViewScene2::pinchStep(Qt::GestureState state, qreal scaleFactor, qreal lastScaleFactor, QPointF centre)
{
    switch (state) {
    case Qt::GestureStarted:
        setMultiTouch(true);
        break;
    case Qt::GestureUpdated: {
        stopMyTimer(RefreshTimer);
        emit signalInternMousePress(centre);
        m_moved = true;
        const double f = kNewWeight * scaleFactor + kLastWeight * lastScaleFactor;
        const double progress = (getZoomLevel() * f - kZoomMin) / kZoomRange;
        if (progress < 0.0 || progress > 1.0)
            break;
        viewInfo()->zoomFactor = f;
        stopMyTimer(RefreshTimer);
        emit signalInternMouseWheel(false, centre);
        zoomTo(centre);
        update(QRectF());
        emit signalZoomLevel(float(getZoomLevel()));
        emitLocatorRect();
        break;
    }
    case Qt::GestureFinished:
        released();
        setMultiTouch(false);
        break;
    default:
        break;
    }
}

void ViewScene2::pinchTriggered(QPinchGesture *gesture)
{
    if (!gesture)
        return;
    QPointF centre = gesture->centerPoint();
    const QList<QGraphicsView *> attached = views();
    if (!attached.isEmpty()) {
        QGraphicsView *view = attached.first();
        centre = view->mapToScene(view->viewport()->mapFromGlobal(centre.toPoint()));
    }
    pinchStep(gesture->state(), gesture->scaleFactor(), gesture->lastScaleFactor(), centre);
}

QPointF ViewScene2::pixelPos(const QPointF &scenePoint)
{
    return pixelCoordinate(scenePoint);
}

QPointF ViewScene2::screenPos(const QPointF &mapPixel)
{
    return screenCoordinate(mapPixel);
}

void ViewScene2::setItemPos(ItemData *data)
{
    if (data && data->graphicsItem())
        data->graphicsItem()->setPos(screenPos(data->pixelCoordinate()));
}

void ViewScene2::setItemPixelPos(ItemData *data, const QPointF &scenePoint)
{
    if (data)
        data->setPixelCoordinate(pixelPos(scenePoint));
}

QRectF ViewScene2::setLocatorRect(bool emitSignal)
{
    const QPointF topLeft = pixelPos(QPointF(0, 0));
    const QPointF bottomRight = pixelPos(QPointF(sceneRect().width(), sceneRect().height()));
    if (emitSignal)
        emit signalLocatorRect(topLeft, bottomRight);
    return QRectF(topLeft, QSizeF(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

void ViewScene2::emitLocatorRect()
{
    setLocatorRect(true);
}

float ViewScene2::blendFactor(int index)
{
    return mapView(index)->blend();
}

void ViewScene2::moveToPosition(float x, float y, float zoom)
{
    MapViewManager::moveToPosition(x, y, zoom);
    emitLocatorRect();
    emit signalZoomLevel(float(getZoomLevel()));
}

void ViewScene2::slotLocatorPos(QPointF mapCentre)
{
    moveToPosition(float(mapCentre.x()), float(mapCentre.y()), float(getZoomLevel()));
    update(QRectF());
}

void ViewScene2::slotIndexValueChanged(int index, int value)
{
    // Switching a renderer's file loads its coarse levels: GL work outside a paint.
    const bool current = makeCurrent();
    sliderIndexValueChanged(index, value);
    if (current)
        doneCurrent();
}

void ViewScene2::drawBackground(QPainter *painter, const QRectF &rect)
{
    if (!isDrawEnabled())
        return;
    stopMyTimer(RefreshTimer);
    if (!isOpenGlSupport(painter))
        return;
    painter->beginNativePainting();
    m_paintClock.start();
    mapView(0)->setClearColor();
    paint();
    painter->endNativePainting();
    // This frame shows every tile loaded so far.
    m_tilesToShow = false;
    m_frameRequested = false;
    m_framePainted = true;
    reportDamage();
    QGraphicsScene::drawBackground(painter, rect);
    if (!m_pressed)
        startMyTimer(RefreshTimer);
}

void ViewScene2::paint()
{
    if (isNewView())
        initialize();
    if (!isInitialize())
        return;
    ViewInfo *info = viewInfo();
    info->viewWidth = sceneRect().width();
    info->viewHeight = sceneRect().height();
    const QList<QGraphicsView *> attached = views();
    const double ratio = attached.isEmpty() ? 1.0 : attached.last()->devicePixelRatioF();
    info->devicePixelRatio = ratio;
    info->densityFactor = ratio < 2.0 ? 1.0 : 4.0;
    if (m_renderPending)
        MapViewManager::renderSegments();
    if (m_hasUpdateSegment) {
        setNewView(false);
        MapViewManager::updateSegments();
        update(QRectF());
    }
    const bool newView = isNewView();
    const bool fit = m_fitPending;
    m_fitPending = false;
    if (newView) {
        info->fitToView = true;
        info->drawMap = !isForce();
    } else {
        info->drawMap = true;
        info->fitToView = isViewOrderChanged() || fit;
    }
    if (fit)
        setTranslateLevel(QPointF());
    display();
    if (newView) {
        emitLocatorRect();
        emit signalZoomLevel(float(getZoomLevel()));
        emit signalNewViewFinished(true);
        setNewView(false);
    } else if (fit) {
        emitLocatorRect();
        emit signalZoomLevel(float(getZoomLevel()));
    }
    if (isVariantenView()) {
        setVariantenView(false);
        emit signalVariantenView();
    }
    if (m_renderPending) {
        emit signalNewViewFinished(false);
        m_renderPending = false;
    }
    m_hasUpdateSegment = false;
}

void ViewScene2::slotMyUpdate()
{
    if (m_framePainted) {
        // Back in the event loop after a paint, the window has composed and shown it:
        // what the frame cost includes that, which under a software renderer is most.
        m_framePainted = false;
        m_frameGapNs = std::min(std::max(frameIntervalNs(), 2 * m_paintClock.nsecsElapsed()), kLongestFrameGapNs);
        m_sinceFrame.start();
    }
    const bool loading = isUpdateForCurrentLevel();
    if (loading) {
        // Texture uploads need a current context; without one (the view not shown yet)
        // the work waits for the next tick instead of calling into the driver.
        if (!makeCurrent())
            return;
        doMipMapsForCurrentLevel();
        doneCurrent();
        reportDamage();
        m_tilesToShow = true;
    } else if (!m_tilesToShow || m_frameRequested) {
        stopMyTimer(RefreshTimer);
        return;
    }
    // One repaint per display frame: loads go on meanwhile, and the level's last tiles
    // keep the loop alive until a display frame has passed, so a stopped loop means the
    // screen shows (or is about to show) the whole level. With nothing left to load there
    // is no reason to wait longer than that.
    if (!m_frameRequested && isFrameDue(loading ? m_frameGapNs : frameIntervalNs())) {
        m_frameRequested = true;
        update(QRectF());
    }
}

bool ViewScene2::isFrameDue(qint64 gapNs) const
{
    return !m_sinceFrame.isValid() || m_sinceFrame.nsecsElapsed() >= gapNs;
}

qint64 ViewScene2::frameIntervalNs() const
{
    qreal rate = kDefaultRefreshRate;
    const QList<QGraphicsView *> attached = views();
    if (!attached.isEmpty()) {
        if (QScreen *screen = attached.first()->screen(); screen && screen->refreshRate() > 1.0)
            rate = screen->refreshRate();
    }
    return qint64(1e9 / rate);
}

void ViewScene2::slotDoMipMaps()
{
    if (m_refreshTimer->isActive() || !isUpdateForOtherLevel())
        return;
    if (!makeCurrent())
        return;
    doMipMapsForOtherLevel();
    doneCurrent();
    reportDamage();
    QTimer::singleShot(0, this, &ViewScene2::slotDoMipMaps);
}

void ViewScene2::reportDamage()
{
    // Told from the event loop: a message box must not open inside a paint.
    if (takeDamageReport())
        QTimer::singleShot(0, this, &ViewScene2::signalMapDamaged);
}

void ViewScene2::reloadCurrentView()
{
    // Fitted now, the map took the size of the view's last paint (on the page it left), and
    // outside a paint there is no context to draw in. A pan made at the old zoom would move
    // the fitted map out of the view, leaving an empty band: the fit centres it.
    m_fitPending = true;
    update(QRectF());
}

void ViewScene2::renderSegments()
{
    MapViewManager::renderSegments();
}

void ViewScene2::updateSegments()
{
    setNewView(false);
    MapViewManager::updateSegments();
    update(QRectF());
}

void ViewScene2::setBeginRenderSegments()
{
    stopMyTimer(RefreshTimer);
    if (!m_segmentLock)
        m_segmentLock = new QMutex(QMutex::Recursive);
}

void ViewScene2::setRenderSegments(SKvLayer *layers, int count, int view)
{
    if (!m_segmentLock)
        m_segmentLock = new QMutex(QMutex::Recursive);
    QMutexLocker lock(m_segmentLock);
    MapViewManager::setRenderSegments(layers, count, view);
}

void ViewScene2::setEndRenderSegments()
{
    m_renderPending = true;
    update(QRectF());
}

void ViewScene2::setBeginUpdateSegments()
{
    setBeginRenderSegments();
}

void ViewScene2::setUpdateSegments(const QString &file, int index)
{
    if (!m_segmentLock)
        m_segmentLock = new QMutex(QMutex::Recursive);
    QMutexLocker lock(m_segmentLock);
    MapViewManager::setUpdateSegments(file, index);
}

void ViewScene2::setEndUpdateSegments()
{
    m_hasUpdateSegment = true;
    update(QRectF());
}

void ViewScene2::setHighlightRect(const QRectF &rect, bool show)
{
    stopMyTimer(HighlightTimer);
    m_highlightRect = show ? rect : QRectF();
    setRect(rect);
    setHasRect(show);
    if (show)
        startMyTimer(HighlightTimer);
    update(QRectF());
}

void ViewScene2::slotHideHighlightRect()
{
    stopMyTimer(HighlightTimer);
    m_highlightRect = QRectF();
    setRect(QRectF());
    setHasRect(false);
    update(QRectF());
}

bool ViewScene2::isIdxFile(const QString &path)
{
    return QFileInfo(path).suffix() == QLatin1String("idx");
}

void ViewScene2::slotDroppedFile(const QString &path)
{
    if (!isIdxFile(path))
        return;
    setFileName(path, true);
    update(QRectF());
}

void ViewScene2::slotSceneRectChanged(const QRectF &)
{
    startMyTimer(SceneRectTimer);
}

void ViewScene2::slotSetSceneRect()
{
    stopMyTimer(SceneRectTimer);
    if (isInitialize())
        isMapInScene(sceneRect().center());
    update(QRectF());
    emitLocatorRect();
    sceneRectChanged();
}

void ViewScene2::keyPressEvent(QKeyEvent *event)
{
    QGraphicsScene::keyPressEvent(event);
}

void ViewScene2::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->isAccepted())
        return;
    QGraphicsScene::mousePressEvent(event);
    pressPoint = event->scenePos();
    if (event->isAccepted())
        return;
    m_pinchPress = false;
    if (viewOrder() == 0 || viewOrder() == 1)
        emit signalActiveMap(objectName() == QLatin1String("ViewObject2") ? 1 : 0, activeMapId(0));
    if (isMultiTouch())
        m_pinchPress = true;
    m_pressed = true;
    stopMyTimer(RefreshTimer);
    emit signalInternMousePress(pressPoint);
}

void ViewScene2::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->isAccepted())
        return;
    if (!rightMouseButton(event)) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    m_moved = false;
    QGraphicsScene::mouseMoveEvent(event);
    if (event->isAccepted() || isMultiTouch() || m_pinchPress || !m_pressed)
        return;
    m_moved = isMoved(event);
    if (m_moved)
        emit signalMouseMove(event);
    const bool right = event->buttons() & Qt::RightButton;
    const bool left = event->buttons() & Qt::LeftButton;
    if ((right || (left && !m_zoomActive)) && m_moved) {
        const QPointF offset = event->scenePos() - event->lastScenePos();
        stopMyTimer(RefreshTimer);
        MapViewManager::mouseMove(offset);
        emit signalInternMouseMove(offset);
    } else if (left && m_zoomActive && m_moved) {
        const double d = pressPoint.y() - (kNewWeight * event->scenePos().y() + kLastWeight * event->lastScenePos().y());
        isZooming(float(d));
        stopMyTimer(RefreshTimer);
        emit signalInternMouseWheel(true, QPointF(0, 0));
        zoomToCenter();
    }
    update(QRectF());
    emit signalZoomLevel(float(getZoomLevel()));
    emitLocatorRect();
}

void ViewScene2::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!event->isAccepted()) {
        QGraphicsScene::mouseReleaseEvent(event);
        if (!event->isAccepted() && !isMultiTouch()) {
            released();
            return;
        }
    }
    m_pressed = false;
}

void ViewScene2::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    QGraphicsScene::wheelEvent(event);
    const QPointF point = event->scenePos();
    isZooming(float(event->delta()));
    stopMyTimer(RefreshTimer);
    emit signalInternMousePress(point);
    m_moved = true;
    stopMyTimer(RefreshTimer);
    emit signalInternMouseWheel(false, point);
    zoomTo(point);
    emit signalZoomLevel(float(getZoomLevel()));
    released();
    emitLocatorRect();
}
