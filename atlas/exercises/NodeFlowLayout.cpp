/*
 * Places nodes through a running cursor, so reset belongs before a run's first node and
 * contentHeight after its last.
 */
#include "NodeFlowLayout.h"

#include <QGraphicsItem>

void NodeFlowLayout::reset()
{
    x = margin;
    y = margin;
    height = 0;
}

void NodeFlowLayout::place(QGraphicsItem *node, QGraphicsItem *panel, qreal rowWidth)
{
    if (!node)
        return;
    const QRectF bounds = node->boundingRect();
    // With a row width of 300, a node 100 wide at x 190 gives 295 and stays, while at x 195 it
    // gives 300 and wraps.
    if (x + bounds.width() + gap >= rowWidth) {
        x = margin;
        y += height + gap;
        height = 0;
    }
    node->setParentItem(panel);
    node->setZValue(nodeZ);
    node->setPos(x, y);
    x += bounds.width() + gap;
    if (bounds.height() > height)
        height = int(bounds.height());
}

qreal NodeFlowLayout::contentHeight(qreal scale) const
{
    // The scene rectangle is handed on as single precision; round the same way here.
    return qreal(float(y + height + gap * scale));
}
