#pragma once

#include "PaintItem.h"

#include <QGraphicsLineItem>

// The rubber-band line of the straight-line tool, with a round marker at each end. Its
// drawPoint paints the vertex markers of the path items as well.
class MyGraphicsLineItem : public QGraphicsLineItem
{
public:
    explicit MyGraphicsLineItem(QGraphicsItem *parent = nullptr);
    explicit MyGraphicsLineItem(const QLineF &line, QGraphicsItem *parent = nullptr);
    MyGraphicsLineItem(qreal x1, qreal y1, qreal x2, qreal y2, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // A marker of 12·s pixels around `centre`: a square for RectFill (12), a circle for
    // 13; any other shape draws nothing. The last argument has no effect.
    static void drawPoint(PaintItem::PaintMode shape, QPainter *painter, const QPointF &centre, const QColor &pen,
                          const QColor &fill, int unused);

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};
