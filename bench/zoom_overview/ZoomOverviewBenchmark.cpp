#include "MoveZoomScene.h"
#include "PatternMapBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QWindow>

#include <cmath>
#include <string>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
std::string g_file;

// A shown map scene in a full-HD OpenGL view.
struct ShownMap {
    ShownMap()
    {
        view.setViewport(new QOpenGLWidget);
        view.setFrameStyle(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(kViewWidth, kViewHeight);
        scene = new MoveZoomScene(QStringLiteral("ViewObject1"), nullptr);
        scene->setParent(&view);
        scene->setSceneRect(0, 0, kViewWidth, kViewHeight);
        view.setScene(scene);
        scene->setFileName(QString::fromStdString(g_file), false);
        view.show();
        while (scene->isNewView() || !view.windowHandle() || !view.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        scene->moveZoom(1.0f);
    }
    void repaint() { view.viewport()->repaint(); }
    QGraphicsView view;
    MoveZoomScene *scene;
};

// One step of the overview zoom as the zoom panel runs it, half-way through the animation.
void BM_OverviewStep(benchmark::State &state)
{
    ShownMap shown;
    const QPointF centre = shown.scene->pixelPos(QPointF(kViewWidth / 2.0, kViewHeight / 2.0));
    float progress = 0.5f;
    for (auto _ : state) {
        const float q = float(QEasingCurve(QEasingCurve::OutQuad).valueForProgress(progress));
        const float p = float(QEasingCurve(QEasingCurve::InQuint).valueForProgress(progress));
        shown.scene->pressed();
        shown.scene->moveToPosition(float(centre.x() * (1 - 0.1 * p)), float(centre.y() * (1 - 0.1 * p)), 2.0f);
        shown.scene->move(std::abs(1.0f - q * 0.5f));
        shown.scene->released();
        shown.repaint();
        progress = progress > 0.5f ? 0.5f : 0.525f;
    }
}
BENCHMARK(BM_OverviewStep)->Unit(benchmark::kMillisecond);

// The same change of zoom as one plain zoom of the scene.
void BM_PlainZoom(benchmark::State &state)
{
    ShownMap shown;
    bool in = true;
    for (auto _ : state) {
        shown.scene->moveZoom(in ? 0.78f : 0.75f);
        shown.repaint();
        in = !in;
    }
}
BENCHMARK(BM_PlainZoom)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunPatternMapBenchmarks(argc, argv, g_file);
}
