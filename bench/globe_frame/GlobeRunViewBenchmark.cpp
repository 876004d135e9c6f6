// The run view of the globe program on the generated sample resources: one whole frame
// through the main widget (globe pass, towns, symbols, graticule labels, overlay with the
// navigation globe, attribution) with the tile layer on, as a ratio to the same frame with
// only the globe pass. Needs an X display with OpenGL (xvfb-run) and the sample generator.
#include "CG3D_Engine.h"
#include "COsmApi.h"
#include "CQGL_VelmoraRavave.h"
#include "GlobalErrorLog.h"
#include "GlobalStartState.h"
#include "RatioReporter.h"
#include "SOsmTile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

CQGL_VelmoraRavave *gWidget = nullptr;

void SpinEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

// The sample resources with the view over central Europe, where the level-3 tiles lie.
bool WriteResources(const QString &folder)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(SAMPLEGEN_PROGRAM), {QStringLiteral("--globe"), folder, QStringLiteral("--small")});
    if (!run.waitForFinished(600000) || run.exitCode() != 0) {
        std::fprintf(stderr, "bench_globe_runview: samplegen --globe failed: %s\n", run.readAll().constData());
        return false;
    }
    QFile settings(folder + QStringLiteral("/daten/settings3.txt"));
    if (!settings.open(QIODevice::Append))
        return false;
    settings.write("Longitude\tDBL\t-100\nLatitude\tDBL\t-50\n");
    return true;
}

// Shows the main widget and waits until the start screen has given way to the run view.
bool StartWidget(CQGL_VelmoraRavave *widget)
{
    widget->resize(1280, 720);
    widget->show();
    QElapsedTimer timer;
    timer.start();
    while (widget->mAppMode != EAPPMODE_RUN && timer.elapsed() < 20000) {
        widget->updateGL();
        SpinEvents(20);
    }
    if (widget->mAppMode != EAPPMODE_RUN || !widget->Engine())
        return false;
    // The tiles of the view arrive from the load thread over a few seconds of frames.
    widget->Engine()->mOsmApi->SwitchFlag(EOSM_LAYER_BASE, true);
    for (int size : {1280, 1920}) {
        widget->resize(size, size * 9 / 16);
        timer.restart();
        while (timer.elapsed() < 4000) {
            widget->updateGL();
            SpinEvents(10);
        }
    }
    return true;
}

// Arguments: width, height, and 1 for the whole run view or 0 for the globe pass alone.
void RunView(benchmark::State &state)
{
    if (!gWidget) {
        state.SkipWithError("the main widget did not reach the run view");
        return;
    }
    gWidget->resize(int(state.range(0)), int(state.range(1)));
    SpinEvents(100);
    CG3D_Engine &engine = *gWidget->Engine();
    engine.mOsmApi->SwitchFlag(EOSM_LAYER_BASE, true);
    const bool whole = state.range(2) != 0;
    // The first frames load the tiles and lay out the labels.
    for (int i = 0; i < 20; ++i) {
        gWidget->updateGL();
        SpinEvents(10);
    }
    gWidget->makeCurrent();
    const auto draw = [whole] {
        if (whole)
            gWidget->DrawRunView();
        else
            gWidget->DrawRavaveNormal();
        glFinish();
    };
    // Tiles that arrive during the first draws are decoded and uploaded there: not measured.
    for (int i = 0; i < 10; ++i)
        draw();
    for (auto _ : state)
        draw();
    state.counters["width"] = gWidget->width();
}

BENCHMARK(RunView)
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString resources = dir.filePath(QStringLiteral("Resources"));
    const QString home = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    if (!dir.isValid() || !WriteResources(resources))
        return 1;
    qputenv("VELMORA_GLOBE_RESOURCES", QFile::encodeName(resources));
    qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("log"))));
    qputenv("HOME", QFile::encodeName(home));
    GlobalSetExitFunction([](int status) {
        std::fprintf(stderr, "bench_globe_runview: the program ended with %d\n", status);
    });
    auto widget = std::make_unique<CQGL_VelmoraRavave>();
    widget->setMinimumSize(0, 0);
    if (StartWidget(widget.get()))
        gWidget = widget.get();
    else
        std::fprintf(stderr, "bench_globe_runview: no run view (an X display with OpenGL is needed)\n");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *size : {"1280/720", "1920/1080"})
        reporter.printRatio(std::string("RunView/") + size + "/1/min_time:2.000/real_time",
                            std::string("RunView/") + size + "/0/min_time:2.000/real_time");
    benchmark::Shutdown();
    gWidget = nullptr;
    widget.reset();
    return 0;
}
