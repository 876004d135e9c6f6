/*
 * Waits on the event loop for a condition, and pictures widgets whose scene is drawn with OpenGL.
 * Such a picture takes two passes: a plain widget grab, then the scene rendered into a frame
 * buffer object and painted over the viewport's place in that grab.
 */
#include "DemoPictures.h"

#include "CfScene.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsView>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>

bool demoWaitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QEventLoop loop;
        // The timer ends the nested loop after 10 ms even when no other event arrives, so `done`
        // is asked again.
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

QImage grabWithWheel(QWidget *widget, QGraphicsView *view, CfScene *scene)
{
    return grabWithGlScene(widget, view, scene);
}

QImage grabWithGlScene(QWidget *widget, QGraphicsView *view, QGraphicsScene *scene)
{
    QImage picture = widget->grab().toImage();
    QWidget *viewport = view->viewport();
    auto *gl = qobject_cast<QOpenGLWidget *>(viewport);
    if (!gl || !viewport->isVisible())
        return picture;
    gl->makeCurrent();
    QImage wheel;
    {
        // The frame buffer has to be destroyed while the context is current, so its block closes
        // before doneCurrent().
        QOpenGLFramebufferObject target(viewport->size(), QOpenGLFramebufferObject::CombinedDepthStencil);
        target.bind();
        QOpenGLPaintDevice device(viewport->size());
        {
            // The painter ends with this inner block, before the frame buffer is read back.
            QPainter scenePainter(&device);
            scene->render(&scenePainter, QRectF(), scene->sceneRect());
        }
        wheel = target.toImage();
        target.release();
    }
    gl->doneCurrent();
    QPainter painter(&picture);
    // mapTo() gives the viewport's corner inside the grabbed widget, so the second picture lands
    // exactly over the first one's scene.
    painter.drawImage(viewport->mapTo(widget, QPoint(0, 0)), wheel);
    return picture;
}
