#include "CG3D_Engine.h"
#include "CartoFonts.h"
#include "GeoNamesPlaceReader.h"
#include "GlRatioBenchmarkMain.h"
#include "GlobeResources.h"
#include "GlobeSmokeFrame.h"
#include "RavaveViewFlags.h"
#include "SampleInputs.h"
#include "SoftwareGlContext.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The generated resources and the places, made once for all benchmarks.
struct Inputs {
    QTemporaryDir resources;
    QTemporaryDir home;
    QVector<GeoPlace> places;
    bool ready = false;
};
Inputs *gInputs = nullptr;

// Writes the resources and reads the places on first use (the application object exists
// by then); false when an input is missing.
bool EnsureInputs()
{
    static bool tried = false;
    if (tried)
        return gInputs->ready;
    tried = true;
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                              CartoFonts::defaultFolder());
    QString error;
    GeoNamesPlaceReader places;
    if (!inputs.missing().isEmpty() || !CartoFonts::load(CartoFonts::defaultFolder(), &error)
        || !GlobeResources::writeInto(gInputs->resources.path(), &error) || !places.read(inputs.places())) {
        std::fprintf(stderr, "bench_globe_frame: %s\n", qPrintable(error));
        return false;
    }
    gInputs->places = places.places();
    gInputs->ready = true;
    return true;
}

enum EScene { SCENE_GLOBE = 0, SCENE_GERMANY = 1, SCENE_ALPS = 2 };

GlobeSmokeFrame::SView ViewOf(int scene, int width, int height)
{
    GlobeSmokeFrame::SView view;
    view.size = QSize(width, height);
    if (scene == SCENE_GERMANY) {
        view.longitude = 10.5;
        view.latitude = 51.0;
        view.distanceKm = 1500.0;
    } else if (scene == SCENE_ALPS) {
        view.longitude = 11.0;
        view.latitude = 47.0;
        view.distanceKm = 300.0;
        view.tiltDegrees = 45.0;
    }
    return view;
}

// Arguments: scene, width, height, and 1 for the whole frame or 0 for the floor (the clear
// and the level-0 mesh only).
void Frame(benchmark::State &state)
{
    if (!EnsureInputs()) {
        state.SkipWithError("the sample inputs are missing (scripts/bootstrap)");
        return;
    }
    const int scene = int(state.range(0));
    const GlobeSmokeFrame::SView view = ViewOf(scene, int(state.range(1)), int(state.range(2)));
    GlobeSmokeFrame frame;
    QString error;
    if (!frame.Start(gInputs->resources.path(), gInputs->home.path(), view, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    CG3D_Engine &engine = frame.Engine();
    const bool whole = state.range(3) != 0;
    if (!whole) {
        for (int flag : {EG3D_FLAG_GRADNETZ, EG3D_FLAG_STARS, EG3D_FLAG_HALO, EG3D_FLAG_CROSS})
            engine.ClrFlag(flag);
    } else if (scene != SCENE_GLOBE) {
        state.counters["towns"] = frame.HandTowns(gInputs->places);
    }
    engine.mOcclusionReadback = scene == SCENE_ALPS ? 1 : 0;
    frame.Draw(); // the first frame lays out the labels
    for (auto _ : state)
        frame.Draw();
}

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The engine's start and its first frame, which reads the 4000 x 2000 base texture and the
// level-3 tiles; resident memory as counters: what the first start adds (the driver and the
// caches that live as long as the process), and what each start of the second half leaves
// behind once its engine has ended. The starts between settle the heap; a leaking engine
// shows as a steady figure in the last counter.
void StartUp(benchmark::State &state)
{
    if (!EnsureInputs()) {
        state.SkipWithError("the sample inputs are missing (scripts/bootstrap)");
        return;
    }
    const long before = ResidentKb();
    const int halfway = int(state.max_iterations / 2);
    long afterFirst = before;
    long afterHalf = before;
    long after = before;
    int starts = 0;
    for (auto _ : state) {
        {
            GlobeSmokeFrame frame;
            QString error;
            if (!frame.Start(gInputs->resources.path(), gInputs->home.path(), ViewOf(SCENE_GLOBE, 1024, 768),
                             &error)) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
            frame.Draw();
        }
        after = ResidentKb();
        ++starts;
        if (starts == 1)
            afterFirst = after;
        if (starts == halfway)
            afterHalf = after;
    }
    state.counters["resident_MB"] = double(after) / 1024.0;
    state.counters["growth_MB"] = double(after - before) / 1024.0;
    state.counters["first_start_MB"] = double(afterFirst - before) / 1024.0;
    state.counters["left_per_start_MB"] =
        starts > halfway && halfway > 0 ? double(after - afterHalf) / 1024.0 / (starts - halfway) : 0.0;
}

void Sizes(benchmark::internal::Benchmark *b)
{
    for (int scene : {SCENE_GLOBE, SCENE_GERMANY, SCENE_ALPS})
        for (const auto &size : {std::pair<int, int>{1024, 768}, std::pair<int, int>{1920, 1080}})
            for (int whole : {1, 0})
                b->Args({scene, size.first, size.second, whole});
}

BENCHMARK(Frame)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

} // namespace

int main(int argc, char **argv)
{
    useSoftwareGl();
    Inputs inputs;
    gInputs = &inputs;
    return runGlRatioBenchmarks(argc, argv, [&](RatioReporter &reporter) {
        for (int scene : {SCENE_GLOBE, SCENE_GERMANY, SCENE_ALPS})
            for (const char *size : {"1024/768", "1920/1080"}) {
                const std::string base = "Frame/" + std::to_string(scene) + "/" + size + "/";
                reporter.printRatio(base + "1/real_time", base + "0/real_time");
            }
    });
}
