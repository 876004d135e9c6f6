#pragma once

#include <QPointF>

class QGraphicsItem;

// The leader arrow of an exercise drop target: its graphics item and where the item sits
// relative to the target, so that it can follow the target.
class AnchorArrow
{
public:
    AnchorArrow(QGraphicsItem *item, const QPointF &offset) : m_item(item), m_offset(offset) {}

    QGraphicsItem *graphicsItem() const { return m_item; }
    QPointF offset() const { return m_offset; }

private:
    QGraphicsItem *m_item;
    QPointF m_offset;
};
