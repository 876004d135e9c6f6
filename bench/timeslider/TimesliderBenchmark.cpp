#include "PatternMapBenchmarkMain.h"
#include "ShownMapChecks.h"
#include "Timeslider.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QOpenGLWidget>

#include <GL/gl.h>

#include <memory>
#include <string>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
std::string g_file;

// Four dated files of the one pattern map: copies of its index and data files.
QStringList DatedFiles()
{
    static QStringList files;
    if (!files.isEmpty())
        return files;
    const QFileInfo first(QString::fromStdString(g_file));
    files << first.filePath();
    for (int year = 1; year < 4; ++year) {
        const QString base = first.dir().filePath(QStringLiteral("K_bench%1").arg(year));
        QFile::copy(first.filePath(), base + QStringLiteral(".idx"));
        QFile::copy(first.dir().filePath(first.completeBaseName() + QStringLiteral(".dat")), base + QStringLiteral(".dat"));
        files << base + QStringLiteral(".idx");
    }
    return files;
}

// The scene of a 1920 × 1080 view with its time slider over the dated files.
struct ShownScene : ShownMapScene {
    explicit ShownScene(const QStringList &files)
        : ShownMapScene(kViewWidth, kViewHeight)
    {
        slider = std::make_unique<Timeslider>(scene);
        slider->initialize();
        slider->setDateList(1900, { 1950, 1975 }, 2000);
        open(files, 0.5f);
    }
    // One tick as the animation runs it: the knob's new value, then the repaint it asks
    // for; false, and the benchmark stopped, when the view did not repaint.
    bool tick(float value, benchmark::State &state)
    {
        slider->setValueAbsolut(value);
        return repaintOrSkip(*this, state);
    }
    std::unique_ptr<Timeslider> slider;
};

// Ticks within the first segment: the blend changes, the files stay.
void BM_TickWithinSegment(benchmark::State &state)
{
    ShownScene shown(DatedFiles());
    if (!shown.tick(40, state) || !showsMapOrSkip(shown, state))
        return;
    bool up = true;
    for (auto _ : state) {
        if (!shown.tick(up ? 90.0f : 40.0f, state))
            break;
        up = !up;
    }
}
BENCHMARK(BM_TickWithinSegment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// Ticks between the first and the third segment: each loads the fourth or the first file
// into the same renderer, with its coarse levels.
void BM_TickEnteringSegment(benchmark::State &state)
{
    ShownScene shown(DatedFiles());
    if (!shown.tick(40, state) || !showsMapOrSkip(shown, state))
        return;
    bool third = true;
    for (auto _ : state) {
        if (!shown.tick(third ? 240.0f : 40.0f, state))
            break;
        third = !third;
    }
}
BENCHMARK(BM_TickEnteringSegment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The yardstick: one display of a single renderer of the same map.
void BM_SingleRendererDisplay(benchmark::State &state)
{
    ShownScene shown(QStringList(QString::fromStdString(g_file)));
    auto *gl = static_cast<QOpenGLWidget *>(shown.view->viewport());
    for (auto _ : state) {
        gl->makeCurrent();
        shown.scene->display();
        glFinish();
        gl->doneCurrent();
    }
}
BENCHMARK(BM_SingleRendererDisplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    initVelmoraResources();
    return RunPatternMapBenchmarks(argc, argv, g_file);
}
