#pragma once

#include <QEvent>
#include <QList>
#include <QObject>

// Records the mouse events that reach an object past the filters installed after it
// (filters installed later run first), so a test sees what a charm lets through.
class EventSpy : public QObject
{
public:
    explicit EventSpy(QObject *watched) { watched->installEventFilter(this); }

    QList<QEvent::Type> types;

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            types << event->type();
            break;
        default:
            break;
        }
        return false;
    }
};
