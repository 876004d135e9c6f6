#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsLineItem>
#include <QPointer>
#include <QWidget>

class QGraphicsScene;


// The leader line from an anchor point to its drop target (or, for a note, from its
// anchor point to the note's window). In mode 0 it joins the two positions and is drawn as
// a band in the drop target's state colour; in mode 1 it joins the centres as a plain
// thick line. The line is never picked up: presses go to the items below.
class Arrow : public QGraphicsLineItem
{
public:
    enum { Type = GraphicsItemType::Arrow };
    enum CentreMode { Positions = 0, Centres = 1 };

    Arrow(QGraphicsItem *startItem, QGraphicsItem *endItem, QGraphicsItem *parent = nullptr,
          QGraphicsScene *scene = nullptr);
    ~Arrow() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Sets the line from the start point to the end point.
    void updatePosition();

    QGraphicsItem *startItem() const { return m_startItem; }
    // Null for a line that ends at a widget.
    QGraphicsItem *endItem() const { return m_endItem; }
    QWidget *endWidget() const { return m_endWidget; }
    QColor bandColor() const { return m_bandColor; }
    void setBandColor(const QColor &colour);
    QPolygonF arrowHead() const { return m_arrowHead; }
    // Start position minus end position: where the map scene keeps the drop target when
    // it re-places the anchor point.
    QPointF offset() const { return m_offset; }
    void setOffset(const QPointF &offset) { m_offset = offset; }
    int centreMode() const { return m_centreMode; }
    void setCentreMode(int mode) { m_centreMode = mode; }

protected:
    // A line ending at a widget rather than an item.
    Arrow(QGraphicsItem *startItem, QWidget *endWidget);

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void initialize();
    // The end's position in scene coordinates, and the point the line ends at.
    QPointF endPosition() const;
    QPointF endPoint() const;

    QGraphicsItem *m_startItem;
    QGraphicsItem *m_endItem = nullptr;
    QPointer<QWidget> m_endWidget;
    QColor m_color = Qt::black;
    QColor m_bandColor = QColor(0, 0, 0, 255);
    QPolygonF m_arrowHead;
    QPointF m_offset;
    int m_centreMode = Positions;
};

// The leader line of a note: from its anchor point to the note's window.
class ArrowW : public Arrow
{
public:
    ArrowW(QGraphicsItem *startItem, QWidget *endWidget) : Arrow(startItem, endWidget) {}
};
