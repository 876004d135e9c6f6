#include "ScrollArea.h"

#include "ApplicationServices.h"

ScrollArea::ScrollArea(QWidget *parent) : QScrollArea(parent)
{
}

void ScrollArea::setViewportMargins(int left, int top, int right, int bottom)
{
    QScrollArea::setViewportMargins(left, top, right, bottom);
}

void ScrollArea::slotRangeChanged(int, int max)
{
    setViewportMargins(0, 0, max != 0 ? int(10 * ApplicationServices::currentScale()) : 0, 0);
}
