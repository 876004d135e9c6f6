#pragma once

#include "GraphicsItemTypes.h"
#include "ItemData.h"

#include <QGraphicsEllipseItem>
#include <QList>

#include <functional>

class QGraphicsLineItem;

// The black dot on the map that a note's leader lines lead to. The lines start at their
// note and end here; the map scene keeps the dot on its map place while the map moves.
class AnchorPointW : public QGraphicsEllipseItem, public ItemData
{
public:
    enum { Type = GraphicsItemType::AnchorPointW };

    explicit AnchorPointW(QGraphicsItem *parent = nullptr);
    ~AnchorPointW() override;

    int type() const override { return Type; }
    // Placed with the map; after a pan its leader lines follow it.
    void mapMoved(MoveZoomScene &scene) override;
    void mapZoomed(MoveZoomScene &scene, float zoom) override;

    // Appending the same line twice lists it twice, as each is updated in turn.
    void addArrow(QGraphicsLineItem *arrow);
    QList<QGraphicsLineItem *> arrows() const { return m_arrows; }
    // The first leader line, or null when there is none.
    QGraphicsLineItem *arrow() const;
    // Forgets the first occurrence of `arrow` without deleting it.
    void removeArrow(QGraphicsLineItem *arrow);
    // Takes every leader line out of the scene and deletes it.
    void removeArrows();
    // Ends every leader line at the dot's current scene position.
    void updateAnchor();

    // An "anchor" element with the dot's position record.
    void toXml(QDomElement parent, const TSizes *sizes) override;
    // Reads the first "anchor" child of `element`; a missing one leaves the dot as it is.
    bool fromXml(QDomElement element, const TSizes *sizes) override;

    // Called when the dot is destroyed, also by its scene: the note forgets its anchor.
    void setDestroyedHandler(std::function<void()> handler) { m_destroyed = std::move(handler); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // Records the dot's place in map pixels after a drag; only the map scene knows them.
    virtual void storeMapPosition();

private:
    void endArrowsAt(const QPointF &scenePoint);

    QList<QGraphicsLineItem *> m_arrows;
    QPointF m_pressPosition;
    bool m_moved = false;
    std::function<void()> m_destroyed;
};
