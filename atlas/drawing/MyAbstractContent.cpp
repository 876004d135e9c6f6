/*
 * Adds selection-dependent mouse handling to the content item. A press records its scene position,
 * moves compare against it, and the release reports a finished drag by the item's name; all three
 * leave an unselected item alone. The hover handlers show the move cursor under the same selection
 * condition, provided the item is movable.
 */
#include "MyAbstractContent.h"

#include "ViewCursor.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include <cstdlib>

MyAbstractContent::MyAbstractContent(QGraphicsScene *scene, bool fadeIn, bool rotateOnly, QGraphicsItem *parent)
    : AbstractContent(scene, fadeIn, rotateOnly, parent)
{
}

void MyAbstractContent::selectionChanged(bool selected)
{
    setControlsVisible(selected);
    // The flag is used up by the next change, whether that selects or deselects. The controls have
    // been switched by then, so only the request is left out.
    if (skipConfigRequest) {
        skipConfigRequest = false;
        return;
    }
    emit signalRequestConfig(name, selected);
}

void MyAbstractContent::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Ignored at first, so that the early return lets the press travel on; once the base class is
    // done, the event is accepted to get the moves and the release.
    event->ignore();
    if (!isSelected())
        return;
    moved = false;
    pressScenePos = event->scenePos();
    AbstractContent::mousePressEvent(event);
    event->accept();
}

void MyAbstractContent::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isSelected() || !(flags() & ItemIsMovable)) {
        event->ignore();
        return;
    }
    if (event->buttons() & Qt::LeftButton) {
        const QPointF p = event->scenePos();
        // Either axis is enough: from x 100, 105 is no drag but 106 is. Worked out anew at each
        // move, so dragging back close to the start cancels the report.
        moved = std::abs(qRound(p.x()) - qRound(pressScenePos.x())) > 5
            || std::abs(qRound(p.y()) - qRound(pressScenePos.y())) > 5;
    }
    AbstractContent::mouseMoveEvent(event);
}

void MyAbstractContent::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isSelected()) {
        event->ignore();
        return;
    }
    event->accept();
    AbstractContent::mouseReleaseEvent(event);
    if (moved) {
        // Reset before the signal, so a slot already finds the drag closed.
        moved = false;
        emit signalItemMoved(name);
    }
}

void MyAbstractContent::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    AbstractContent::mouseDoubleClickEvent(event);
}

bool MyAbstractContent::showsMoveCursor() const
{
    return hoverCursor && (flags() & ItemIsMovable) && isSelected();
}

void MyAbstractContent::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (showsMoveCursor())
        ViewCursor::set(1, Qt::SizeAllCursor);
    AbstractContent::hoverEnterEvent(event);
}

void MyAbstractContent::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // Covers an item that became selected while the mouse was already over it; comparing the shape
    // avoids setting the cursor at every move.
    if (showsMoveCursor() && ViewCursor::current().shape() != Qt::SizeAllCursor)
        ViewCursor::set(1, Qt::SizeAllCursor);
    AbstractContent::hoverMoveEvent(event);
}

void MyAbstractContent::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (showsMoveCursor())
        ViewCursor::restoreTool();
    AbstractContent::hoverLeaveEvent(event);
}
