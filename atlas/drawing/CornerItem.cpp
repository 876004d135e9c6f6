/*
 * Turns mouse drags on a handle into resizing or turning of the owning item. A press records the
 * owner's rectangle, angle and side ratio; each move works out the operation from the handle kind
 * and the modifier keys and applies it to the owner at once. The release compares the owner with
 * the recorded state and reports a change once. The calculations use the owner's coordinates,
 * whose origin is the centre of its content.
 */
#include "CornerItem.h"

#include "AbstractContent.h"
#include "MapViewManager.h"
#include "SCol.h"
#include "StyleServices.h"
#include "ViewCursor.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

// The cursor shapes of the resize handles, by corner kind.
Qt::CursorShape resizeCursor(CornerItem::Corner corner)
{
    // The two diagonals share a cursor between opposite corners; left and right edges fall through
    // to the horizontal one.
    switch (corner) {
    case CornerItem::TopLeftCorner:
    case CornerItem::BottomRightCorner:
        return Qt::SizeFDiagCursor;
    case CornerItem::TopEdge:
    case CornerItem::BottomEdge:
        return Qt::SizeVerCursor;
    case CornerItem::TopRightCorner:
    case CornerItem::BottomLeftCorner:
        return Qt::SizeBDiagCursor;
    case CornerItem::RightEdge:
    case CornerItem::LeftEdge:
        break;
    }
    return Qt::SizeHorCursor;
}

bool isCornerKind(CornerItem::Corner corner)
{
    return corner == CornerItem::TopLeftCorner || corner == CornerItem::TopRightCorner
        || corner == CornerItem::BottomRightCorner || corner == CornerItem::BottomLeftCorner;
}

} // namespace

// A rotation handle may only rotate: its mask drops SnapRotation too, so Alt has no effect on it.
// A resize handle allows every operation.
CornerItem::CornerItem(Corner corner, bool rotationHandle, AbstractContent *owner, int hookIndex)
    : QGraphicsItem(owner)
    , m_owner(owner)
    , m_corner(corner)
    , m_allowedOps(rotationHandle ? Rotate : 0xffff)
    , m_handleSize(int(8 * StyleServices::currentScale()))
    , m_rotationHandle(rotationHandle)
    , m_hookIndex(hookIndex)
{
    setAcceptHoverEvents(true);
}

// With a scale of 1 and a content of (-100, -50, 200, 100), the frame runs from (-112, -62) to
// (113, 63). The top left resize handle lands at (-104, -54), the bottom right one at (105, 55).
// Rotation handles use three times the inset, so the top left one lies inside the content at (-88,
// -38).
void CornerItem::relayout(const QRectF &rect)
{
    const double s = StyleServices::currentScale();
    const double S = m_handleSize;
    const double X = rect.x() - 12 * s;
    const double Y = rect.y() - 12 * s;
    const double W = rect.width() + 24 * s;
    const double H = rect.height() + 24 * s;
    // The right and bottom handles sit one scale step further out, so that the band
    // through them covers the last pixel of the content.
    const double right = X + W + s;
    const double bottom = Y + H + s;
    const double inset = m_rotationHandle ? 3 * S : S;
    switch (m_corner) {
    case TopLeftCorner:
        setPos(X + inset, Y + inset);
        break;
    case TopRightCorner:
        setPos(right - inset, Y + inset);
        break;
    case BottomRightCorner:
        setPos(right - inset, bottom - inset);
        break;
    case BottomLeftCorner:
        setPos(X + inset, bottom - inset);
        break;
    default:
        // A rotation handle of an edge kind (rotate-only items) stays at the owner's origin.
        if (m_rotationHandle)
            break;
        if (m_corner == TopEdge)
            setPos(X + W / 2, Y + S);
        else if (m_corner == BottomEdge)
            setPos(X + W / 2, bottom - S);
        else if (m_corner == RightEdge)
            setPos(right - S, Y + H / 2);
        else
            setPos(X + S, Y + H / 2);
        break;
    }
}

// Centred on the handle's position and larger than the 12 * s mark, which leaves room for the pen:
// the arc's 3 * s pen reaches 7.5 from the centre at a scale of 1, within the 8 given here.
QRectF CornerItem::boundingRect() const
{
    return QRectF(-m_handleSize, -m_handleSize, 2 * m_handleSize, 2 * m_handleSize);
}

void CornerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPointF centre = boundingRect().center();
    if (m_rotationHandle)
        drawPoint(ArcPoint, painter, centre, QColor(255, 0, 0), SCol::c(80), m_corner);
    else
        drawPoint(SquarePoint, painter, centre, Qt::white, SCol::c(80), m_corner);
}

void CornerItem::drawPoint(PaintType type, QPainter *painter, const QPointF &centre, const QColor &pen,
                           const QColor &brush, int corner)
{
    const double s = StyleServices::currentScale();
    painter->save();
    painter->setPen(QPen(pen, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(brush);
    const QRectF q(centre.x() - 6 * s, centre.y() - 6 * s, 12 * s, 12 * s);
    if (type == SquarePoint) {
        painter->drawRect(q);
    } else if (type == CirclePoint) {
        painter->drawEllipse(q);
    } else {
        painter->setPen(QPen(pen, 3 * s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Angles are counted in degrees counter-clockwise from three o'clock, and drawArc wants
        // sixteenths of a degree. Each corner gets the quarter circle facing outwards: top left
        // runs from 90 to 180.
        int start = 0;
        int span = 0;
        switch (corner) {
        case TopLeftCorner:
            start = 90;
            span = 90;
            break;
        case TopRightCorner:
            start = 90;
            span = -90;
            break;
        case BottomRightCorner:
            start = 0;
            span = -90;
            break;
        case BottomLeftCorner:
            start = 180;
            span = 90;
            break;
        default:
            break;
        }
        painter->drawArc(q, start * 16, span * 16);
    }
    painter->restore();
}

// Only resize handles change the cursor here, so hoverLeaveEvent restores it under the same
// condition; otherwise it would set a cursor that was not saved.
void CornerItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (!m_rotationHandle) {
        m_savedCursor = ViewCursor::current();
        ViewCursor::set(1, resizeCursor(m_corner));
    }
    QGraphicsItem::hoverEnterEvent(event);
}

void CornerItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (!m_rotationHandle)
        ViewCursor::set(m_savedCursor);
    QGraphicsItem::hoverLeaveEvent(event);
}

// Another button clears the operation, which makes the following moves and the release do nothing.
// The event is not passed to the base class, so the handle itself is neither selected nor moved.
void CornerItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) {
        m_operation = 0;
        return;
    }
    m_operation = (m_rotationHandle ? Rotate : Resize) & m_allowedOps;
    ViewCursor::set(1, Qt::ClosedHandCursor);
    m_pressRect = m_owner->contentRect();
    m_pressRotation = float(m_owner->rotation());
    // The ratio is fixed for the whole drag, so rounding to whole sizes does not add up from move
    // to move. A zero height gives 0, which resizeTo refuses for corners.
    m_pressRatio = m_pressRect.height() != 0 ? m_pressRect.width() / m_pressRect.height() : 0;
}

void CornerItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (!m_operation)
        return;
    // Worked out afresh on each move, so modifiers can change during a drag. Shift removes
    // turning, Ctrl adds it, also when both are held, and the mask then drops what this handle may
    // not do.
    int ops = m_operation;
    if (event->modifiers() & Qt::ShiftModifier)
        ops &= ~Rotate;
    if (event->modifiers() & Qt::ControlModifier)
        ops |= Rotate;
    if (event->modifiers() & Qt::AltModifier)
        ops |= SnapRotation;
    ops &= m_allowedOps;
    if (!(ops & (Resize | Rotate)))
        return;
    // The pointer in the owner's coordinates. Exactly at the centre it has no direction, so such a
    // move is skipped.
    const QPointF v = pos() + event->pos();
    if (v.isNull())
        return;
    if (ops & Resize)
        resizeTo(v);
    if (ops & Rotate)
        rotateTo(v, ops & SnapRotation);
}

// The content grows on both sides of the centre, so the pointer's distance counts twice.
void CornerItem::resizeTo(const QPointF &v)
{
    const QSizeF m = m_owner->minSize;
    const QSizeF M = m_owner->maxSize;
    int W = 0;
    int H = 0;
    if (isCornerKind(m_corner)) {
        if (!(m_pressRatio > 0))
            return;
        // The pointer's distance is half the new diagonal, which is split by the pressed ratio.
        // With r = 2 and v = (30, 40), d is 100 and k about 1.118, giving 89 by 44.
        const double r = m_pressRatio;
        const double d = 2 * std::hypot(v.x(), v.y());
        const double k = std::sqrt(1 + 1 / (r * r));
        W = qMax(int(d / k), int(m.width()));
        H = qMax(int(d / (r * k)), int(m.height()));
        // At a limit the whole step is refused and the last size stays, since holding back one
        // side alone would distort the ratio.
        if (H == m.height() || W == m.width() || H >= M.height() || W >= M.width())
            return;
    } else if (m_corner == TopEdge || m_corner == BottomEdge) {
        // An edge changes one side only: a pointer at y = -70 gives a height of 140, and the width
        // stays.
        H = int(qMax(m.height(), 2 * std::abs(v.y())));
        W = int(m_owner->contentRect().width());
        if (H == m.height() || H >= M.height())
            return;
    } else {
        W = int(qMax(m.width(), 2 * std::abs(v.x())));
        H = int(m_owner->contentRect().height());
        if (W == m.width() || W >= M.width())
            return;
    }
    if (auto *map = dynamic_cast<MapViewManager *>(m_owner->scene()))
        m_owner->scaleFactor = float(map->getZoomLevel());
    const QRectF rect(-float(W) / 2, -float(H) / 2, W, H);
    m_owner->resizeContents(rect, false, false);
    m_owner->setInitialContentRect(rect);
}

// The owner's coordinates turn with it, so the angle between handle and pointer is what is still
// missing from the current rotation. From 10 degrees with the pointer 45 further on the result is
// 55, which snaps to 60.
void CornerItem::rotateTo(const QPointF &v, bool snap)
{
    const QPointF p = pos();
    const double delta = (std::atan2(v.y(), v.x()) - std::atan2(p.y(), p.x())) * 57.29577951308232;
    double angle = m_owner->rotation() + delta;
    if (snap)
        angle = 15 * qRound(angle / 15);
    m_owner->setRotation(angle);
}

void CornerItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    const bool dragged = m_operation != 0;
    m_operation = 0;
    update();
    ViewCursor::set(1, Qt::OpenHandCursor);
    if (!dragged)
        return;
    if (m_rotationHandle) {
        // The recorded angle is a float, so the current one is narrowed too; otherwise rounding
        // alone could look like a turn. The report carries the angle from before the drag.
        if (float(m_owner->rotation()) != m_pressRotation)
            m_owner->transformChanged(PaintItem::TransformRotate, m_pressRotation, m_owner->contentRect());
    } else {
        const QRectF now = m_owner->contentRect();
        // qFuzzyCompare works relative to its arguments and is of no use around 0, hence the added
        // 1.
        const bool same = qFuzzyCompare(now.x() + 1, m_pressRect.x() + 1) && qFuzzyCompare(now.y() + 1, m_pressRect.y() + 1)
            && qFuzzyCompare(now.width() + 1, m_pressRect.width() + 1)
            && qFuzzyCompare(now.height() + 1, m_pressRect.height() + 1);
        if (!same)
            m_owner->transformChanged(PaintItem::TransformScale, float(m_owner->rotation()), m_pressRect);
    }
}

// A double click starts no operation, so the release that follows it reports nothing.
void CornerItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && (m_allowedOps & Resize))
        m_owner->resetContentsRatio();
}
