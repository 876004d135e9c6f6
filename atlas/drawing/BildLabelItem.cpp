/*
 * Announces a press with id 0, BildItem2's PictureId, before the label handles it.
 */
#include "BildLabelItem.h"

BildLabelItem::BildLabelItem(QGraphicsScene *scene) : LabelItem(QString(), QPixmap(), scene, false)
{
}

void BildLabelItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    emit signalItemClicked(0);
    LabelItem::mousePressEvent(event);
}
