/*
 * Times the computing of a height map's normals alone and the building of a whole height map, on
 * synthetic square profiles with sides of 256 and 1024. The normals-only runs are registered
 * first, and their time at each size becomes the floor by which the reporter divides the whole
 * builds of that size.
 */
#include "CGL_HeightMap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A 16-bit profile of rolling hills.
struct Hills : NMap3D::CDataRect {
    // Heights stay within -1500 to 1500 and take two bytes each, so a side of 256 needs 131072
    // bytes.
    explicit Hills(int side)
    {
        mWidth = mHeight = side;
        mBits = 16;
        mData = new unsigned char[std::size_t(side) * side * 2];
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int16_t h = int16_t(1500 * std::sin(x * 0.05) * std::cos(y * 0.04));
                std::memcpy(mData + (std::size_t(y) * side + x) * 2, &h, 2);
            }
    }
    ~Hills() { delete[] mData; }
};

void BM_CreateNormals(benchmark::State &state)
{
    const int side = int(state.range(0));
    Hills profile(side);
    NMap3D::CGL_HeightMap map;
    // Done once outside the timing to set up the vertices and normals; the loop then rewrites the
    // same normals from the same vertices.
    map.Create(&profile, 0, false);
    for (auto _ : state) {
        map.CreateNormals(map.mVertices.get(), map.mNormals.get());
        benchmark::DoNotOptimize(map.mNormals.get());
    }
}
BENCHMARK(BM_CreateNormals)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_CreateWithEightPasses(benchmark::State &state)
{
    const int side = int(state.range(0));
    Hills profile(side);
    for (auto _ : state) {
        // A new map in every iteration, so its allocation and release are part of the time.
        NMap3D::CGL_HeightMap map;
        map.Create(&profile, 8, false);
        benchmark::DoNotOptimize(map.mNormals.get());
    }
    // The interleaved terrain buffer the first draw uploads: 32 bytes a vertex.
    state.counters["buffer_bytes"] = double(side) * side * 32;
}
BENCHMARK(BM_CreateWithEightPasses)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// Each build's time as a ratio to CreateNormals of the same size in this run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const std::string name = run.benchmark_name();
            // The size is the text after the last slash: BM_CreateNormals/1024 gives 1024. An
            // option that adds a name part, such as Iterations, would break this pairing.
            const std::string size = name.substr(name.rfind('/') + 1);
            if (name.find("CreateNormals") != std::string::npos)
                floors[size] = run.GetAdjustedRealTime();
            else if (floors.count(size))
                std::printf("%s: ratio to CreateNormals %.2f\n", name.c_str(), run.GetAdjustedRealTime() / floors[size]);
        }
    }

private:
    std::map<std::string, double> floors;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
