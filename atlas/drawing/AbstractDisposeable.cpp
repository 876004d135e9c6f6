/*
 * Runs an item's appearance and removal as Qt property animations, so the constructor and
 * dispose() return at once and the event loop does the rest. Each fade step goes through
 * setContentOpacity, which stores the value and asks for a repaint.
 */
#include "AbstractDisposeable.h"

#include <QPropertyAnimation>

AbstractDisposeable::AbstractDisposeable(bool fadeIn, QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    if (!fadeIn)
        return;
    auto *opacity = new QPropertyAnimation(this, "contentOpacity", this);
    opacity->setStartValue(0.01);
    opacity->setEndValue(1.0);
    opacity->setDuration(150);
    opacity->setEasingCurve(QEasingCurve::OutQuad);
    auto *grow = new QPropertyAnimation(this, "scale", this);
    grow->setStartValue(0.2);
    grow->setEndValue(1.0);
    grow->setDuration(500);
    // The elastic curve overshoots, so the scale briefly passes 1.0 before it settles there.
    grow->setEasingCurve(QEasingCurve::OutElastic);
    opacity->start(QAbstractAnimation::DeleteWhenStopped);
    grow->start(QAbstractAnimation::DeleteWhenStopped);
    show();
}

void AbstractDisposeable::setContentOpacity(qreal opacity)
{
    const float next = float(opacity);
    if (next == m_contentOpacity)
        return;
    m_contentOpacity = next;
    update();
    emit signalContentOpacityChanged();
}

void AbstractDisposeable::dispose()
{
    auto *fade = new QPropertyAnimation(this, "contentOpacity", this);
    fade->setStartValue(contentOpacity());
    fade->setEndValue(0.0);
    fade->setDuration(300);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    // Deletion is deferred because the animation sending this signal is a child of the item and
    // would be destroyed in mid-signal.
    connect(fade, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
