/*
 * Makes a text item enlarge its scene's rectangle after a move, so that its new position stays
 * inside.
 */
#include "MyGraphicsSimpleTextItem.h"

#include "SceneRectKeeper.h"

#include <QGraphicsScene>

MyGraphicsSimpleTextItem::MyGraphicsSimpleTextItem(QGraphicsItem *parent) : QGraphicsSimpleTextItem(parent)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
}

QVariant MyGraphicsSimpleTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This notice comes after the move, so `value` already holds the new position; an item without
    // a scene skips it.
    if (change == ItemPositionHasChanged && scene())
        scene()->setSceneRect(sceneRectHolding(scene()->sceneRect(), value.toPointF()));
    return QGraphicsSimpleTextItem::itemChange(change, value);
}

void MyGraphicsSimpleTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseMoveEvent(event);
}
