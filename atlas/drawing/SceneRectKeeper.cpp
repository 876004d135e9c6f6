/*
 * Stretches a rectangle just far enough to take in a point, and returns it unchanged when the
 * point already lies within.
 */
#include "SceneRectKeeper.h"

QRectF sceneRectHolding(const QRectF &rect, const QPointF &p)
{
    if (rect.contains(p))
        return rect;
    QRectF grown = rect;
    // Clamping p shows which edge it passed: with x from 0 to 100 and p.x 130, x becomes 100 and
    // the width grows by 30.
    const qreal x = qBound(rect.left(), p.x(), rect.right());
    const qreal y = qBound(rect.top(), p.y(), rect.bottom());
    if (x == rect.left()) {
        const float d1 = float(p.x() - rect.left());
        grown.setLeft(rect.left() + d1);
    } else if (x == rect.right()) {
        const float d2 = float(p.x() - rect.right());
        grown.setWidth(rect.width() + d2);
    }
    if (y == rect.top()) {
        const float d1 = float(p.y() - rect.top());
        grown.setTop(rect.top() + d1);
    } else if (y == rect.bottom()) {
        const float d2 = float(p.y() - rect.bottom());
        grown.setHeight(rect.height() + d2);
    }
    return grown;
}
