/*
 * Turns mouse drags on a scroll area's viewport into scrolling that glides on after the release.
 * The event filter runs a state machine for each activated viewport, while one ticker shared by
 * all records measures the cursor speed during a drag and slows the glide afterwards. An area
 * takes part once activateOn has made its record, and subclasses shape the behaviour through the
 * virtual setScrollOffset and isMoved.
 */
#include "FlickCharm2.h"

#include "ApplicationServices.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

class FlickCharm2::Private
{
public:
    // Keyed by viewport, because that is the widget whose mouse events are filtered. The map owns
    // its records.
    QHash<QWidget *, FlickData *> flickData;
    QBasicTimer ticker;
};

namespace {

const int tickInterval = 20;
const int maxSpeed = 64;

// Event positions as whole pixels, halves rounded upwards.
QPoint roundedPosition(const QPointF &p)
{
    return QPoint(qFloor(p.x() + 0.5), qFloor(p.y() + 0.5));
}

// Works on one axis. A speed of 100 is cut to 64 and leaves as 63; later ticks take off 1 each, so
// a glide lasts at most 64 ticks, about 1.3 seconds.
int slowDown(int v)
{
    v = std::clamp(v, -maxSpeed, maxSpeed);
    if (v > 0)
        return v - 1;
    if (v < 0)
        return v + 1;
    return 0;
}

} // namespace

FlickCharm2::FlickCharm2(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
}

FlickCharm2::~FlickCharm2()
{
    d->ticker.stop();
    qDeleteAll(d->flickData);
    delete d;
}

void FlickCharm2::activateOn(QWidget *widget)
{
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    if (!scrollArea) {
        ApplicationServices::wLog(Log::Warn,
                                  "FlickCharm only works on QAbstractScrollArea (and derived classes)");
        ApplicationServices::wLog(Log::Warn, "or QWebView (and derived classes)");
        return;
    }
    // The bars are hidden but still hold the scroll offset, which is read and set through their
    // values.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QWidget *viewport = scrollArea->viewport();
    viewport->installEventFilter(this);
    scrollArea->installEventFilter(this);
    resetRecord(viewport, scrollArea);

    // A record must not outlive its viewport: the ticker would scroll a deleted widget.
    connect(viewport, &QObject::destroyed, this, &FlickCharm2::slotViewportDestroyed,
            Qt::UniqueConnection);
}

void FlickCharm2::slotViewportDestroyed(QObject *viewport)
{
    // The viewport is being destroyed, so its pointer serves only as a key. For an unknown key
    // take gives null, and deleting that does nothing.
    delete d->flickData.take(static_cast<QWidget *>(viewport));
}

void FlickCharm2::deactivateFrom(QWidget *widget)
{
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    if (!scrollArea)
        return;
    QWidget *viewport = scrollArea->viewport();
    viewport->removeEventFilter(this);
    scrollArea->removeEventFilter(this);
    delete d->flickData.take(viewport);
}

void FlickCharm2::resetRecord(QWidget *viewport, QWidget *scrollArea)
{
    auto *data = new FlickData;
    data->widget = scrollArea;
    // The old record has to go first, as insert would merely overwrite its pointer. For a new
    // viewport this deletes null.
    delete d->flickData.value(viewport);
    d->flickData.insert(viewport, data);
}

void FlickCharm2::stopTicker()
{
    d->ticker.stop();
}

const FlickData *FlickCharm2::flickData(QWidget *viewport) const
{
    return d->flickData.value(viewport);
}

int FlickCharm2::tickerId() const
{
    return d->ticker.isActive() ? d->ticker.timerId() : 0;
}

QPoint FlickCharm2::scrollOffset(QWidget *widget)
{
    if (auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget))
        return QPoint(scrollArea->horizontalScrollBar()->value(),
                      scrollArea->verticalScrollBar()->value());
    return QPoint();
}

void FlickCharm2::setScrollOffset(QWidget *widget, const QPoint &offset)
{
    if (auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget)) {
        scrollArea->horizontalScrollBar()->setValue(offset.x());
        scrollArea->verticalScrollBar()->setValue(offset.y());
    }
}

bool FlickCharm2::isMoved(QPoint)
{
    return true;
}

// Returning true withholds the event from the view, false lets it through. Events with a modifier
// key held, or for a widget without a record, are passed on untouched.
bool FlickCharm2::eventFilter(QObject *object, QEvent *event)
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
    FlickData *data = d->flickData.value(static_cast<QWidget *>(object));
    if (!data)
        return false;
    // The click events posted below come through this filter again. They are recognised by their
    // address and taken off the list, so they reach the view instead of starting a new press.
    if (data->ignoredEvents.removeOne(event))
        return false;

    const QPoint position = roundedPosition(mouse->localPos());
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool move = type == QEvent::MouseMove;

    switch (data->state) {
    case FlickData::Idle:
        // buttons() equals LeftButton only when no other button is held. The press is withheld
        // until it is clear whether a click or a drag follows.
        if (press && mouse->buttons() == Qt::LeftButton) {
            data->pressPosition = position;
            data->pressOffset = scrollOffset(data->widget);
            data->state = FlickData::Pressed;
            emit signalPress();
            return true;
        }
        return false;

    case FlickData::Pressed:
        if (release) {
            // Hand the click to the view after all: the press and this release again,
            // marked so that they pass the filter once.
            auto *pressAgain = new QMouseEvent(QEvent::MouseButtonPress, data->pressPosition,
                                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // The event queue deletes posted events, so it needs a heap copy; the release being
            // filtered belongs to its sender.
            auto *releaseAgain = new QMouseEvent(*mouse);
            data->ignoredEvents << pressAgain << releaseAgain;
            data->state = FlickData::Idle;
            QCoreApplication::postEvent(object, pressAgain);
            QCoreApplication::postEvent(object, releaseAgain);
            emit signalRelease();
            return true;
        }
        if (move) {
            if (isMoved(position - data->pressPosition)) {
                // Set before the first tick, which would otherwise take the distance from an old
                // cursor position as the speed.
                data->lastCursor = QCursor::pos();
                data->state = FlickData::Dragging;
                if (!d->ticker.isActive())
                    d->ticker.start(tickInterval, this);
            }
            return true;
        }
        return false;

    case FlickData::Dragging:
        if (move) {
            // Always reckoned from the press, so rounding does not add up. Pressed at y 200 with
            // offset 50 and moved to y 170, the offset becomes 50 - (-30) = 80 and the content
            // follows the mouse.
            setScrollOffset(data->widget, data->pressOffset - (position - data->pressPosition));
            return true;
        }
        if (release) {
            // The ticker is still running from the drag and carries on with the last measured
            // speed.
            data->state = FlickData::Gliding;
            return true;
        }
        return false;

    case FlickData::Gliding:
        // A press stops the glide but is not passed on as a click. Position and offset are noted
        // in case a new drag starts from here.
        if (press) {
            data->speed = QPoint();
            data->pressPosition = position;
            data->pressOffset = scrollOffset(data->widget);
            data->state = FlickData::Halted;
            return true;
        }
        if (release) {
            data->speed = QPoint();
            data->state = FlickData::Idle;
            return true;
        }
        return false;

    case FlickData::Halted:
        // After a halted glide a move drags at once, without asking isMoved. The ticker may have
        // stopped meanwhile, because Halted does not keep it running.
        if (move) {
            data->lastCursor = QCursor::pos();
            data->state = FlickData::Dragging;
            if (!d->ticker.isActive())
                d->ticker.start(tickInterval, this);
            return true;
        }
        if (release) {
            data->state = FlickData::Idle;
            return true;
        }
        return false;
    }
    return false;
}

void FlickCharm2::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != d->ticker.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    bool active = false;
    const QList<FlickData *> records = d->flickData.values();
    for (FlickData *data : records) {
        if (data->state == FlickData::Dragging) {
            const QPoint cursor = QCursor::pos();
            // The speed is the distance moved since the last tick. A mouse held still before the
            // release brings it to 0, so the content then stays where it is.
            data->speed = cursor - data->lastCursor;
            data->lastCursor = cursor;
            active = true;
        } else if (data->state == FlickData::Gliding) {
            data->speed = QPoint(slowDown(data->speed.x()), slowDown(data->speed.y()));
            // Subtracted because the content moves with the cursor: a downward speed of 10 slows
            // to 9, and an offset of 80 becomes 71.
            setScrollOffset(data->widget, scrollOffset(data->widget) - data->speed);
            // The tick that ends a glide still counts as active, so the ticker stops and
            // signalRelease follows one tick later.
            active = true;
            if (data->speed.isNull())
                data->state = FlickData::Idle;
        }
    }
    if (!active) {
        d->ticker.stop();
        emit signalRelease();
    }
}
