#pragma once

#include "GraphicsItemTypes.h"
#include "ItemData.h"

#include <QGraphicsEllipseItem>
#include <QList>

class QGraphicsLineItem;

// The point a note's arrows lead to. Arrows start at their note and end here.
class AnchorPointW : public QGraphicsEllipseItem, public ItemData
{
public:
    enum { Type = GraphicsItemType::AnchorPointW };

    explicit AnchorPointW(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    // Placed with the map; after a pan its anchor follows it.
    void mapMoved(MoveZoomScene &scene) override;
    void mapZoomed(MoveZoomScene &scene, float zoom) override;
    void addArrow(QGraphicsLineItem *arrow);
    QList<QGraphicsLineItem *> arrows() const { return m_arrows; }
    // Ends every attached arrow at the anchor point's current scene position.
    void updateAnchor();

private:
    QList<QGraphicsLineItem *> m_arrows;
};
