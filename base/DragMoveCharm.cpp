/*
 * Moves widgets by filtering their mouse events. activateOn installs the filter and creates one
 * drag record per widget; a left press stores the pointer position there, each move of a drag
 * shifts the widget by the distance from the last stored position, and a release ends the drag.
 * The record goes with deactivateFrom, the widget's end or the charm's.
 */
#include "DragMoveCharm.h"

#include <QMouseEvent>
#include <QWidget>
#include <QtMath>

namespace {

// Halves round upwards on both sides of zero, 1.5 to 2 and -1.5 to -1, so steps stay even across
// it.
QPoint roundedPosition(const QPointF &p)
{
    return QPoint(qFloor(p.x() + 0.5), qFloor(p.y() + 0.5));
}

} // namespace

DragMoveCharm::DragMoveCharm(QObject *parent)
    : QObject(parent)
{
}

DragMoveCharm::~DragMoveCharm()
{
    qDeleteAll(m_dragMoveData);
}

void DragMoveCharm::activateOn(QWidget *widget)
{
    if (!widget || m_dragMoveData.contains(widget))
        return;
    m_dragMoveData.insert(widget, new DragMoveData);
    widget->installEventFilter(this);
    // Message boxes come and go while the charm lives on: forget a widget when it goes,
    // so that a new widget at the same address is not taken for an activated one.
    connect(widget, &QObject::destroyed, this, &DragMoveCharm::slotWidgetDestroyed);
}

void DragMoveCharm::deactivateFrom(QWidget *widget)
{
    // take() gives null for a widget that was not activated, and then widget is not dereferenced.
    DragMoveData *data = m_dragMoveData.take(widget);
    if (!data)
        return;
    delete data;
    widget->removeEventFilter(this);
    disconnect(widget, &QObject::destroyed, this, &DragMoveCharm::slotWidgetDestroyed);
}

void DragMoveCharm::slotWidgetDestroyed(QObject *widget)
{
    // The pointer serves only as a key here.
    delete m_dragMoveData.take(static_cast<QWidget *>(widget));
}

bool DragMoveCharm::eventFilter(QObject *object, QEvent *event)
{
    if (!object->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->modifiers() != Qt::NoModifier)
        return false;
    auto *widget = static_cast<QWidget *>(object);
    DragMoveData *data = m_dragMoveData.value(widget);
    if (!data)
        return false;

    // Screen coordinates are needed because the widget moves along, shifting its local ones.
    const QPoint global = roundedPosition(mouse->screenPos());
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            data->lastGlobalPos = global;
            data->moving = true;
        }
        return false;
    }
    if (type == QEvent::MouseMove) {
        if (!data->moving)
            return false;
        // From (100, 100) to (103, 98) the widget moves by (3, -2).
        widget->move(widget->pos() + (global - data->lastGlobalPos));
        data->lastGlobalPos = global;
        return true;
    }
    data->lastGlobalPos = QPoint();
    data->moving = false;
    return false;
}
