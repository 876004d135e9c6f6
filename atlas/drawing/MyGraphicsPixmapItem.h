#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsPixmapItem>
#include <QString>

// A free-standing movable picture; the scene grows so that it always holds the item.
class MyGraphicsPixmapItem : public QGraphicsPixmapItem
{
public:
    enum { Type = GraphicsItemType::MyGraphicsPixmapItem };

    explicit MyGraphicsPixmapItem(QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    QString name;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};
