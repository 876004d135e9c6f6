/*
 * Makes a picture item enlarge its scene's rectangle after a move, so that its new position stays
 * inside.
 */
#include "MyGraphicsPixmapItem.h"

#include "SceneRectKeeper.h"

#include <QGraphicsScene>

MyGraphicsPixmapItem::MyGraphicsPixmapItem(QGraphicsItem *parent) : QGraphicsPixmapItem(parent)
{
    // Without ItemSendsGeometryChanges, Qt would not send the position change that itemChange
    // waits for.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
}

QVariant MyGraphicsPixmapItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged && scene())
        scene()->setSceneRect(sceneRectHolding(scene()->sceneRect(), value.toPointF()));
    return QGraphicsPixmapItem::itemChange(change, value);
}

void MyGraphicsPixmapItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseMoveEvent(event);
}
