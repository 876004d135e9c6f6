// The tile cache: loading an index of 100,000 and 1,000,000 records (with the bytes of RAM
// each record takes), a lookup among 1,000,000 records next to a plain std::map lookup of
// the same keys, and the add of a 30 KB tile next to a plain fwrite append of the same bytes
// to two files.
//
//   tile_cache_bench [benchmark flags]
//
// The index files are written once into the system's temporary folder; the data file is
// sparse, so no disk space is used for contents.
#include "CSegmentCache.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace {

SOsmTile TileNumber(int n)
{
    return SOsmTile(n % 7, 14, n % 4096, n / 4096, 0);
}

// A cache folder with `count` records, each pointing at 30 KB of the (sparse) data file.
class CacheFolder
{
public:
    explicit CacheFolder(int count)
    {
        const std::string folder = m_dir.path().toStdString();
        std::ofstream index(folder + "/osmcache.idx", std::ios::binary);
        unsigned char bytes[CSegmentCacheSegment::kRecordSize];
        for (int n = 0; n < count; ++n) {
            const SOsmTile tile = TileNumber(n);
            CSegmentCacheSegment record;
            record.mKey = CSegment(tile.mX, tile.mY, tile.mLevel, tile.mSource);
            record.mOwnPos = int64_t(n) * CSegmentCacheSegment::kRecordSize;
            record.mContentPos = int64_t(n) * (30000 + 16);
            record.mSize = 30000;
            record.Encode(bytes);
            index.write(reinterpret_cast<const char *>(bytes), sizeof bytes);
        }
        QFile data(m_dir.filePath("osmcache.dat"));
        data.open(QIODevice::WriteOnly);
        data.resize(qint64(count) * (30000 + 16));
    }

    std::string path() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};

CacheFolder &Folder(int count)
{
    static std::map<int, std::unique_ptr<CacheFolder>> folders;
    auto &folder = folders[count];
    if (!folder)
        folder = std::make_unique<CacheFolder>(count);
    return *folder;
}

// Bytes the heap has handed out.
long HeapBytes()
{
    return long(mallinfo2().uordblks);
}

void BM_Init(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::string folder = Folder(count).path();
    double bytesPerRecord = 0;
    for (auto _ : state) {
        const long before = HeapBytes();
        auto cache = std::make_unique<CSegmentCache>();
        cache->Init(folder);
        bytesPerRecord = double(HeapBytes() - before) / count;
        benchmark::DoNotOptimize(cache->Count());
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
    state.counters["ram_bytes_per_record"] = bytesPerRecord;
}

void BM_HasSegOffset(benchmark::State &state)
{
    static CSegmentCache cache;
    if (!cache.IsInitialised())
        cache.Init(Folder(1000000).path());
    int n = 0, size = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.HasSegOffset(TileNumber(n), &size));
        n = (n + 7919) % 1000000;
    }
}

void BM_StdMapFloor(benchmark::State &state)
{
    static std::map<CSegment, int64_t> map;
    if (map.empty())
        for (int n = 0; n < 1000000; ++n) {
            const SOsmTile t = TileNumber(n);
            map.emplace(CSegment(t.mX, t.mY, t.mLevel, t.mSource), n);
        }
    int n = 0;
    for (auto _ : state) {
        const SOsmTile t = TileNumber(n);
        benchmark::DoNotOptimize(map.find(CSegment(t.mX, t.mY, t.mLevel, t.mSource)));
        n = (n + 7919) % 1000000;
    }
}

const std::vector<char> &TileBytes()
{
    static const std::vector<char> bytes(30 * 1024, 'x');
    return bytes;
}

void BM_AddTile(benchmark::State &state)
{
    QTemporaryDir dir;
    CSegmentCache cache;
    cache.Init(dir.path().toStdString());
    int n = 0;
    for (auto _ : state) {
        const SOsmTile tile = TileNumber(n++);
        benchmark::DoNotOptimize(cache.AddToCacheOsm(&tile, TileBytes().data(), int(TileBytes().size())));
    }
}

void BM_FwriteFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::string index = dir.filePath("i").toStdString(), data = dir.filePath("d").toStdString();
    static const char record[296] = {};
    static const char zeros[16] = {};
    for (auto _ : state) {
        std::FILE *d = std::fopen(data.c_str(), "ab");
        std::fwrite(TileBytes().data(), 1, TileBytes().size(), d);
        std::fwrite(zeros, 1, sizeof zeros, d);
        std::fclose(d);
        std::FILE *i = std::fopen(index.c_str(), "ab");
        std::fwrite(record, 1, sizeof record, i);
        std::fclose(i);
    }
}

} // namespace

BENCHMARK(BM_Init)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HasSegOffset)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_StdMapFloor)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_AddTile)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_FwriteFloor)->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK_MAIN();
