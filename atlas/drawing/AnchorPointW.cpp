/*
 * Keeps the ends of leader lines on a dot while the dot is dragged or the map moves. Position
 * changes pass through itemChange, which moves the line ends before the dot takes its new place. A
 * press and the moves after it decide whether the release counts as a drag, and only a drag
 * records a new map position.
 */
#include "AnchorPointW.h"

#include "ApplicationServices.h"
#include "MoveZoomScene.h"
#include "NoteLeaderLine.h"
#include "ViewScene2.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {
// A drag shorter than this (in whole pixels, per axis) is taken as a click.
constexpr int kMoveThreshold = 5;

QRectF dotRect()
{
    // Centred on the origin, so the item's position is the middle of the dot: at a scale of 1.5
    // the square runs from -7.5 to 7.5.
    const qreal size = 10 * ApplicationServices::currentScale();
    return QRectF(-size / 2, -size / 2, size, size);
}
} // namespace

AnchorPointW::AnchorPointW(QGraphicsItem *parent)
    : QGraphicsEllipseItem(dotRect(), parent)
    , ItemData(this)
{
    setBrush(Qt::black);
    setPen(Qt::NoPen);
    // Without this flag Qt doesn't report position changes to itemChange, and the lines would stay
    // behind during a drag.
    setFlag(ItemSendsGeometryChanges);
}

AnchorPointW::~AnchorPointW()
{
    if (m_destroyed)
        m_destroyed();
}

void AnchorPointW::addArrow(QGraphicsLineItem *arrow)
{
    if (arrow)
        m_arrows.append(arrow);
}

QGraphicsLineItem *AnchorPointW::arrow() const
{
    return m_arrows.isEmpty() ? nullptr : m_arrows.first();
}

void AnchorPointW::removeArrow(QGraphicsLineItem *arrow)
{
    m_arrows.removeOne(arrow);
}

void AnchorPointW::removeArrows()
{
    // The member list is emptied before the deletions, so it holds no pointer to a deleted line at
    // any point.
    const QList<QGraphicsLineItem *> arrows = m_arrows;
    m_arrows.clear();
    for (QGraphicsLineItem *arrow : arrows) {
        // Taking a line out of its scene passes ownership to the caller, hence the delete that
        // follows.
        if (arrow->scene())
            arrow->scene()->removeItem(arrow);
        delete arrow;
    }
}

void AnchorPointW::updateAnchor()
{
    endArrowsAt(mapToScene(rect().center()));
}

void AnchorPointW::endArrowsAt(const QPointF &scenePoint)
{
    for (QGraphicsLineItem *arrow : qAsConst(m_arrows)) {
        // A NoteLeaderLine works out its own course from the target; a plain line keeps its start,
        // and only its end moves, converted to the line's own coordinates.
        if (auto *leader = dynamic_cast<NoteLeaderLine *>(arrow)) {
            leader->updatePosition(scenePoint);
            continue;
        }
        QLineF line = arrow->line();
        line.setP2(arrow->mapFromScene(scenePoint));
        arrow->setLine(line);
    }
}

void AnchorPointW::toXml(QDomElement parent, const TSizes *sizes)
{
    QDomElement anchor = parent.ownerDocument().createElement(QStringLiteral("anchor"));
    parent.appendChild(anchor);
    ItemData::toXml(anchor, sizes);
}

bool AnchorPointW::fromXml(QDomElement element, const TSizes *sizes)
{
    const QDomElement anchor = element.firstChildElement(QStringLiteral("anchor"));
    if (!anchor.isNull())
        ItemData::fromXml(anchor, sizes);
    return true;
}

void AnchorPointW::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // The base class draws a selection frame from this state bit, so it is cleared in a copy of
    // the option.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;
    QGraphicsEllipseItem::paint(painter, &plain, widget);
}

void AnchorPointW::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_moved = false;
    m_pressPosition = event->scenePos();
    QGraphicsEllipseItem::mousePressEvent(event);
}

void AnchorPointW::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isSelected() || !(flags() & ItemIsMovable))
        return;
    if (event->buttons() & Qt::LeftButton) {
        const QPoint now = event->scenePos().toPoint();
        const QPoint pressed = m_pressPosition.toPoint();
        // Judged afresh on each move against the press point: from (100, 100), a drag to (105,
        // 105) is still a click, one to (106, 100) is not. Going back within the threshold makes
        // it a click again.
        m_moved = std::abs(now.x() - pressed.x()) > kMoveThreshold
            || std::abs(now.y() - pressed.y()) > kMoveThreshold;
    }
    QGraphicsEllipseItem::mouseMoveEvent(event);
}

void AnchorPointW::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isSelected())
        return;
    event->accept();
    QGraphicsEllipseItem::mouseReleaseEvent(event);
    if (m_moved) {
        m_moved = false;
        storeMapPosition();
    }
}

QVariant AnchorPointW::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        // The base class may alter the proposed position, so its answer is used. With the dot at
        // (20, 10) and an answer of (30, 10), the lines end 10 further right than the present
        // centre.
        const QVariant answer = QGraphicsEllipseItem::itemChange(change, value);
        // The lines must reach the new place, which the item takes only after this notice.
        endArrowsAt(mapToScene(rect().center()) + answer.toPointF() - pos());
        return answer;
    }
    return QGraphicsEllipseItem::itemChange(change, value);
}

void AnchorPointW::storeMapPosition()
{
    if (auto *mapScene = dynamic_cast<ViewScene2 *>(scene()))
        mapScene->setItemPixelPos(this, scenePos());
}

void AnchorPointW::mapMoved(MoveZoomScene &scene)
{
    scene.posItem(this);
    // Setting an unchanged position sends no change notice, so the lines are updated explicitly
    // here.
    updateAnchor();
}

void AnchorPointW::mapZoomed(MoveZoomScene &scene, float zoom)
{
    (void)zoom;
    // The position change brings the leader lines along.
    scene.posItem(this);
}
