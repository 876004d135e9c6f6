// The night view of the globe program on the generated sample resources: one night frame
// through the main widget (clear, camera, the shader night globe with its axis) at two
// window sizes, each as a ratio to the day globe's pass of the same view. Needs an X display
// with OpenGL (xvfb-run) and the sample generator.
#include "CG3D_Engine.h"
#include "CQGL_VelmoraRavave.h"
#include "GlobalErrorLog.h"
#include "GlobalStartState.h"
#include "GlobeBenchStart.h"
#include "RatioReporter.h"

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

// Arguments: width, height, and 1 for the night frame or 0 for the day globe's pass of the
// same camera (the floor).
void NightFrame(benchmark::State &state)
{
    if (!GlobeBench::HasWidget(state, gWidget))
        return;
    gWidget->resize(int(state.range(0)), int(state.range(1)));
    GlobeBench::SpinEvents(100);
    const bool night = state.range(2) != 0;
    // Both with the camera the night view sets: the whole globe, its axis inclined.
    gWidget->SlotActivateNightGlobe();
    CG3D_Engine &engine = *gWidget->Engine();
    engine.mAbstandErde = 12800.0;
    if (!night)
        gWidget->mNightView = false;
    for (int i = 0; i < 10; ++i) {
        gWidget->updateGL();
        GlobeBench::SpinEvents(10);
    }
    if (night && !CQGL_VelmoraRavave::NightGlobe()) {
        state.SkipWithError("no night globe (the night files of the sample are missing)");
        return;
    }
    gWidget->makeCurrent();
    const auto draw = [night] {
        if (night)
            gWidget->DrawRavaveNight();
        else
            gWidget->DrawRavaveNormal();
        glFinish();
    };
    for (int i = 0; i < 5; ++i)
        draw();
    for (auto _ : state)
        draw();
    gWidget->mNightView = true;
    gWidget->SlotDeactivateNightGlobe();
    state.counters["width"] = gWidget->width();
}

BENCHMARK(NightFrame)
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
    const QString resources = GlobeBench::PrepareFolders(dir, "bench_globe_night");
    if (resources.isEmpty() || !QFile::exists(resources + QStringLiteral("/daten/nighttime/shader/night.frag")))
        return 1;
    auto widget = GlobeBench::StartMainWidget("bench_globe_night");
    gWidget = widget.get();
    const int status = GlobeBench::RunBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        for (const char *size : {"1280/720", "1920/1080"})
            reporter.printRatio(std::string("NightFrame/") + size + "/1/min_time:2.000/real_time",
                                std::string("NightFrame/") + size + "/0/min_time:2.000/real_time");
    });
    gWidget = nullptr;
    return status;
}
