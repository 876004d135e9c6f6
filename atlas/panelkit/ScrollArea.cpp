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
    // The new margin lays the content out again, which changes the range once more. Content
    // whose height depends on its width can flip between fitting and not fitting with every
    // margin: the nested report is left alone, or the calls recurse until the stack ends.
    if (m_adjusting)
        return;
    m_adjusting = true;
    setViewportMargins(0, 0, max != 0 ? int(10 * ApplicationServices::currentScale()) : 0, 0);
    m_adjusting = false;
}
