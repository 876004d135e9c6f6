/*
 * Passes changes of the map's position and zoom on to the items lying over it. Each pass walks the
 * scene's items and calls the ItemData hook that fits: mapMoved after a pan, mapZoomed after a
 * zoom, mapGestureEnded once the movement is over. Mouse moves, wheel steps and pinches go to
 * ViewScene2 first and to the items afterwards, so that the items read the map's new state. A
 * wheel step has no closing event, so a timer restarted by each step supplies one.
 */
#include "MoveZoomScene.h"

#include "ItemData.h"

#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QTimer>
#include <QTransform>

namespace {

// ItemData is a base class beside QGraphicsItem, as in PathTextItem, so only a dynamic_cast gets
// from one to the other. An item without a position record gives null, and the callers pass over
// it.
ItemData *positionRecord(QGraphicsItem *item)
{
    return dynamic_cast<ItemData *>(item);
}

} // namespace

MoveZoomScene::MoveZoomScene(const QString &name, QWidget *parent)
    : ViewScene2(name, parent)
    , m_itemTimer(new QTimer)
{
    connect(this, &QGraphicsScene::sceneRectChanged, this, &MoveZoomScene::slotSceneRectChanged);
    m_itemTimer->setInterval(kItemTimerInterval);
    connect(m_itemTimer, &QTimer::timeout, this, &MoveZoomScene::slotItemTransformed);
}

MoveZoomScene::~MoveZoomScene()
{
    // The timer was made without a parent, so nothing else deletes it.
    delete m_itemTimer;
}

void MoveZoomScene::setItemsPosition()
{
    moveItems();
    scaleItems();
}

void MoveZoomScene::moveItems()
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        if (ItemData *data = positionRecord(item))
            data->mapMoved(*this);
    }
}

void MoveZoomScene::scaleItems()
{
    // Read once before the loop, so that one pass gives all items the same zoom.
    const float zoom = float(getZoomLevel());
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        if (ItemData *data = positionRecord(item))
            data->mapZoomed(*this, zoom);
    }
}

void MoveZoomScene::posItem(QGraphicsItem *item)
{
    // Null, an item without a record and an item not locked to the map are left where they are.
    ItemData *data = item ? positionRecord(item) : nullptr;
    if (data && data->isLocked())
        setItemPos(data);
}

void MoveZoomScene::resizeItem(float zoom, QGraphicsItem *item)
{
    if (ItemData *data = item ? positionRecord(item) : nullptr)
        data->resizeToMapZoom(zoom);
}

void MoveZoomScene::checkAnchorItem(QGraphicsItem *item)
{
    if (ItemData *data = item ? positionRecord(item) : nullptr)
        data->mapMoved(*this);
}

void MoveZoomScene::stopMZTimer(int id)
{
    if (id == 0)
        m_itemTimer->stop();
}

void MoveZoomScene::startMZTimer(int id)
{
    if (id != 0)
        return;
    // Starting anew runs the full interval again: wheel steps 300 ms apart keep putting the
    // timeout off, and it comes 700 ms after the last one.
    if (m_itemTimer->isActive())
        m_itemTimer->stop();
    m_itemTimer->start();
}

bool MoveZoomScene::activeMZTimer(int id) const
{
    return id == 0 && m_itemTimer->isActive();
}

void MoveZoomScene::pressed()
{
    setPinchPress(false);
    ViewScene2::pressed(sceneRect().center());
}

void MoveZoomScene::move(float zoom)
{
    moveZoom(zoom);
    scaleItems();
    emit signalSceneMoved();
}

void MoveZoomScene::released()
{
    slotItemTransformed();
    ViewScene2::released();
}

void MoveZoomScene::pinchTriggered(QPinchGesture *gesture)
{
    if (!gesture)
        return;
    if (gesture->changeFlags() & QPinchGesture::ScaleFactorChanged)
        scaleItems();
    if (gesture->state() == Qt::GestureFinished)
        slotItemTransformed();
}

void MoveZoomScene::slotSceneRectChanged(const QRectF &)
{
    moveItems();
    scaleItems();
}

void MoveZoomScene::slotItemTransformed()
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        if (ItemData *data = positionRecord(item))
            data->mapGestureEnded();
    }
    // The timer repeats, so without this stop the costly work would run again every 700 ms.
    m_itemTimer->stop();
    // A null rectangle stands for the whole scene in Qt.
    update(QRectF());
}

void MoveZoomScene::slotGesture(Qt::GestureType type, QGesture *gesture)
{
    if (!gesture)
        return;
    switch (type) {
    case Qt::PanGesture:
        panTriggered(static_cast<QPanGesture *>(gesture));
        break;
    case Qt::SwipeGesture:
        swipeTriggered(static_cast<QSwipeGesture *>(gesture));
        break;
    case Qt::PinchGesture: {
        auto *pinch = static_cast<QPinchGesture *>(gesture);
        if (pinchTriggeredForItem(pinch))
            return;
        // The base class is named because this class's own pinchTriggered only updates items and
        // would leave the map's zoom as it was.
        ViewScene2::pinchTriggered(pinch);
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
            scaleItems();
        if (pinch->state() == Qt::GestureFinished)
            slotItemTransformed();
        break;
    }
    default:
        break;
    }
}

void MoveZoomScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    ViewScene2::mouseMoveEvent(event);
    if (event->isAccepted() || !isMoved())
        return;
    const bool right = event->buttons() & Qt::RightButton;
    const bool left = event->buttons() & Qt::LeftButton;
    // A right drag, or a left drag outside zoom mode, pans, so positions are enough; otherwise the
    // items are resized.
    if (right || (left && !isZoomActive()))
        moveItems();
    else
        scaleItems();
    emit signalSceneMoved();
}

void MoveZoomScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const bool right = event->buttons() & Qt::RightButton;
    const bool left = event->buttons() & Qt::LeftButton;
    if (right || (left && isZoomActive()))
        slotItemTransformed();
    ViewScene2::mouseReleaseEvent(event);
}

void MoveZoomScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    stopMZTimer(0);
    ViewScene2::wheelEvent(event);
    scaleItems();
    emit signalSceneMoved();
    startMZTimer(0);
}
