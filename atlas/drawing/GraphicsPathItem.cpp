#include "GraphicsPathItem.h"

#include <QPainter>
#include <QTransform>

GraphicsPathItem::GraphicsPathItem(const QPainterPath &path, QGraphicsItem *parent)
    : MyAbstractContent(nullptr, false, false, parent)
    , m_path(path)
    , m_outline(path)
{
}

void GraphicsPathItem::slotItemTransformed(AbstractContent *item, PaintItem::TransformType kind, float, QRectF)
{
    if (item != this || kind != PaintItem::TransformScale)
        return;
    const QRectF from = getInitialContentRect();
    const QRectF to = contentRect();
    if (from.width() <= 0 || from.height() <= 0) {
        m_outline = m_path;
    } else {
        QTransform t;
        t.translate(to.x(), to.y());
        t.scale(to.width() / from.width(), to.height() / from.height());
        t.translate(-from.x(), -from.y());
        m_outline = t.map(m_path);
    }
    update();
}

void GraphicsPathItem::setPen(const QPen &pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    update();
}

void GraphicsPathItem::drawContent(QPainter *painter, const QRectF &, Qt::AspectRatioMode)
{
    // The outline is kept in item coordinates; the painter starts at the content's corner.
    painter->translate(-contentRect().topLeft());
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_outline);
}
