/*
 * Lets the user resize a rectangular frame by its corner handles and draws it. A left press
 * decides whether a handle is held and stores the drag offset; each move then passes through
 * draggedRect, whose result becomes the shape's rectangle. Painting, hit testing, bounds and
 * button positions are all computed from that one rectangle in item coordinates. Hover events pick
 * the view cursor and put the earlier one back on leaving.
 */
#include "SnapShotFrameItem.h"

#include "ApplicationServices.h"
#include "ClickItem2.h"
#include "ViewCursor.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
qreal appScale()
{
    return ApplicationServices::currentScale();
}

QPointF cornerPoint(const QRectF &rect, int corner)
{
    switch (corner) {
    case Shape::TopLeft:
        return rect.topLeft();
    case Shape::TopRight:
        return QPointF(rect.x() + rect.width(), rect.y());
    case Shape::BottomLeft:
        return QPointF(rect.x(), rect.y() + rect.height());
    default:
        return QPointF(rect.x() + rect.width(), rect.y() + rect.height());
    }
}
} // namespace

SnapShotFrameItem::SnapShotFrameItem(const QSizeF &size, PaintItemManager *manager, QGraphicsItem *parent,
                                     QGraphicsScene *)
    : QGraphicsObject(parent)
    , m_shape(Shape::Rectangle, Qt::green, QRectF(QPointF(0, 0), size))
    , m_manager(manager)
    , m_close(new ClickItem2(CloseId, this))
    , m_confirm(new ClickItem2(ConfirmId, this))
{
    // Without this Qt sends the item no hover events, and the cursor would not react to the
    // handles.
    setAcceptHoverEvents(true);
    for (ClickItem2 *button : { m_close, m_confirm })
        connect(button, &ClickItem2::signalClicked, this, &SnapShotFrameItem::signalClicked);
    placeButtons();
    retranslateUi();
}

QRectF SnapShotFrameItem::boundingRect() const
{
    const qreal s = appScale();
    // The strips reach 3 units out at the sides but 4 above and below, because the top and bottom
    // ones leave a gap of one unit to the frame.
    return frameRect().adjusted(-3 * s, -4 * s, 3 * s, 4 * s);
}

ClickItem2 *SnapShotFrameItem::button(int id) const
{
    return id == CloseId ? m_close : id == ConfirmId ? m_confirm : nullptr;
}

QRectF SnapShotFrameItem::getRect(int type) const
{
    const qreal s = appScale();
    const QRectF r = frameRect();
    const QSizeF close = m_closePixmap ? QSizeF(m_closePixmap->size()) : QSizeF();
    const QSizeF confirm = m_confirmPixmap ? QSizeF(m_confirmPixmap->size()) : QSizeF();
    const QSizeF label = m_label ? QSizeF(m_label->size()) : QSizeF();
    switch (type) {
    case ClosePixmap:
        return QRectF(r.x(), r.y() + r.height() + 8 * s, close.width(), close.height());
    case ConfirmPixmap:
        // Follows the same layout as placeButtons, so the two must change together. At scale 1,
        // with a frame at (0, 0) of height 200 and a close picture 24 wide, the confirm picture
        // starts at (29, 208).
        return QRectF(r.x() + close.width() + 5 * s, r.y() + r.height() + 8 * s, confirm.width(), confirm.height());
    case LabelPixmap:
        return QRectF(r.x() + r.width() - 20 * s - close.width() - 5 * s - confirm.width() - 5 * s - label.width(),
                      r.y() + r.height() - 5 * s - label.height(), label.width(), label.height());
    default:
        return QRectF();
    }
}

void SnapShotFrameItem::retranslateUi()
{
    m_close->setToolTip(tr("Schliessen"));
    m_confirm->setToolTip(tr("Auswahlrahmen setzen"));
}

void SnapShotFrameItem::setPixmaps(QPixmap *label, QPixmap *confirm, QPixmap *close, QList<QPixmap> *corners)
{
    m_label = label;
    m_confirmPixmap = confirm;
    m_closePixmap = close;
    // The corner list is kept as a pointer and read at each paint, so it must stay alive as long
    // as the frame may be drawn; null means no corner pictures.
    m_corners = corners;
    m_close->pixmap = close ? *close : QPixmap();
    m_confirm->pixmap = confirm ? *confirm : QPixmap();
    // The confirm button's place depends on the close picture's width, so this must come after the
    // pictures are assigned.
    placeButtons();
    update();
}

void SnapShotFrameItem::placeButtons()
{
    const qreal s = appScale();
    const QRectF r = frameRect();
    const qreal y = r.y() + r.height() + 8 * s;
    m_close->setPos(r.x(), y);
    m_confirm->setPos(r.x() + m_close->pixmap.width() + 5 * s, y);
    m_close->setZValue(zValue() + 0.1);
    m_confirm->setZValue(zValue() + 0.1);
}

void SnapShotFrameItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The handle squares are in item coordinates, hence the mapping before the test.
        const QPointF point = mapFromScene(event->scenePos());
        m_grabbedCorner = m_shape.handleAt(point);
        m_handleGrabbed = m_grabbedCorner >= 0;
        if (m_handleGrabbed) {
            ViewCursor::set(1, CursorHolding);
            // Mixes an item point with a scene point on purpose: adding a later scene position
            // leaves the corner plus the distance moved. With the corner at (200, 200), a press at
            // (505, 503) and a move to (525, 513), the result is (220, 210), so the corner does
            // not jump to the pointer.
            m_dragOffset = cornerPoint(frameRect(), m_grabbedCorner) - event->scenePos();
        } else {
            m_dragOffset = event->scenePos() - frameRect().topLeft();
        }
    }
    event->accept();
    QGraphicsObject::mousePressEvent(event);
}

QRectF SnapShotFrameItem::draggedRect(QPointF p) const
{
    const QRectF r = frameRect();
    const QSizeF m = Shape::minSize();
    const qreal right = r.x() + r.width();
    const qreal bottom = r.y() + r.height();
    // With no handle held, p is ignored and the present rectangle is kept, apart from the least
    // size below.
    QRectF next = r;
    if (m_handleGrabbed) {
        switch (m_grabbedCorner) {
        case Shape::TopLeft:
            // The left edge moves here, so p itself is held back to keep the right edge fixed.
            // With a least width of 160, right at 300 and p.x at 250, p.x becomes 140.
            if (right - p.x() <= m.width())
                p.setX(right - m.width());
            if (bottom - p.y() <= m.height())
                p.setY(bottom - m.height());
            next = QRectF(p, QPointF(right, bottom));
            break;
        case Shape::TopRight:
            // Only the top edge needs holding back; a width that is too small is mended below by
            // moving the right edge.
            if (bottom - p.y() <= m.height())
                p.setY(bottom - m.height());
            next = QRectF(QPointF(r.x(), p.y()), QPointF(p.x(), bottom));
            break;
        case Shape::BottomLeft:
            if (right - p.x() <= m.width())
                p.setX(right - m.width());
            next = QRectF(QPointF(p.x(), r.y()), QPointF(right, p.y()));
            break;
        default:
            next = QRectF(r.topLeft(), p);
            break;
        }
    }
    // Setting width or height leaves the left and top edges in place, so this suits the dragged
    // right and bottom edges. Edges dragged on the left or top were already limited above.
    next.setWidth(qMax(next.width(), m.width()));
    next.setHeight(qMax(next.height(), m.height()));
    return next;
}

void SnapShotFrameItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QRectF next = draggedRect(event->scenePos() + m_dragOffset);
    if (m_handleGrabbed) {
        // Must come before setRect: the bounds derive from the rectangle, and Qt has to know the
        // old ones before they change.
        prepareGeometryChange();
        update();
        m_shape.setRect(next);
        placeButtons();
        update();
        // Skips the base handler, which could otherwise move the item as well as resize it.
        return;
    }
    update();
    m_shape.setRect(next);
    // Moving is left to Qt, which shifts the item's position if it is flagged movable; the
    // rectangle stays in item coordinates.
    QGraphicsObject::mouseMoveEvent(event);
}

void SnapShotFrameItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Ends the closed hand; the next hover move shows the open hand again if the pointer is over a
    // handle.
    ViewCursor::set(1, CursorOnFrame);
    QGraphicsObject::mouseReleaseEvent(event);
}

void SnapShotFrameItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mouseDoubleClickEvent(event);
}

void SnapShotFrameItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    // Must be saved before hoverMoveEvent sets the frame's own cursor, or leaving would restore
    // the wrong one.
    m_savedCursor = ViewCursor::current();
    hoverMoveEvent(event);
}

void SnapShotFrameItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    const bool overHandle = m_shape.handleAt(event->pos()) >= 0;
    ViewCursor::set(1, overHandle ? CursorOverHandle : CursorOnFrame);
}

void SnapShotFrameItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    ViewCursor::set(m_savedCursor);
}

void SnapShotFrameItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal s = appScale();
    const QRectF r = frameRect();
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    painter->save();
    painter->setPen(QPen(Qt::white, s));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setBrush(QColor(32, 150, 196));
    if (m_shape.type() == Shape::Rectangle) {
        // At scale 1 this strip runs from 4 to 1 above the frame, and the bottom one mirrors it,
        // while the side strips touch the frame's edges.
        painter->drawRect(QRectF(x, y - 4 * s, w, 3 * s));
        painter->drawRect(QRectF(x - 3 * s, y, 3 * s, h));
        painter->drawRect(QRectF(x, y + h + s, w, 3 * s));
        painter->drawRect(QRectF(x + w, y, 3 * s, h));
    }
    // The list is indexed by Shape::Corner, so it must hold top left, top right, bottom left,
    // bottom right, although the drawing order differs. Pictures are drawn from the handle's
    // corner at their own size, not fitted to it.
    if (m_corners && m_corners->size() == 4) {
        for (int corner : { Shape::TopLeft, Shape::TopRight, Shape::BottomRight, Shape::BottomLeft })
            painter->drawPixmap(m_shape.resizeHandle(corner).topLeft(), m_corners->at(corner));
    }
    painter->restore();
}
