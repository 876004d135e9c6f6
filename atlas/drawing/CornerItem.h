#pragma once

#include <QCursor>
#include <QGraphicsItem>

class AbstractContent;

// One of the twelve handles of a drawing item, a child of it. A resize handle (corner or
// edge) changes the item's content rectangle symmetrically about its centre, a rotation
// handle turns the item; with Ctrl a resize handle turns it too, and Alt then snaps the
// angle to 15 degrees. The end of a drag is reported once through the item, so that the
// drawing controller can record it for undo.
class CornerItem : public QGraphicsItem
{
public:
    enum Corner {
        TopLeftCorner = 0,
        TopEdge = 1,
        TopRightCorner = 2,
        RightEdge = 3,
        BottomRightCorner = 4,
        BottomEdge = 5,
        BottomLeftCorner = 6,
        LeftEdge = 7
    };
    enum PaintType { SquarePoint = 0, CirclePoint = 1, ArcPoint = 2 };

    CornerItem(Corner corner, bool rotationHandle, AbstractContent *owner, int hookIndex = -1);

    Corner corner() const { return m_corner; }
    bool isRotationHandle() const { return m_rotationHandle; }
    int handleSize() const { return m_handleSize; }
    int hookIndex() const { return m_hookIndex; }

    // Places the handle for the owner's content rectangle `rect`.
    void relayout(const QRectF &rect);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // A square, circle or corner arc of 12·s pixels around `centre`.
    static void drawPoint(PaintType type, QPainter *painter, const QPointF &centre, const QColor &pen,
                          const QColor &brush, int corner);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum Operation { Rotate = 1, SnapRotation = 2, Resize = 16 };

    void resizeTo(const QPointF &v);
    void rotateTo(const QPointF &v, bool snap);

    AbstractContent *m_owner;
    Corner m_corner;
    int m_allowedOps;
    int m_handleSize;
    int m_operation = 0;
    double m_pressRatio = 0;
    bool m_rotationHandle;
    QRectF m_pressRect;
    float m_pressRotation = 0;
    int m_hookIndex;
    QCursor m_savedCursor;
};
