/*
 * Adapts the kinetic scrolling of the base class with a click tolerance, a reset and a graphics
 * item that moves along. Drags and glides reach the item through the overridden setScrollOffset,
 * while scroll sets the bar directly and places the item itself.
 */
#include "FlickCharm.h"

#include "ApplicationServices.h"

#include <QAbstractScrollArea>
#include <QGraphicsItem>
#include <QScrollBar>

#include <cstdlib>

FlickCharm::FlickCharm(QObject *parent)
    : FlickCharm2(parent)
{
    setObjectName(QStringLiteral("FlickCharm"));
}

void FlickCharm::setGraphicsItem(QGraphicsItem *item)
{
    // The item is only borrowed; set null here before it is deleted, since later scrolling still
    // moves it.
    m_graphicsItem = item;
}

bool FlickCharm::isMoved(QPoint delta)
{
    return std::abs(delta.x()) > 5 || std::abs(delta.y()) > 5;
}

void FlickCharm::setScrollOffset(QWidget *widget, const QPoint &offset)
{
    FlickCharm2::setScrollOffset(widget, offset);
    placeGraphicsItem(widget);
}

void FlickCharm::reset(QWidget *widget)
{
    stopTicker();
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    if (!scrollArea)
        return;
    // The fresh record is Idle with speed 0, so an old glide cannot resume when the ticker next
    // starts.
    resetRecord(scrollArea->viewport(), scrollArea);
    scrollArea->horizontalScrollBar()->setValue(0);
    scrollArea->verticalScrollBar()->setValue(0);
}

void FlickCharm::scroll(QWidget *widget, int dy)
{
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    if (!scrollArea)
        return;
    QScrollBar *bar = scrollArea->verticalScrollBar();
    bar->setValue(bar->value() + dy);
    placeGraphicsItem(widget);
}

void FlickCharm::placeGraphicsItem(QWidget *widget)
{
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    if (!scrollArea || !m_graphicsItem)
        return;
    // At scroll value 100 and scale 1.5, y becomes 100 + 51 = 151.
    const double y = scrollArea->verticalScrollBar()->value() + 34 * ApplicationServices::currentScale();
    m_graphicsItem->setPos(m_graphicsItem->pos().x(), y);
}
