#pragma once

#include <functional>

class QGraphicsView;
class QWidget;
class ViewScene2;

// The set-up the demos that show a map scene share with the atlas program's map views.

// The OpenGL 2.1 compatibility context the map renderer draws with, for every window to
// come; call it before the application object exists.
void useCompatibilityOpenGlByDefault();

// A graphics view on an OpenGL viewport, as a map view of the main window is: no frame, no
// scroll bars, the scene at its top left and repainted whole.
QGraphicsView *makeMapView(QWidget *parent = nullptr);

// True once the scene shows its current level complete (painted, not only loaded) and
// plans no refresh.
bool hasSettled(ViewScene2 *scene);

// Runs the event loop until `done` holds; false after `ms` milliseconds.
bool runUntil(const std::function<bool()> &done, int ms);

// A few passes of the event loop, for what a view paints after a change.
void processEventsAWhile();
