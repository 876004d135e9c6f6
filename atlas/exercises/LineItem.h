#pragma once

#include "AbstractContent.h"
#include "GraphicsItemTypes.h"

#include <QLineF>
#include <QPen>

// A plain line over the map (from a guess to the true place). Its content rectangle stays
// empty at the origin; the whole line is drawn, and the bounding rectangle covers it.
class LineItem : public AbstractContent
{
    Q_OBJECT

public:
    enum { Type = GraphicsItemType::LineItem };

    explicit LineItem(QGraphicsScene *scene = nullptr);
    LineItem(const QLineF &line, QGraphicsScene *scene = nullptr);
    LineItem(qreal x1, qreal y1, qreal x2, qreal y2, QGraphicsScene *scene = nullptr);

    int type() const override { return Type; }
    QString contentName() const override { return QStringLiteral("LineItem"); }
    QRectF boundingRect() const override;
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;

    void setLine(const QLineF &line);
    QLineF line() const { return m_line; }

    QPen pen;

private:
    QLineF m_line;
};
