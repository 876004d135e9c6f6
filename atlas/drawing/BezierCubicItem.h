#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

class BezierControlLine;
class BezierControlPoint;
class BezierCubicPath;

// An editable cubic Bézier curve: four draggable points (the curve ends 0 and 2 and their
// handles 1 and 3), two dashed handle lines and the curve. Dragging an end takes its handle
// along. The text item bends its line of text along it.
class BezierCubicItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    // The points start at random places around the origin.
    explicit BezierCubicItem(QGraphicsItem *parent = nullptr);

    // Updates the handles, lines and curve after point `index` moved.
    void controlPointMoved(int index);
    // With exactly four points moves the points there (no handle follows); otherwise nothing.
    void setControlPoints(const QList<QPointF> &points);
    QList<QPointF> controlPoints() const;
    QPainterPath curve() const;

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void shapeChanged(const QPainterPath &path);

private:
    QVector<BezierControlPoint *> m_points;
    BezierControlLine *m_line1;
    BezierControlLine *m_line2;
    BezierCubicPath *m_curve;
};
