#include "AbstractContent.h"

#include "MoveZoomScene.h"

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

void AbstractContent::resizeToMapZoom(float zoom)
{
    // An item whose reference zoom was never set would grow to infinite size.
    if (!(m_referenceZoom > 0.0f))
        return;
    const qreal s = zoom / m_referenceZoom;
    const QRectF initial = m_initialContentRect;
    resizeContents(QRectF(initial.x() * s, initial.y() * s, initial.width() * s, initial.height() * s), false, false);
}

void AbstractContent::followMapPan(MoveZoomScene &scene)
{
    scene.posItem(this);
}

void AbstractContent::followMapZoom(MoveZoomScene &scene, float zoom)
{
    resizeToMapZoom(zoom);
    scene.posItem(this);
}

void AbstractContent::followMapZoomAboutOffset(MoveZoomScene &scene, float zoom)
{
    if (!m_holdDimension) {
        const QPointF offset = m_posOffset;
        if (offset.isNull()) {
            resizeToMapZoom(zoom);
        } else {
            const auto shift = [this, offset](float &dx, float &dy) {
                const QRectF c = contentRect();
                const QRectF b = boundingRect();
                dx = float(c.width() / 2) - float(offset.x() * b.width());
                dy = float(c.height() / 2) - float(offset.y() * b.height());
            };
            float dx = 0, dy = 0;
            shift(dx, dy);
            setTransform(QTransform::fromTranslate(-dx, dy));
            resizeToMapZoom(zoom);
            shift(dx, dy);
            setTransform(QTransform::fromTranslate(dx, -dy));
        }
    }
    scene.posItem(this);
}
