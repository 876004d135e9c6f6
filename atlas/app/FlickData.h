#pragma once

#include <QList>
#include <QPoint>

class QEvent;
class QWidget;

// The kinetic-scrolling state of one scroll area.
struct FlickData
{
    enum State {
        Idle = 0,
        Pressed = 1,
        Dragging = 2,
        Gliding = 3,
        Halted = 4
    };

    int state = Idle;
    QWidget *widget = nullptr; // the scroll area
    QPoint pressPosition;      // in the viewport, at the last press
    QPoint pressOffset;        // scroll offset at the last press
    QPoint lastCursor;         // global cursor position at the last tick
    QPoint speed;              // cursor movement per tick
    QList<QEvent *> ignoredEvents; // events the filter posted itself and lets pass
};
