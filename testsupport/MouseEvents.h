#pragma once

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

// Mouse events with full control over local and global positions, sent the way the
// window system's events are: through the application, so they propagate to parents
// and pass event filters. The cursor is moved along, since kinetic scrolling reads it.
struct MouseEvents
{
    static bool send(QWidget *widget, QEvent::Type type, QPoint local, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return sendGlobal(widget, type, widget->mapToGlobal(local), button, buttons, modifiers);
    }

    // For widgets that move under the mouse: the screen position is what stays put.
    static bool sendGlobal(QWidget *widget, QEvent::Type type, QPoint global, Qt::MouseButton button,
                           Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint local = widget->mapFromGlobal(global);
        QCursor::setPos(global);
        QMouseEvent event(type, local, global, button, buttons, modifiers);
        QApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }

    static void press(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(w, QEvent::MouseButtonPress, at, button, button, modifiers);
    }

    static void move(QWidget *w, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(w, QEvent::MouseMove, at, Qt::NoButton, buttons, modifiers);
    }

    static void release(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }
};
