#pragma once

#include "GraphicsItemTypes.h"

#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>

#include <functional>

// The scratch layer of the freehand tools: the stroke being drawn collects in one path
// and is repainted at most every 34 ms; the release turns it into one drawing item.
class PaintArea : public QGraphicsItem
{
public:
    enum { Type = GraphicsItemType::PaintArea };
    static constexpr int RepaintInterval = 34;

    explicit PaintArea(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Draws on towards `from` (the previous mouse position); a new stroke starts at `from`,
    // or at `to` when the layer holds strokes already.
    void setLine(const QPointF &from, const QPointF &to, const QPen &pen);
    QPainterPath getPainterPath() const { return m_path; }
    void cleanPaintArea();
    QRectF outlineRect() const;
    QPen pen() const { return m_pen; }
    void startNewStroke() { m_newStroke = true; }
    // The milliseconds since the last repaint; tests hand in their own clock.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); m_lastRepaint = m_clock(); }
    int repaints() const { return m_repaints; }

private:
    QPen m_pen;
    QPainterPath m_path;
    bool m_newStroke = true;
    std::function<qint64()> m_clock;
    qint64 m_lastRepaint = 0;
    int m_repaints = 0;
};
