#pragma once

#include <QImage>

#include <functional>

class CfScene;
class QGraphicsScene;
class QGraphicsView;
class QWidget;

// Runs the event loop until `done` holds; false after `ms` milliseconds.
bool demoWaitFor(const std::function<bool()> &done, int ms);

// The widget as a picture, with the cover-flow wheel that the view shows painted in: a
// widget grab paints the scene with a raster painter, which draws no wheel, so the
// view's own OpenGL picture goes in its place. A view without OpenGL viewport adds nothing.
QImage grabWithWheel(QWidget *widget, QGraphicsView *view, CfScene *scene);
// The same for any scene that the view draws with OpenGL, such as a map scene.
QImage grabWithGlScene(QWidget *widget, QGraphicsView *view, QGraphicsScene *scene);
