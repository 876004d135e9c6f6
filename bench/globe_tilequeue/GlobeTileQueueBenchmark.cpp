// The tile queue's rebuild as the main widget runs it when the view has settled: the tile
// level from distance and latitude, the tile manager's list of the tiles its cache lacks,
// the visible tiles and their towns. On the generated sample resources over Germany (the
// satellite source, so every level up to 19 is reached), with an empty tile cache, at tile
// levels 3, 12 and 19. The floor lists as many keys, each looked up in a set of them first.
// Target: under 1 ms a rebuild.
//
//   xvfb-run -a bench_globe_tilequeue [benchmark flags]
#include "CG3D_Engine.h"
#include "CG3D_OsmTileQueue.h"
#include "COsmApi.h"
#include "CQGL_HRZ_Network.h"
#include "GlRatioBenchmarkMain.h"
#include "GlobeResources.h"
#include "GlobeSmokeFrame.h"
#include "RavaveViewFlags.h"
#include "SoftwareGlContext.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <deque>
#include <memory>
#include <set>
#include <string>

namespace {

// The camera distance (km) that gives each measured tile level at 51 degrees north.
double DistanceForLevel(int level)
{
    switch (level) {
    case 3: return 12800.0;
    case 12: return 40.0;
    default: return 0.3; // 19, below the close limit: the level rule reads the distance only
    }
}

// The sample resources and one started engine with its queue, made on first use.
struct Inputs {
    QTemporaryDir resources;
    QTemporaryDir home;
    std::unique_ptr<GlobeSmokeFrame> frame;
    std::unique_ptr<CQGL_HRZ_Network> network;
    std::unique_ptr<CG3D_OsmTileQueue> queue;
    bool ready = false;
};
Inputs *gInputs = nullptr;

bool EnsureInputs()
{
    static bool tried = false;
    if (tried)
        return gInputs->ready;
    tried = true;
    QString error;
    GlobeSmokeFrame::SView view;
    view.longitude = 10.0;
    view.latitude = 51.0;
    view.distanceKm = 1100.0;
    gInputs->frame = std::make_unique<GlobeSmokeFrame>();
    if (!GlobeResources::writeInto(gInputs->resources.path(), &error)
        || !gInputs->frame->Start(gInputs->resources.path(), gInputs->home.path(), view, &error)) {
        std::fprintf(stderr, "bench_globe_tilequeue: %s\n", qPrintable(error));
        return false;
    }
    CG3D_Engine &engine = gInputs->frame->Engine();
    engine.SetOsmServer(EOSM_SATELLITE);
    engine.SetFlag(EG3D_FLAG_TILELAYER, true);
    engine.TestFlags();
    // The first tile pass opens the tile cache.
    engine.StartModelView();
    engine.StandardTransformation3D();
    engine.GetMatrices();
    engine.DrawOsmTiles();
    gInputs->network = std::make_unique<CQGL_HRZ_Network>();
    gInputs->queue = std::make_unique<CG3D_OsmTileQueue>(engine, *gInputs->network);
    gInputs->ready = engine.GetOsmServer() == EOSM_SATELLITE;
    if (!gInputs->ready)
        std::fprintf(stderr, "bench_globe_tilequeue: the engine has no satellite tile source\n");
    return gInputs->ready;
}

// Puts the view at the distance of the level; false when the queue computes another level.
bool ViewAtLevel(int level)
{
    CG3D_Engine &engine = gInputs->frame->Engine();
    engine.mAbstandErde = DistanceForLevel(level);
    engine.GetFrontSegment(nullptr);
    return gInputs->queue->GetOsmLevel() == level;
}

void BM_NewOsmSegmentList(benchmark::State &state)
{
    const int level = int(state.range(0));
    if (!EnsureInputs() || !ViewAtLevel(level)) {
        state.SkipWithError("no engine at that tile level (the sample inputs, or xvfb-run)");
        return;
    }
    CG3D_OsmTileQueue &queue = *gInputs->queue;
    for (auto _ : state) {
        queue.GetNewOsmSegmentList();
        benchmark::DoNotOptimize(queue.OsmTileDequeSize());
    }
    state.counters["listed"] = queue.OsmTileDequeSize();
    state.counters["visible"] = double(COsmApi::GetVisibleOsmTiles().size());
}

// As many keys as the rebuild lists (the visible tiles when it lists none), each looked up
// in a set of them and appended to a queue.
void BM_KeyListFloor(benchmark::State &state)
{
    const int level = int(state.range(0));
    if (!EnsureInputs() || !ViewAtLevel(level)) {
        state.SkipWithError("no engine at that tile level (the sample inputs, or xvfb-run)");
        return;
    }
    gInputs->queue->GetNewOsmSegmentList();
    std::deque<SOsmTile> keys = gInputs->queue->Queue();
    if (keys.empty())
        keys.assign(COsmApi::GetVisibleOsmTiles().begin(), COsmApi::GetVisibleOsmTiles().end());
    const std::set<SOsmTile> known(keys.begin(), keys.end());
    std::deque<SOsmTile> listed;
    for (auto _ : state) {
        listed.clear();
        for (const SOsmTile &key : keys)
            if (known.count(key))
                listed.push_back(key);
        benchmark::DoNotOptimize(listed.size());
    }
    state.counters["keys"] = double(keys.size());
}

const int kLevels[] = {3, 12, 19};

void Levels(benchmark::internal::Benchmark *b)
{
    for (int level : kLevels)
        b->Arg(level);
}

BENCHMARK(BM_NewOsmSegmentList)->Apply(Levels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyListFloor)->Apply(Levels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    useSoftwareGl();
    Inputs inputs;
    gInputs = &inputs;
    return runGlRatioBenchmarks(argc, argv, [&inputs](RatioReporter &reporter) {
        for (int level : kLevels)
            reporter.printRatio("BM_NewOsmSegmentList/" + std::to_string(level),
                                "BM_KeyListFloor/" + std::to_string(level));
        // The engine goes while its context is still current.
        inputs.queue.reset();
        inputs.network.reset();
        inputs.frame.reset();
    });
}
