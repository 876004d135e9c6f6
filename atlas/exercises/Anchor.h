#pragma once

#include "GraphicsItemTypes.h"
#include "ItemData.h"

#include <QGraphicsRectItem>
#include <QString>

#include <memory>

class AnchorArrow;

// A drop target of a drag-and-drop exercise. Once a node has been dropped on it, it keeps
// the node's text and stays where it is.
class Anchor : public QGraphicsRectItem, public ItemData
{
public:
    enum { Type = GraphicsItemType::Anchor };

    explicit Anchor(const QRectF &rect = QRectF(), QGraphicsItem *parent = nullptr);
    ~Anchor() override;

    int type() const override { return Type; }
    // A target holding no dropped node follows the map, and its arrow with it; one that
    // holds a node stays where the node was dropped.
    void mapMoved(MoveZoomScene &scene) override;
    void mapZoomed(MoveZoomScene &scene, float zoom) override;
    QString droppedNodeText() const { return m_droppedNodeText; }
    void setDroppedNodeText(const QString &text) { m_droppedNodeText = text; }
    // The leader arrow; null when the target has none.
    AnchorArrow *getArrow() const { return m_arrow.get(); }
    void setArrow(std::unique_ptr<AnchorArrow> arrow);

private:
    QString m_droppedNodeText;
    std::unique_ptr<AnchorArrow> m_arrow;
};
