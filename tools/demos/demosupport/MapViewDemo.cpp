/*
 * Sets up OpenGL map views for demos and runs the event loop until they have painted. A demo sets
 * the default format, makes a view, gives it a scene and then waits with runUntil() on
 * hasSettled().
 */
#include "MapViewDemo.h"

#include "ViewScene2.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>

void useCompatibilityOpenGlByDefault()
{
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QSurfaceFormat::setDefaultFormat(format);
}

QGraphicsView *makeMapView(QWidget *parent)
{
    auto *view = new QGraphicsView(parent);
    view->setViewport(new QOpenGLWidget);
    view->setFrameStyle(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    return view;
}

bool hasSettled(ViewScene2 *scene)
{
    // A scene with nothing to load may still have a refresh planned or tiles left to paint, so the
    // four conditions must hold together.
    return !scene->isNewView() && !scene->isUpdateForCurrentLevel()
        && !scene->timer(ViewScene2::RefreshTimer)->isActive() && !scene->hasTilesToShow();
}

bool runUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    // The condition is asked before the deadline, so one that already holds succeeds even with
    // `ms` 0 and without handling an event.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void processEventsAWhile()
{
    // A pass returns early when no events wait; with steady work the 20 passes take about 400 ms.
    for (int pass = 0; pass < 20; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
