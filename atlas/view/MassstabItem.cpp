/*
 * Paints the scale bar in layers and reports an area that holds them all. Panel, frame and halves
 * are derived from the line and the display scale on each call, so a new line changes them
 * together; the line's own pen colours the second half.
 */
#include "MassstabItem.h"

#include "ApplicationServices.h"
#include "ClickItem2.h"
#include "SCol.h"

#include <QPainter>

MassstabItem::MassstabItem(QGraphicsItem *parent) : QGraphicsLineItem(parent)
{
}

MassstabItem::~MassstabItem() = default;

QRectF MassstabItem::panelRect() const
{
    const double s = ApplicationServices::currentScale();
    const QLineF bar = line();
    // The right edge uses the length as an x coordinate, which fits a bar starting at x 0. For s =
    // 1 and length 200 the panel runs from (-5, -30) to (240, 10).
    return QRectF(QPointF(bar.x1() - 5 * s, bar.y1() - 30 * s), QPointF(bar.length() + 40 * s, bar.y1() + 10 * s));
}

QRectF MassstabItem::boundingRect() const
{
    // The black frame line is int(5 s) wide with square caps and reaches s past the end.
    const double s = ApplicationServices::currentScale();
    const QLineF bar = line();
    const double half = int(5 * s) / 2.0;
    const QRectF frame = QRectF(bar.p1(), QPointF(bar.x2() + s, bar.y2())).normalized().adjusted(-half, -half, half, half);
    return panelRect().united(frame).united(QGraphicsLineItem::boundingRect());
}

void MassstabItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const double s = ApplicationServices::currentScale();
    const QLineF bar = line();
    const double length = bar.length();

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(SCol::c(210), Qt::SolidPattern));
    painter->drawRect(panelRect());
    painter->restore();

    painter->save();
    painter->setPen(QPen(Qt::black, int(5 * s)));
    painter->drawLine(QLine(int(bar.x1()), int(bar.y1()), int(bar.x2() + s), int(bar.y2())));
    painter->restore();

    QGraphicsLineItem::paint(painter, option, widget);

    // Painted last, over the first half of the line that the base class has just drawn in full.
    painter->setPen(QPen(Qt::black, int(3 * s)));
    painter->drawLine(QLine(int(bar.x1()), int(bar.y1()), int(bar.x1() + length / 2), int(bar.y1())));
}

void MassstabItem::setPaintInfo(bool on)
{
    if (!m_infoItem)
        return;
    m_infoItem->setVisible(on);
    m_paintInfo = on;
}
