/*
 * Times one tick of an endless flight along a drawn path beside one tick of a flight to a place,
 * and prints the first as a ratio to the second. Each benchmark sets up an engine of its own
 * outside the timed loop.
 */
#include "CG3D_Engine.h"
#include "CGL_ToolDraw.h"
#include "G3D_FlyStatics.h"
#include "GlRatioBenchmarkMain.h"
#include "NColors.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void BM_FlyPathTick(benchmark::State &state)
{
    CG3D_Engine engine;
    CGL_ToolDraw drawTool;
    CGL_ToolDraw flyTool;
    engine.AttachUserContent(&drawTool, &flyTool, nullptr);
    engine.InitFlyTool();
    flyTool.NewPolygon(flyTool.NewProperty(NColors::Rot, 2));
    // The first coordinate runs from 5.0 to 5.0 + 49 * 0.3 = 19.7, while the second swings within
    // 2 of 45, so the path keeps bending.
    for (int i = 0; i < 50; ++i)
        flyTool.AddVertex(5.0 + i * 0.3, 45.0 + std::sin(i * 0.4) * 2.0, 0.0, false);
    engine.mAbstandErde = 50;
    engine.SetFlypathEndless(true);
    engine.SetFlypathSpeed(0);
    engine.InitFlyPath();
    // A full history of 256 directions before measuring.
    for (int i = 0; i < 300; ++i)
        engine.FlyPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.FlyPath());
    state.counters["history"] = double(gFlyDirections.size());
}
BENCHMARK(BM_FlyPathTick)->Unit(benchmark::kMicrosecond);

// The floor: one tick of a flight to a place.
void BM_RunFlyTick(benchmark::State &state)
{
    CG3D_Engine engine;
    engine.mAbstandErde = 5000;
    int ticks = 0;
    for (auto _ : state) {
        // Counts 90 down to 0 between starts, so one tick in 91 also pays for StartFly.
        if (ticks-- <= 0) {
            engine.StartFly(ticks % 2 ? 10.0 : -60.0, 40.0, 2000.0);
            ticks = 90;
        }
        benchmark::DoNotOptimize(engine.RunFly());
    }
}
BENCHMARK(BM_RunFlyTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runGlRatioBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        // No /real_time suffix here, since neither benchmark asks for UseRealTime.
        reporter.printRatio("BM_FlyPathTick", "BM_RunFlyTick");
    });
}
