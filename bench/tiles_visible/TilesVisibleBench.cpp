// The visible-tile list at level 14 with a tilt of 30 degrees, for 1,000 view centres along
// a meridian, next to a loop that only fills a deque with as many keys (the floor the list
// can approach).
//
//   tiles_visible_bench [benchmark flags]
#include "COsmApi.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

constexpr int kViews = 1000;

double ViewLatitude(int i)
{
    return -70.0 + 140.0 * i / kViews;
}

void BM_CalcVisibleOsmTiles(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        COsmApi::CalcVisibleOsmTiles(14, 8.5, ViewLatitude(i), 30.0);
        benchmark::DoNotOptimize(COsmApi::GetVisibleOsmTiles().size());
        i = (i + 1) % kViews;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FillDequeFloor(benchmark::State &state)
{
    std::deque<SOsmTile> tiles;
    int i = 0;
    for (auto _ : state) {
        tiles.clear();
        for (int k = 0; k < 425; ++k)
            tiles.emplace_back(EOSM_NONE, 14, i + k % 25, k / 25, 0);
        benchmark::DoNotOptimize(tiles.size());
        i = (i + 1) % kViews;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_CalcVisibleOsmTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillDequeFloor)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
