/*
 * Draws the line between a start item and an end item or widget. `updatePosition` sets the line on
 * request; painting in mode 0 sets it again from the two positions and builds the band, which
 * `shape` adds to the line's own outline. Mode 1 builds no band. The item pointers are not cleared
 * on deletion, so both items have to outlive any use of the line.
 */
#include "Arrow.h"

#include "StyleServices.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QtMath>

namespace {

// Below this length a line has no direction, so no band is drawn.
constexpr qreal kShortestBand = 1e-6;
// Half the width of the band, in scene units whatever the scale.
constexpr qreal kBandHalf = 3.0;

} // namespace

Arrow::Arrow(QGraphicsItem *startItem, QGraphicsItem *endItem, QGraphicsItem *parent, QGraphicsScene *scene)
    : QGraphicsLineItem(parent)
    , m_startItem(startItem)
    , m_endItem(endItem)
{
    initialize();
    // A child already belongs to its parent's scene, so only a parentless line is added.
    if (scene && !parent)
        scene->addItem(this);
}

Arrow::Arrow(QGraphicsItem *startItem, QWidget *endWidget)
    : QGraphicsLineItem(nullptr)
    , m_startItem(startItem)
    , m_endWidget(endWidget)
{
    initialize();
}

Arrow::~Arrow() = default;

void Arrow::initialize()
{
    setFlag(ItemIsSelectable, true);
    const double s = StyleServices::currentScale();
    setPen(QPen(m_color, 2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Arrow::setBandColor(const QColor &colour)
{
    m_bandColor = colour;
    update();
}

QPointF Arrow::endPosition() const
{
    if (m_endItem)
        return m_endItem->pos();
    if (m_endWidget)
        return QPointF(m_endWidget->pos());
    return QPointF();
}

QPointF Arrow::endPoint() const
{
    if (m_endItem) {
        if (m_centreMode == Centres)
            return mapFromItem(m_endItem, m_endItem->boundingRect().center());
        return mapFromItem(m_endItem, 0, 0);
    }
    // The widget pointer turns null when the widget is destroyed; the end then falls back to the
    // origin.
    if (!m_endWidget)
        return QPointF();
    if (m_centreMode == Centres) {
        const QPoint at = m_endWidget->pos();
        return QPointF(float(at.x()) + float(m_endWidget->width()) / 2.0f,
                       float(at.y()) + float(m_endWidget->height()) / 2.0f);
    }
    return QPointF(m_endWidget->pos());
}

void Arrow::updatePosition()
{
    if (!m_startItem)
        return;
    QPointF start;
    if (m_centreMode == Centres) {
        const QRectF box = m_startItem->boundingRect();
        start = mapFromItem(m_startItem, QPointF(box.width() / 2, box.height() / 2));
    } else {
        start = mapFromItem(m_startItem, 0, 0);
    }
    setLine(QLineF(start, endPoint()));
}

QRectF Arrow::boundingRect() const
{
    // The margin leaves room for the pen and the band: a pen width of 2 gives (2 + 20) / 2 = 11 on
    // each side.
    const qreal extra = (int(pen().widthF()) + 20) / 2.0;
    const QLineF l = line();
    return QRectF(l.p1(), QSizeF(l.p2().x() - l.p1().x(), l.p2().y() - l.p1().y()))
        .normalized()
        .adjusted(-extra, -extra, extra, extra);
}

QPainterPath Arrow::shape() const
{
    QPainterPath path = QGraphicsLineItem::shape();
    path.addPolygon(m_arrowHead);
    return path;
}

void Arrow::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_startItem)
        return;
    const double s = StyleServices::currentScale();
    if (m_centreMode == Centres) {
        QPen thick(Qt::black, 5 * s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        thick.setCosmetic(true);
        painter->setPen(thick);
        const QRectF box = m_startItem->boundingRect();
        painter->drawLine(mapFromItem(m_startItem, QPointF(box.width() / 2, box.height() / 2)), endPoint());
        return;
    }

    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPointF p = endPosition();
    const QPointF q = m_startItem->pos();
    setLine(QLineF(p, q));
    const qreal dx = q.x() - p.x();
    const qreal dy = q.y() - p.y();
    const qreal length = std::hypot(dx, dy);
    // Avoids dividing by almost zero, and drops the old band so that `shape` no longer includes
    // it.
    if (length < kShortestBand) {
        m_arrowHead.clear();
        return;
    }
    // Rounding can take the ratio just past 1, where acos gives no number, hence the bound.
    qreal a = std::acos(qBound(-1.0, dx / length, 1.0));
    if (dy >= 0)
        a = 2 * M_PI - a;
    // With q to the right of p at the same height, u is about (2.6, 1.5) and v (2.6, -1.5): the
    // band starts 2.6 inside each end and reaches 1.5 to either side.
    const QPointF u(kBandHalf * std::sin(a + M_PI / 3), kBandHalf * std::cos(a + M_PI / 3));
    const QPointF v(kBandHalf * std::sin(a + M_PI - M_PI / 3), kBandHalf * std::cos(a + M_PI - M_PI / 3));
    m_arrowHead = QPolygonF({p + u, p + v, q - u, q - v});
    painter->setPen(Qt::transparent);
    painter->setBrush(m_bandColor);
    painter->drawPolygon(m_arrowHead);
    painter->setPen(QPen(Qt::black, 0.9 * s));
    // The two long edges; the short ends stay without an outline.
    painter->drawLine(p + u, q - v);
    painter->drawLine(p + v, q - u);
}

void Arrow::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->ignore();
}
