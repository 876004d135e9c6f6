#include "MoveZoomScene.h"

#include "AbstractContent.h"
#include "Anchor.h"
#include "AnchorArrow.h"
#include "AnchorPointW.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "NotizItem5.h"
#include "PathTextItem.h"
#include "TextContent.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QTimer>
#include <QTransform>

namespace {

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
        switch (item->type()) {
        case Anchor::Type:
            checkAnchorItem(item);
            break;
        case GraphicsPathItem::Type:
        case TextContent::Type:
        case GraphicsSimpleTextItem::Type:
        case LabelItem::Type:
        case NotizItem5::Type:
            posItem(item);
            break;
        case AnchorPointW::Type:
            posItem(item);
            static_cast<AnchorPointW *>(item)->updateAnchor();
            break;
        case PathTextItem::Type:
            if (item->isVisible())
                posItem(item);
            break;
        default:
            break;
        }
    }
}

void MoveZoomScene::scaleItems()
{
    const float zoom = float(getZoomLevel());
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        switch (item->type()) {
        case Anchor::Type:
            checkAnchorItem(item);
            break;
        case GraphicsPathItem::Type:
        case TextContent::Type:
            resizeItem(zoom, item);
            posItem(item);
            break;
        case GraphicsSimpleTextItem::Type:
        case LabelItem::Type:
        case NotizItem5::Type:
            resizeAboutOffset(zoom, item);
            posItem(item);
            break;
        case AnchorPointW::Type:
            posItem(item);
            break;
        default:
            break;
        }
    }
}

void MoveZoomScene::resizeAboutOffset(float zoom, QGraphicsItem *item)
{
    auto *content = dynamic_cast<AbstractContent *>(item);
    if (!content || content->holdDimension())
        return;
    const QPointF offset = content->posOffset();
    if (offset.isNull()) {
        resizeItem(zoom, item);
        return;
    }
    const auto shift = [content, offset](float &dx, float &dy) {
        const QRectF c = content->contentRect();
        const QRectF b = content->boundingRect();
        dx = float(c.width() / 2) - float(offset.x() * b.width());
        dy = float(c.height() / 2) - float(offset.y() * b.height());
    };
    float dx = 0, dy = 0;
    shift(dx, dy);
    content->setTransform(QTransform::fromTranslate(-dx, dy));
    resizeItem(zoom, item);
    shift(dx, dy);
    content->setTransform(QTransform::fromTranslate(dx, -dy));
}

void MoveZoomScene::posItem(QGraphicsItem *item)
{
    ItemData *data = item ? positionRecord(item) : nullptr;
    if (data && data->isLocked())
        setItemPos(data);
}

void MoveZoomScene::resizeItem(float zoom, QGraphicsItem *item)
{
    auto *content = dynamic_cast<AbstractContent *>(item);
    if (!content)
        return;
    // An item whose reference zoom was never set would grow to infinite size.
    const float reference = content->referenceZoom();
    if (!(reference > 0.0f))
        return;
    const qreal s = zoom / reference;
    const QRectF initial = content->getInitialContentRect();
    content->resizeContents(QRectF(initial.x() * s, initial.y() * s, initial.width() * s, initial.height() * s),
                            false, false);
}

void MoveZoomScene::checkAnchorItem(QGraphicsItem *item)
{
    if (!item || item->type() != Anchor::Type)
        return;
    auto *anchor = static_cast<Anchor *>(item);
    if (!anchor->droppedNodeText().isEmpty())
        return;
    posItem(anchor);
    if (AnchorArrow *arrow = anchor->getArrow()) {
        if (arrow->graphicsItem())
            arrow->graphicsItem()->setPos(anchor->pos() - arrow->offset());
    }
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
        if (item->type() == GraphicsPathItem::Type) {
            auto *path = static_cast<GraphicsPathItem *>(item);
            path->slotItemTransformed(path, GraphicsPathItem::TransformResized, 0.0f, QRectF());
        }
    }
    m_itemTimer->stop();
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
