#pragma once

#include <QPointF>
#include <QtGlobal>

class QGraphicsItem;

// Lays the keyword nodes of a drag-and-drop run out in rows on the exercise panel: left to
// right with gaps of 5, a new row when a node would reach the panel's right edge, each row
// as high as its tallest node.
class NodeFlowLayout
{
public:
    static constexpr qreal margin = 10.0;
    static constexpr qreal gap = 5.0;
    static constexpr qreal nodeZ = 500.8;

    // Back to the first place of a run.
    void reset();
    // Makes `node` a child of `panel` at the next free place; `rowWidth` is the width of the
    // lesson scene the panel covers. A null node is ignored.
    void place(QGraphicsItem *node, QGraphicsItem *panel, qreal rowWidth);
    // The lesson scene height that shows every placed row, with the bottom gap scaled like
    // the interface.
    qreal contentHeight(qreal scale) const;

    QPointF cursor() const { return QPointF(x, y); }
    int rowHeight() const { return height; }

private:
    qreal x = margin;
    qreal y = margin;
    int height = 0;
};
