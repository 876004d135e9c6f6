#pragma once

#include "GraphicsItemTypes.h"
#include "MyAbstractContent.h"

#include <QBrush>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

class QBuffer;

// A line or shape the user drew on the map: freehand lines and areas, straight lines,
// polylines, polygons, handwriting, measured lines and the geometric shapes. It keeps the
// drawn path as vertices (and strokes for handwriting), a generous hit outline around the
// stroke, refits itself after a resize, carries the distance labels of a measured line as
// its child list, and stores itself in the drawing document as an SVG document.
class GraphicsPathItem : public MyAbstractContent
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::GraphicsPathItem };

    explicit GraphicsPathItem(bool fadeIn = false, QGraphicsScene *scene = nullptr, QGraphicsItem *parent = nullptr);
    ~GraphicsPathItem() override;

    int type() const override { return Type; }
    QString contentName() const override { return tr("Path"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;
    QPainterPath shape() const override;
    // Appends the "path" element to `parent`: the SVG document, the child labels and the
    // common part.
    void toXml(QDomElement parent, const TSizes *sizes) override;

    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoom(scene, zoom); }
    // The outline is rebuilt once the gesture is over, not at every step of it.
    void mapGestureEnded() override { slotItemTransformed(this, PaintItem::TransformScale, 0.0f, QRectF()); }

    // The tool that drew the path; switches on the flags of its kind (never off). Call it
    // before setPath.
    void setPathType(int kind);
    int pathType() const { return m_kind; }
    bool isDistancePath() const { return m_measuring; }
    bool isFilled() const { return m_filled; }
    // Takes a new path; an empty one changes nothing.
    void setPath(const QPainterPath &path);
    QPainterPath path() const { return m_path; }
    QPolygonF vertices() const { return m_vertices; }
    QList<QPolygonF> strokes() const { return m_strokes; }
    // The hit outline, in path coordinates.
    QPainterPath outline() const { return m_outline; }
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen);
    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush &brush);
    bool isFinished() const { return m_finished; }
    void setFinished(bool finished);

    // Items attached to the path (the distance labels of a measured line); separate scene
    // items that leave and re-enter the scene with the path.
    void addToChildList(QGraphicsItem *item) { m_children.append(item); }
    QList<QGraphicsItem *> getChildList() const { return m_children; }
    void setChildList(const QList<QGraphicsItem *> &children) { m_children = children; }

    // Paints the path into `target`, which spans the content rectangle.
    void myPaint(QPainter *painter, const QRectF &target, Qt::AspectRatioMode mode);
    // Writes the item as an SVG document into `buffer`, left open at position 0.
    void generateToSvgFile(QBuffer *buffer);
    // The kind of a "path" element applied as setPathType does, and its SVG document;
    // `ok` false without one.
    QString svgDataFromXml(const QDomElement &element, bool *ok);

public slots:
    // Refits the outline (and, without scaling the painter, the vertices) after a resize.
    void slotItemTransformed(AbstractContent *item, PaintItem::TransformType kind, float angle, QRectF rect);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool isLineKind() const { return m_lineKind; }
    // The size factors from the path's bounding size to `size`; false when a path size is
    // negative.
    bool scaleFactors(const QSizeF &size, qreal &sx, qreal &sy) const;
    QPainterPath strokeOutline(const QPainterPath &path) const;

    int m_kind = 0;
    bool m_lineKind = false;
    bool m_filled = false;
    bool m_handwriting = false;
    bool m_measuring = false;
    QPainterPath m_path;
    QList<QPolygonF> m_strokes;
    QList<QPolygonF> m_referenceStrokes;
    QPolygonF m_vertices;
    QPolygonF m_referenceVertices;
    QPen m_pen;
    QBrush m_brush;
    QPainterPath m_outline;
    QPainterPath m_referenceOutline;
    QList<QGraphicsItem *> m_children;
    bool m_childrenPending = true;
    bool m_finished = false;
    bool m_svgOutput = false;
};
