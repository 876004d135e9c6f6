#pragma once

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QWidget>

// Records a widget's geometry when it is shown: the show event comes right before the
// window system maps the window, so this is where a window manager first sees it, before
// any later move or resize.
class GeometryAtShow : public QObject
{
public:
    explicit GeometryAtShow(QWidget *watched) { watched->installEventFilter(this); }

    QRect geometry;
    int shows = 0;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            geometry = static_cast<QWidget *>(object)->geometry();
            ++shows;
        }
        return false;
    }
};
