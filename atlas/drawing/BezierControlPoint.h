#pragma once

#include <QGraphicsItem>

class BezierCubicItem;

// One of the four points of a Bézier curve; the even ones are the curve's ends, the odd
// ones their handles. A left drag moves it and updates its curve.
class BezierControlPoint : public QGraphicsItem
{
public:
    BezierControlPoint(BezierCubicItem *owner, int index);

    int index() const { return m_index; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    BezierCubicItem *m_owner;
    int m_index;
};
