#include "MoveZoomScene.h"
#include "PatternMapBenchmarkMain.h"
#include "ShownMapChecks.h"
#include "ZoomWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEasingCurve>

#include <cmath>
#include <string>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
std::string g_file;

// The pattern map in a move-zoom scene at zoom 1, its level complete, in an OpenGL view,
// full HD unless a width is given (a split view has half).
struct ShownMap : ShownMapSceneOf<MoveZoomScene> {
    explicit ShownMap(int width = kViewWidth)
        : ShownMapSceneOf(width, kViewHeight)
    {
        open(QStringList(QString::fromStdString(g_file)), 1.0f);
    }
};

// Before timing: the tiles of the zoom the steps reach are loaded, so that every repaint
// draws a complete level, and the view shows the map.
bool Ready(ShownMapScene &shown, benchmark::State &state)
{
    shown.fill();
    return showsMapOrSkip(shown, state);
}

// One step of the overview zoom as the zoom panel runs it, half-way through the animation.
void BM_OverviewStep(benchmark::State &state)
{
    ShownMap shown;
    MoveZoomScene *scene = shown.mapScene();
    const QPointF centre = scene->pixelPos(QPointF(kViewWidth / 2.0, kViewHeight / 2.0));
    float progress = 0.5f;
    const auto step = [&] {
        const float q = float(QEasingCurve(QEasingCurve::OutQuad).valueForProgress(progress));
        const float p = float(QEasingCurve(QEasingCurve::InQuint).valueForProgress(progress));
        scene->pressed();
        scene->moveToPosition(float(centre.x() * (1 - 0.1 * p)), float(centre.y() * (1 - 0.1 * p)), 2.0f);
        scene->move(std::abs(1.0f - q * 0.5f));
        scene->released();
        progress = progress > 0.5f ? 0.5f : 0.525f;
    };
    step();
    if (!Ready(shown, state))
        return;
    for (auto _ : state) {
        step();
        if (!repaintOrSkip(shown, state))
            break;
    }
}
BENCHMARK(BM_OverviewStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same change of zoom as one plain zoom of the scene.
void BM_PlainZoom(benchmark::State &state)
{
    ShownMap shown;
    shown.scene->moveZoom(0.78f);
    if (!Ready(shown, state))
        return;
    bool in = true;
    for (auto _ : state) {
        shown.scene->moveZoom(in ? 0.78f : 0.75f);
        if (!repaintOrSkip(shown, state))
            break;
        in = !in;
    }
}
BENCHMARK(BM_PlainZoom)->Unit(benchmark::kMillisecond)->UseRealTime();

// One move event of a slider drag as the zoom panel handles it, between slider values 45 and
// 50: the active view zooms, and with the split views synchronised the other view follows by
// the same change; then both repaint.
void BM_SliderDragSynchronised(benchmark::State &state)
{
    ShownMap active(kViewWidth / 2);
    ShownMap other(kViewWidth / 2);
    other.view->move(kViewWidth / 2, 0);
    active.scene->moveZoom(ZoomWidget::zoomOfValue(45));
    other.scene->moveZoom(ZoomWidget::zoomOfValue(45));
    if (!Ready(active, state) || !Ready(other, state))
        return;
    active.mapScene()->pressed();
    bool in = true;
    for (auto _ : state) {
        const double before = active.scene->getZoomLevel();
        active.mapScene()->move(ZoomWidget::zoomOfValue(in ? 50 : 45));
        const float otherZoom = float(other.scene->getZoomLevel() + (active.scene->getZoomLevel() - before));
        if (otherZoom > 0.05f && otherZoom < 2.0f) // the panel's limits for the other view
            other.scene->moveZoom(otherZoom);
        if (!repaintOrSkip(active, state) || !repaintOrSkip(other, state))
            break;
        in = !in;
    }
    active.mapScene()->released();
}
BENCHMARK(BM_SliderDragSynchronised)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same drag event on one view of the same size alone.
void BM_SliderDragSingle(benchmark::State &state)
{
    ShownMap active(kViewWidth / 2);
    active.scene->moveZoom(ZoomWidget::zoomOfValue(45));
    if (!Ready(active, state))
        return;
    active.mapScene()->pressed();
    bool in = true;
    for (auto _ : state) {
        active.mapScene()->move(ZoomWidget::zoomOfValue(in ? 50 : 45));
        if (!repaintOrSkip(active, state))
            break;
        in = !in;
    }
    active.mapScene()->released();
}
BENCHMARK(BM_SliderDragSingle)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunPatternMapBenchmarks(argc, argv, g_file);
}
