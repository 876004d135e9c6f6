// Tile storage: (a) the index look-up of a segment container (bits 6) for 10,000 random
// cells beside a plain ifstream open + seek + 8-byte read of the same entries (the floor);
// (b) adding 425 elevation grids of 16 x 16 at level 14 in visible-list order, with their
// border joining, beside plain std::set inserts of the same segments (the floor).
// Targets: under 50 us a look-up, under 1 ms a grid add.
//
//   tile_store_bench [benchmark flags]
#include "COsmProfileCache.h"
#include "CSegmentContainer.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Times two kinds of store, each against a floor that does little more than touch the same data.
// The look-up pair shares one container file, built at first use outside the timed loops, and one
// list of cells, so both read the same entries in the same order. The insertion pair works from
// equal tile lists and grids, and making and freeing the grids is timed on both sides.
constexpr int kBits = 6;
constexpr int kCells = 10000;

struct Container {
    QTemporaryDir dir;
    std::string path;
    std::vector<std::pair<int, int>> cells;

    Container()
    {
        // Whatever is written to std::cout during the 4096 calls goes into sink. The old buffer
        // must be back before the constructor ends, because sink dies there and std::cout would be
        // left with a dangling pointer.
        std::ostringstream sink;
        std::streambuf *old = std::cout.rdbuf(sink.rdbuf());
        const std::string block(2000, 'j');
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const CSegment key(x, y, 3, 0);
                // Only the path from the last call is kept, so the look-ups rely on all 64 x 64
                // cells being in that one file.
                path = NSegCont::CSegmentContainer::AddSegment(dir.path().toStdString(), kBits, block.data(),
                                                               unsigned(block.size()), &key);
            }
        std::cout.rdbuf(old);
        std::mt19937 random(7);
        for (int i = 0; i < kCells; ++i)
            cells.emplace_back(int(random() % 64), int(random() % 64));
    }
};

Container &TheContainer()
{
    static Container container;
    return container;
}

void BM_ContainerLookup(benchmark::State &state)
{
    Container &c = TheContainer();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const auto &cell : c.cells) {
            unsigned offset = 0;
            unsigned size = 0;
            NSegCont::CSegmentContainer::GetSegmentIndexStr(c.path, kBits, cell.first, cell.second, &offset, &size);
            sum += offset;
        }
        benchmark::DoNotOptimize(sum);
    }
    // One iteration is 10,000 look-ups, so the target of 50 us each means 500 ms in the reported
    // time.
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_PlainReadFloor(benchmark::State &state)
{
    Container &c = TheContainer();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const auto &cell : c.cells) {
            std::ifstream in(c.path, std::ios::binary);
            // Entries of 8 bytes start at byte 32, row by row: cell (3, 2) gives (2 << 6) | 3 =
            // 131 and offset 32 + 8 * 131 = 1080. The OR acts as an addition only while x stays
            // below 64.
            in.seekg(32 + 8 * ((cell.second << kBits) | cell.first));
            char entry[8];
            in.read(entry, 8);
            sum += static_cast<unsigned char>(entry[0]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

// 425 tiles of level 14 around a centre: 25 columns by 17 rows, row by row.
std::vector<SOsmTile> VisibleTiles()
{
    std::vector<SOsmTile> tiles;
    // In this order a tile's left and upper neighbours, where the block has them, come before it,
    // which decides the borders that can be joined at each add.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 25; ++x)
            tiles.emplace_back(EOSM_ELEVATION, 14, 8500 + x, 5600 + y, 0);
    return tiles;
}

CDataRect Grid(int seed)
{
    CDataRect grid;
    grid.mWidth = 16;
    grid.mHeight = 16;
    grid.mBits = 16;
    // The caller owns this buffer and releases it with DeleteData.
    grid.mData = new unsigned char[16 * 16 * 2];
    for (int i = 0; i < 16 * 16 * 2; ++i)
        grid.mData[i] = static_cast<unsigned char>(seed + i);
    return grid;
}

void BM_AddProfiles(benchmark::State &state)
{
    const std::vector<SOsmTile> tiles = VisibleTiles();
    for (auto _ : state) {
        // A new cache for each pass means no tile is present beforehand. Its destruction is timed
        // too, like that of the set in BM_PlainSetFloor.
        COsmProfileCache cache;
        for (size_t i = 0; i < tiles.size(); ++i) {
            CDataRect grid = Grid(int(i));
            cache.AddProfile(grid, tiles[i]);
            grid.DeleteData();
        }
        benchmark::DoNotOptimize(cache.Segments().size());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(tiles.size()));
}

void BM_PlainSetFloor(benchmark::State &state)
{
    const std::vector<SOsmTile> tiles = VisibleTiles();
    for (auto _ : state) {
        std::set<SOsmProfileCacheSegment> set;
        for (size_t i = 0; i < tiles.size(); ++i) {
            CDataRect grid = Grid(int(i));
            set.insert(SOsmProfileCacheSegment(tiles[i], grid));
            grid.DeleteData();
        }
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(tiles.size()));
}

} // namespace

BENCHMARK(BM_ContainerLookup)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
// Without UseRealTime these names carry no suffix, so main passes them to printRatio bare.
BENCHMARK(BM_AddProfiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSetFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_ContainerLookup/real_time", "BM_PlainReadFloor/real_time");
    reporter.printRatio("BM_AddProfiles", "BM_PlainSetFloor");
    benchmark::Shutdown();
    return 0;
}
