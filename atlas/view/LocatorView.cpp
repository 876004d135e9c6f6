/*
 * Emits its signal before handing a press or a later resize to QGraphicsView, so directly
 * connected slots have run by then.
 */
#include "LocatorView.h"

#include <QResizeEvent>

LocatorView::LocatorView(QWidget *parent)
    : QGraphicsView(parent)
{
}

void LocatorView::mousePressEvent(QMouseEvent *event)
{
    emit signalPressView();
    QGraphicsView::mousePressEvent(event);
}

void LocatorView::resizeEvent(QResizeEvent *event)
{
    if (!event->oldSize().isValid())
        return;
    emit signalResizeView(event->size());
    QGraphicsView::resizeEvent(event);
}
