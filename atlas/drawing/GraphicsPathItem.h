#pragma once

#include "GraphicsItemTypes.h"
#include "MyAbstractContent.h"

#include <QPainterPath>
#include <QPen>

// A path the user drew on the map. The path is kept as drawn in its initial content
// rectangle; its outline for the current size is rebuilt only on request, because
// rebuilding is costly and zoom steps come many per second.
class GraphicsPathItem : public MyAbstractContent
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::GraphicsPathItem };
    // The path type of a distance-measuring line.
    enum { DistancePath = 8 };

    explicit GraphicsPathItem(const QPainterPath &path = QPainterPath(), QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoom(scene, zoom); }
    // The outline is rebuilt once the gesture is over, not at every step of it.
    void mapGestureEnded() override { slotItemTransformed(this, PaintItem::TransformScale, 0.0f, QRectF()); }
    QPainterPath path() const { return m_path; }
    // The drawn path scaled to the content rectangle of the last rebuild.
    QPainterPath outline() const { return m_outline; }

    // The paint mode the path was drawn with.
    int pathType() const { return m_pathType; }
    void setPathType(int type) { m_pathType = type; }
    bool isDistancePath() const { return m_pathType == DistancePath; }
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen);

    QString contentName() const override { return tr("Path"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;

public slots:
    // For a resize of this item: rebuilds the outline for its current content rectangle.
    void slotItemTransformed(AbstractContent *item, PaintItem::TransformType kind, float angle, QRectF rect);

private:
    QPainterPath m_path;
    QPainterPath m_outline;
    QPen m_pen = QPen(Qt::black, 1);
    int m_pathType = 1;
};
