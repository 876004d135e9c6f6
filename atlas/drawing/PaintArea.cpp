/*
 * Collects freehand strokes in one path and paints it with the pen of the latest segment. setLine
 * appends to the path and limits its own repaint requests by the clock; startNewStroke sets a
 * flag, which the next setLine turns into a new start point. cleanPaintArea empties the path and
 * resets the pen, so callers fetch the path first.
 */
#include "PaintArea.h"

#include <QPainter>

namespace {
qint64 monotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
} // namespace

PaintArea::PaintArea(QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_clock(monotonicMs)
{
    m_lastRepaint = m_clock();
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setZValue(820);
}

QRectF PaintArea::outlineRect() const
{
    const qreal w = m_pen.widthF();
    return m_path.boundingRect().adjusted(-w, -w, w, w);
}

QRectF PaintArea::boundingRect() const
{
    return outlineRect().adjusted(-1, -1, 1, 1);
}

QPainterPath PaintArea::shape() const
{
    QPainterPath outline;
    outline.addRect(outlineRect());
    return outline;
}

void PaintArea::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
}

void PaintArea::setLine(const QPointF &from, const QPointF &to, const QPen &pen)
{
    prepareGeometryChange();
    m_pen = pen;
    if (m_newStroke) {
        m_path.moveTo(m_path.isEmpty() ? from : to);
        m_newStroke = false;
    }
    m_path.lineTo(from);
    const qint64 now = m_clock();
    // After a repaint at 100 ms, calls at 120 and 133 just extend the path; one at 134 asks for a
    // repaint.
    if (now - m_lastRepaint >= RepaintInterval) {
        update();
        ++m_repaints;
        m_lastRepaint = now;
    }
}

void PaintArea::cleanPaintArea()
{
    prepareGeometryChange();
    m_pen = QPen();
    m_path = QPainterPath();
    m_newStroke = true;
    update();
}
