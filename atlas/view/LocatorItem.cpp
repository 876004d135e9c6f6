/*
 * Shades the panel around a draggable rectangle and reports the drag. Each move with the left
 * button held emits the position from before that move, and letting go of the button emits the
 * release signal. Painting lays the shade over the whole area except the rectangle, then lets the
 * base class draw the rectangle itself.
 */
#include "LocatorItem.h"

#include "ApplicationServices.h"
#include "VLLocatorWidget2.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

LocatorItem::LocatorItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
}

void LocatorItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF old = pos();
    QGraphicsRectItem::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton)
        emit signalItemMoved(old);
}

void LocatorItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit signalItemReleased();
}

QSize LocatorItem::dimmedAreaSize() const
{
    if (!scene())
        return QSize();
    for (QGraphicsView *view : scene()->views()) {
        // The walk starts at the view and climbs to the nearest locator panel; if no view sits in
        // one, the window of the first view is used.
        for (QWidget *w = view; w; w = w->parentWidget()) {
            if (auto *panel = qobject_cast<VLLocatorWidget2 *>(w))
                return panel->size();
        }
    }
    const QList<QGraphicsView *> views = scene()->views();
    return views.isEmpty() ? QSize() : views.first()->window()->size();
}

void LocatorItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // No selection frame: the rectangle is selectable only so that it can be dragged.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;

    const double s = ApplicationServices::currentScale();
    painter->save();
    const QColor shade(128, 128, 128, 100);
    QPen pen(shade, int(s));
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(QBrush(shade, Qt::SolidPattern));
    // The painter works in item coordinates, so the area starts where the scene origin lies in
    // them: for an unscaled item at (100, 50) that is (-100, -50).
    const QPointF origin = mapFromScene(QPointF(0, 0));
    // A map without a size scales the item without bound: the corner must still fit an int.
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y())) {
        painter->restore();
        return;
    }
    // The bound of 1e9 leaves room below the int limit of about 2.1e9 for adding the area's size.
    const auto clamped = [](double v) { return int(qBound(-1e9, v, 1e9)); };
    const QRect area(QPoint(clamped(origin.x()), clamped(origin.y())), dimmedAreaSize());
    painter->setClipRegion(QRegion(area).subtracted(QRegion(rect().toRect())));
    painter->drawRect(area);
    // Drops the clip, which would otherwise cut away the base class drawing inside the rectangle.
    painter->restore();

    QGraphicsRectItem::paint(painter, &plain, widget);
}
