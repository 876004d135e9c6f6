#pragma once

#include <QGraphicsView>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class ViewScene2;

// A map scene of `width` × `height` shown on an OpenGL graphics view, as a map view of the
// main window has it, for the benchmarks that measure the scene's loads and repaints.
struct ShownMapScene
{
    // The view shows `mapScene` and owns it; without one it makes a plain map scene.
    ShownMapScene(int width, int height, ViewScene2 *mapScene = nullptr);
    ~ShownMapScene();

    // Opens the files (the first one is the base map), completes the level, zooms to
    // `zoom` and completes that level too.
    void open(const QStringList &files, float zoom);

    // Runs the event loop until the current level is complete; the number of passes.
    int fill();

    // Paints the whole view now, as the event loop would, and waits until OpenGL has
    // drawn it; false when no paint reached the view. QWidget::repaint() cannot serve:
    // on a window that composes an OpenGL viewport it paints at most once per screen
    // refresh and otherwise only schedules a paint for the event loop.
    bool repaint();

    // True when the centre of the view, freshly painted, shows the map's picture rather
    // than a plain background.
    bool showsMap();

    // Paints that have reached the view since it was made.
    int paints() const { return m_paints; }

    const std::unique_ptr<QGraphicsView> view;
    ViewScene2 *scene = nullptr;

private:
    std::unique_ptr<QObject> m_paintCounter;
    int m_paints = 0;
};

// A shown map scene of a class derived from the plain map scene, reachable as that class.
template <class Scene>
struct ShownMapSceneOf : ShownMapScene
{
    ShownMapSceneOf(int width, int height)
        : ShownMapScene(width, height, new Scene(QStringLiteral("ViewObject1"), nullptr))
    {
    }
    Scene *mapScene() const { return static_cast<Scene *>(scene); }
};
