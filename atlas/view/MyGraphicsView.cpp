/*
 * Announces the new size before the base class handles the resize, so directly connected receivers
 * run ahead of the view's own layout.
 */
#include "MyGraphicsView.h"

#include <QResizeEvent>

MyGraphicsView::MyGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
    setRenderHints(QPainter::TextAntialiasing);
    setFrameStyle(QFrame::NoFrame);
}

void MyGraphicsView::resizeEvent(QResizeEvent *event)
{
    emit signalResizeView(event->size());
    QGraphicsView::resizeEvent(event);
}

void MyGraphicsView::wheelEvent(QWheelEvent *event)
{
    QGraphicsView::wheelEvent(event);
}
