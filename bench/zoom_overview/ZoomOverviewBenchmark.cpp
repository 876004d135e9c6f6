#include "MoveZoomScene.h"
#include "PatternMapBenchmarkMain.h"
#include "ZoomWidget.h"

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

// A shown map scene in an OpenGL view, full HD unless a width is given (a split view has half).
struct ShownMap {
    explicit ShownMap(int width = kViewWidth)
    {
        view.setViewport(new QOpenGLWidget);
        view.setFrameStyle(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(width, kViewHeight);
        scene = new MoveZoomScene(QStringLiteral("ViewObject1"), nullptr);
        scene->setParent(&view);
        scene->setSceneRect(0, 0, width, kViewHeight);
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

// One move event of a slider drag as the zoom panel handles it, between slider values 45 and
// 50: the active view zooms, and with the split views synchronised the other view follows by
// the same change; then both repaint.
void BM_SliderDragSynchronised(benchmark::State &state)
{
    ShownMap active(kViewWidth / 2);
    ShownMap other(kViewWidth / 2);
    other.view.move(kViewWidth / 2, 0);
    other.scene->moveZoom(ZoomWidget::zoomOfValue(45));
    active.scene->pressed();
    bool in = true;
    for (auto _ : state) {
        const double before = active.scene->getZoomLevel();
        active.scene->move(ZoomWidget::zoomOfValue(in ? 50 : 45));
        const float otherZoom = float(other.scene->getZoomLevel() + (active.scene->getZoomLevel() - before));
        if (otherZoom > 0.05f && otherZoom < 2.0f) // the panel's limits for the other view
            other.scene->moveZoom(otherZoom);
        active.repaint();
        other.repaint();
        in = !in;
    }
    active.scene->released();
}
BENCHMARK(BM_SliderDragSynchronised)->Unit(benchmark::kMillisecond);

// The same drag event on one view of the same size alone.
void BM_SliderDragSingle(benchmark::State &state)
{
    ShownMap active(kViewWidth / 2);
    active.scene->pressed();
    bool in = true;
    for (auto _ : state) {
        active.scene->move(ZoomWidget::zoomOfValue(in ? 50 : 45));
        active.repaint();
        in = !in;
    }
    active.scene->released();
}
BENCHMARK(BM_SliderDragSingle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunPatternMapBenchmarks(argc, argv, g_file);
}
