/*
 * Clears the selection before the base class handles the press.
 */
#include "SolutionItem2.h"

#include <QGraphicsScene>

void SolutionItem2::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (scene())
        scene()->clearSelection();
    QGraphicsObject::mousePressEvent(event);
}
