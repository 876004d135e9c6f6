// The tile pool: (a) one needed-tile pass at level 14, tilt 30 degrees, with all 1536 slots
// valid, beside the same pass with an empty pool (the floor; the difference is the cost of
// the slot scans; target under 3 ms a pass); (b) one 256 x 256 base tile brightened and
// four overlays merged into it, beside a plain copy of the same buffers (the floor; target
// under 2 ms a tile without the upload).
//
//   tile_pool_bench [benchmark flags]
#include "COsmApi.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr double kLon = 8.5;
constexpr double kLat = 47.3;

void FillPool(COsmApi &api)
{
    // Valid slots of the view's level and its pyramid, as after a while of browsing.
    int x0 = 0;
    int y0 = 0;
    COsmApi::LongLatiToTileNumber(kLon, kLat, 14, x0, y0);
    for (int i = 0; i < api.PoolSize(); ++i) {
        COsmPatch &p = api.Patch(i);
        const int level = 14 - 2 * (i % 4);
        p.mKey = SOsmTile(EOSM_SATELLITE, level, (x0 >> (14 - level)) + i % 40 - 20, (y0 >> (14 - level)) + i / 40 % 30 - 15,
                          level >= 10 ? 0x09 : 0x01);
        p.mFlags = SOsmTileFlags{uint32_t(p.mKey.mFlags), uint32_t(p.mKey.mFlags)};
        p.mFree = 0;
        p.mValid = 1;
    }
}

void NeededPass(benchmark::State &state, bool full)
{
    COsmApi api;
    COsmApi::CalcVisibleOsmTiles(14, kLon, kLat, 30.0);
    std::vector<SOsmTile> list;
    for (auto _ : state) {
        state.PauseTiming();
        if (full)
            FillPool(api);
        list.clear();
        state.ResumeTiming();
        api.GetNeededOsmTiles(EOSM_SATELLITE, 14, kLon, kLat, 30.0, list, false);
        benchmark::DoNotOptimize(list.data());
    }
}

void BM_NeededFullPool(benchmark::State &state)
{
    NeededPass(state, true);
}

void BM_NeededEmptyPoolFloor(benchmark::State &state)
{
    NeededPass(state, false);
}

CDataRect Image(unsigned bits, unsigned char value)
{
    CDataRect image;
    image.mWidth = 256;
    image.mHeight = 256;
    image.mBits = bits;
    image.mData = new unsigned char[256 * 256 * (bits / 8)];
    std::memset(image.mData, value, 256 * 256 * (bits / 8));
    return image;
}

void BM_BrightenAndMerge(benchmark::State &state)
{
    COsmApi api;
    CDataRect base = Image(24, 90);
    CDataRect overlays[4] = {Image(32, 120), Image(32, 60), Image(32, 200), Image(32, 30)};
    const float factors[4] = {0.5f, 0.7f, 1.0f, 1.0f};
    for (auto _ : state) {
        COsmApi::Brighten(&base);
        for (int i = 0; i < 4; ++i)
            api.MergePatch(&base, &overlays[i], factors[i]);
        benchmark::DoNotOptimize(base.mData);
    }
    base.DeleteData();
    for (CDataRect &o : overlays)
        o.DeleteData();
}

void BM_PlainCopyFloor(benchmark::State &state)
{
    CDataRect base = Image(24, 90);
    CDataRect overlays[4] = {Image(32, 120), Image(32, 60), Image(32, 200), Image(32, 30)};
    std::vector<unsigned char> target(256 * 256 * 4);
    for (auto _ : state) {
        std::memcpy(target.data(), base.mData, 256 * 256 * 3);
        for (CDataRect &o : overlays)
            std::memcpy(target.data(), o.mData, 256 * 256 * 4);
        benchmark::DoNotOptimize(target.data());
    }
    base.DeleteData();
    for (CDataRect &o : overlays)
        o.DeleteData();
}

} // namespace

BENCHMARK(BM_NeededFullPool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeededEmptyPoolFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrightenAndMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_NeededFullPool", "BM_NeededEmptyPoolFloor");
    reporter.printRatio("BM_BrightenAndMerge", "BM_PlainCopyFloor");
    benchmark::Shutdown();
    return 0;
}
