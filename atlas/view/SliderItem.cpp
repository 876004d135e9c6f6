/*
 * Turns a picture into a knob on a track, whose value is its x minus 30 scaled units. Once the
 * constructor has set the flags, a new position, from a drag or from code, passes through
 * itemChange, which clamps x and fixes y. A drag therefore reports the clamped value, read back
 * through step() after the base class has moved the item.
 */
#include "SliderItem.h"

#include "ApplicationServices.h"

#include <QGraphicsSceneMouseEvent>
#include <QStyleOptionGraphicsItem>

SliderItem::SliderItem(QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
    , m_scale(ApplicationServices::currentScale())
{
    // Without ItemSendsGeometryChanges itemChange would not be told of position changes and the
    // knob could leave the track.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    // The whole picture takes the pointer, not only its opaque pixels.
    setShapeMode(BoundingRectShape);
    setActive(true);
}

void SliderItem::setPixmaps(const QPixmap &enabled, const QPixmap &disabled)
{
    m_enabledPixmap = enabled;
    m_disabledPixmap = disabled;
    setPixmap(m_enabledPixmap);
}

void SliderItem::setEnabled(bool on)
{
    QGraphicsItem::setEnabled(on);
    setPixmap(on ? m_enabledPixmap : m_disabledPixmap);
}

void SliderItem::setStep(float value)
{
    setPos(30 * m_scale + value, y());
    emit signalSliderMoved(value);
}

float SliderItem::step() const
{
    return float(x() - 30 * m_scale);
}

void SliderItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // A knob being dragged is selected; it must not get a selection frame.
    QStyleOptionGraphicsItem plain;
    if (option)
        plain = *option;
    plain.state &= ~QStyle::State_Selected;
    QGraphicsPixmapItem::paint(painter, &plain, widget);
}

void SliderItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseMoveEvent(event);
    emit signalSliderMoved(step());
}

void SliderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit signalSliderReleased(step());
}

QVariant SliderItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change != ItemPositionChange)
        return QGraphicsPixmapItem::itemChange(change, value);
    // With scale 1 and a parent 330 wide, x stays within 30 to 300, a track value of 0 to 270. The
    // qMax keeps the upper bound from falling below the lower one, as qBound requires.
    const double width = parentItem() ? parentItem()->boundingRect().width() : 330 * m_scale;
    const double left = 30 * m_scale;
    QPointF proposed = value.toPointF();
    proposed.setX(qBound(left, proposed.x(), qMax(left, width - left)));
    proposed.setY(43 * m_scale);
    return proposed;
}
