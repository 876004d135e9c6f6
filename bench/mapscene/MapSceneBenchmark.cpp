#include "PatternMapBenchmarkMain.h"
#include "RatioReporter.h"
#include "ShownMapChecks.h"
#include "ShownMapScene.h"
#include "ViewScene2.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
std::string g_file;

// The scene of a 1920 × 1080 view, and how a new file list opens in it: the list, then
// scale 0.5, each level completed.
struct ShownScene : ShownMapScene {
    ShownScene() : ShownMapScene(kViewWidth, kViewHeight) {}
    void open() { ShownMapScene::open(QStringList(QString::fromStdString(g_file)), 0.5f); }
    // The file opened afresh (every texture released) and shown whole, at its coarse level.
    void openWhole()
    {
        scene->setFileName(QString::fromStdString(g_file), true);
        scene->update();
        fill();
    }
    // Waits until OpenGL has drawn what the view was given.
    void finish()
    {
        auto *gl = static_cast<QOpenGLWidget *>(view->viewport());
        gl->makeCurrent();
        glFinish();
        gl->doneCurrent();
    }
    // The loads of the new level at scale 0.5 without repaints: the file read afresh and
    // drawn once to find the missing tiles (untimed), then every tile loaded in a row. The
    // time of the loads in nanoseconds; the scene is left with the file and its level
    // loaded but not shown.
    qint64 loadsWithoutRepaints()
    {
        auto *gl = static_cast<QOpenGLWidget *>(view->viewport());
        gl->makeCurrent();
        scene->initialize();
        scene->viewInfo()->viewWidth = kViewWidth;
        scene->viewInfo()->viewHeight = kViewHeight;
        scene->center(0.5f);
        scene->display();
        glFinish();
        QElapsedTimer clock;
        clock.start();
        while (scene->isUpdateForCurrentLevel())
            scene->doMipMapsForCurrentLevel();
        glFinish();
        const qint64 ns = clock.nsecsElapsed();
        gl->doneCurrent();
        return ns;
    }
};

// From a new file list to a complete current level at scale 0.5.
void BM_NewFileToCompleteLevel(benchmark::State &state)
{
    ShownScene shown;
    int tiles = 0;
    for (auto _ : state) {
        shown.open();
        tiles = shown.scene->mapView(0)->visibleTiles(0).size();
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_NewFileToCompleteLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A new zoom level filled through the scene's passes, one tile per pass of the event loop,
// with the repaints the scene asks for: the whole map zoomed to scale 0.5 (144 level-0
// tiles in view, none loaded) and painted once, which lists the missing tiles as the
// floor's untimed display does; then timed until the screen shows the level complete.
void BM_NewLevelFilled(benchmark::State &state)
{
    ShownScene shown;
    int paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.openWhole();
        shown.scene->moveZoom(0.5f);
        if (!repaintOrSkip(shown, state))
            break;
        const int before = shown.paints();
        state.ResumeTiming();
        shown.fill();
        shown.finish();
        paints += shown.paints() - before;
    }
    state.counters["tiles"] = shown.scene->mapView(0)->visibleTiles(0).size();
    state.counters["paints"] = double(paints) / state.iterations();
}
BENCHMARK(BM_NewLevelFilled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

// After a pan of one view width, until the level is complete again.
void BM_PanOneViewWidth(benchmark::State &state)
{
    ShownScene shown;
    shown.open();
    double direction = -1;
    for (auto _ : state) {
        shown.scene->move(QPointF(direction * kViewWidth, 0));
        direction = -direction;
        shown.scene->update();
        shown.fill();
    }
}
BENCHMARK(BM_PanOneViewWidth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// The floor of the new level on its own: the same loads without repaints.
void BM_LoadsWithoutRepaints(benchmark::State &state)
{
    ShownScene shown;
    shown.openWhole();
    for (auto _ : state)
        state.SetIterationTime(double(shown.loadsWithoutRepaints()) / 1e9);
    state.counters["tiles"] = shown.scene->mapView(0)->visibleTiles(0).size();
}
BENCHMARK(BM_LoadsWithoutRepaints)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter(true);
    return RunPatternMapBenchmarks(argc, argv, g_file, &reporter, [&reporter] {
        // Fixed iterations: the names carry them.
        reporter.printRatio("BM_NewLevelFilled/iterations:15/real_time", "BM_LoadsWithoutRepaints/iterations:15/manual_time");
    });
}
