#pragma once

#include <QGraphicsView>

#include <memory>

class ViewScene2;

// A map scene of `width` × `height` shown on an OpenGL graphics view, as a map view of the
// main window has it, for the benchmarks that measure the scene's loads and repaints.
struct ShownMapScene
{
    ShownMapScene(int width, int height);

    // Runs the event loop until the current level is complete; the number of passes.
    int fill();

    const std::unique_ptr<QGraphicsView> view;
    ViewScene2 *scene = nullptr;
};
