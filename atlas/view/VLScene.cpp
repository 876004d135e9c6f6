/*
 * Shares a map scene's input between the base class, which handles the map, and an optional
 * drawing layer; without a layer only the map reacts. Presses, releases and double clicks reach
 * the map first, moves reach the layer first, and wheel turns go to the map alone. The logo is
 * placed when it is added and again when the scene rectangle changes.
 */
#include "VLScene.h"

#include "LogoItem.h"
#include "ViewDrawingLayer.h"

#include <QKeyEvent>

namespace {
constexpr qreal kLogoZ = 910;
constexpr qreal kLogoRightMargin = 25;
}

VLScene::VLScene(const QString &name, QWidget *parent)
    : PaintSkinScene(name, parent)
{
    connect(this, &QGraphicsScene::sceneRectChanged, this, &VLScene::slotSceneRectChanged);
}

void VLScene::setItem(Qt::Corner corner, const QPixmap &picture)
{
    Q_UNUSED(corner)
    if (m_cornerItem)
        return;
    m_cornerItem = new LogoItem(picture);
    m_cornerItem->setZValue(kLogoZ);
    // addItem() gives the scene ownership of the logo, so it is deleted with the scene.
    addItem(m_cornerItem);
    m_cornerItem->show();
    // sceneRectChanged comes only with the next change; until then the logo would stay at the
    // origin.
    placeCornerItem(sceneRect());
}

void VLScene::placeCornerItem(const QRectF &rect)
{
    const QRectF own = m_cornerItem->boundingRect();
    // Only the rectangle's size counts, not its origin: a 120 × 40 logo in a 1000 × 700 scene goes
    // to (855, 660), flush with the bottom edge.
    m_cornerItem->setPos(rect.width() - own.width() - kLogoRightMargin, rect.height() - own.height());
}

void VLScene::slotSceneRectChanged(const QRectF &rect)
{
    // A hidden logo is not moved and keeps its old place until a change arrives while it is
    // visible.
    if (rect.width() > 0 && rect.height() > 0 && m_cornerItem && m_cornerItem->isVisible() && rect.x() >= 0)
        placeCornerItem(rect);
}

bool VLScene::hasPlaceHolder() const
{
    return fileId() == QLatin1String("default");
}

bool VLScene::pinchTriggeredForItem(QPinchGesture *pinch)
{
    return m_drawingLayer ? m_drawingLayer->pinchTriggered(pinch) : false;
}

void VLScene::slotLocatorPos(QPointF mapPoint)
{
    moveToPosition(float(mapPoint.x()), float(mapPoint.y()), float(getZoomLevel()));
    moveItems();
    update();
}

void VLScene::keyPressEvent(QKeyEvent *event)
{
    // Holding a key must not repeat its action: one deletion per press.
    if (event->isAutoRepeat())
        return;
    event->accept();
    PaintSkinScene::keyPressEvent(event);

    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (m_drawingLayer)
            m_drawingLayer->deleteCurrentItem();
        // Sent even without a drawing layer, and whether or not an item was deleted.
        emit signalDeleteKeyPressed();
        break;
    case Qt::Key_Up:
        if (m_drawingLayer && (event->modifiers() & Qt::ShiftModifier))
            m_drawingLayer->bringToFront(true);
        break;
    case Qt::Key_Down:
        if (m_drawingLayer && (event->modifiers() & Qt::ShiftModifier))
            m_drawingLayer->bringToFront(false);
        break;
    case Qt::Key_Shift:
        // The arrow shows while Shift is held, whatever tool is active.
        if (m_drawingLayer && m_drawingLayer->drawingTool() != 0)
            m_drawingLayer->setInternCursor(0);
        break;
    default:
        break;
    }
}

void VLScene::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeat also produces releases while the key is still down; acting on them would bring
    // the tool's cursor back too early.
    if (event->isAutoRepeat())
        return;
    event->accept();
    // The cursor is taken from the tool active now, so a tool changed while Shift was held gets
    // its own cursor.
    if (event->key() == Qt::Key_Shift && m_drawingLayer && m_drawingLayer->drawingTool() != 0)
        m_drawingLayer->setInternCursor(m_drawingLayer->drawingTool());
}

void VLScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Listeners run before the map and the drawing layer handle the press.
    emit signalMapPressed();
    PaintSkinScene::mousePressEvent(event);
    if (m_drawingLayer)
        m_drawingLayer->mousePress(event);
}

void VLScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_drawingLayer)
        m_drawingLayer->mouseMove(event);
    PaintSkinScene::mouseMoveEvent(event);
}

void VLScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    PaintSkinScene::mouseReleaseEvent(event);
    if (m_drawingLayer)
        m_drawingLayer->mouseRelease(event);
}

void VLScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    PaintSkinScene::mouseDoubleClickEvent(event);
    if (m_drawingLayer)
        m_drawingLayer->mouseDoubleClick(event);
}

void VLScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    PaintSkinScene::wheelEvent(event);
}
