#pragma once

#include "GraphicsItemTypes.h"
#include "LabelItem.h"

// The picture of a picture pop-up: a label that starts hidden and reports a press on
// itself before it does what every label does.
class BildLabelItem : public LabelItem
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::BildLabelItem };

    explicit BildLabelItem(QGraphicsScene *scene = nullptr);

    int type() const override { return Type; }

    // True while the pop-up is not shown.
    bool hidden = true;

signals:
    void signalItemClicked(int id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
};
