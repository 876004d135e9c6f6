#include "PatternMapBenchmarkMain.h"
#include "ShownMapScene.h"
#include "ViewScene2.h"

#include <benchmark/benchmark.h>

#include <QApplication>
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

// The same loads without repaints: one display to find the missing tiles, then every
// tile loaded in a row.
void BM_LoadsWithoutRepaints(benchmark::State &state)
{
    ShownScene shown;
    shown.scene->setFileName(QString::fromStdString(g_file), true);
    shown.scene->update();
    shown.fill();
    QOpenGLWidget *gl = static_cast<QOpenGLWidget *>(shown.view->viewport());
    for (auto _ : state) {
        state.PauseTiming();
        gl->makeCurrent();
        shown.scene->initialize();
        shown.scene->viewInfo()->viewWidth = kViewWidth;
        shown.scene->viewInfo()->viewHeight = kViewHeight;
        shown.scene->center(0.5f);
        shown.scene->display();
        state.ResumeTiming();
        while (shown.scene->isUpdateForCurrentLevel())
            shown.scene->doMipMapsForCurrentLevel();
        glFinish();
        gl->doneCurrent();
    }
}
BENCHMARK(BM_LoadsWithoutRepaints)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunPatternMapBenchmarks(argc, argv, g_file);
}
