#include "AbstractContent.h"

#include <QPainter>

AbstractContent::AbstractContent(QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , ItemData(this)
{
}

QRectF AbstractContent::boundingRect() const
{
    return m_contentRect.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
}

void AbstractContent::setInitialContentRect(const QRectF &rect, float zoom)
{
    m_initialContentRect = rect;
    m_referenceZoom = zoom;
    resizeContents(rect, false, false);
}

void AbstractContent::resizeContents(const QRectF &rect, bool keepRatio, bool keepCenter)
{
    QRectF next = rect;
    if (keepRatio && m_initialContentRect.height() > 0 && next.height() > 0) {
        const qreal ratio = m_initialContentRect.width() / m_initialContentRect.height();
        if (next.width() / next.height() > ratio)
            next.setWidth(next.height() * ratio);
        else
            next.setHeight(next.width() / ratio);
    }
    if (keepCenter)
        next.moveCenter(m_contentRect.center());
    if (next == m_contentRect)
        return;
    prepareGeometryChange();
    m_contentRect = next;
    update();
}

void AbstractContent::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (isSelected()) {
        painter->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        painter->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
