#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsSimpleTextItem>

// A free-standing movable text; the scene grows so that it always holds the item.
class MyGraphicsSimpleTextItem : public QGraphicsSimpleTextItem
{
public:
    enum { Type = GraphicsItemType::MyGraphicsSimpleTextItem };

    explicit MyGraphicsSimpleTextItem(QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};
