// The tile layer's two ways to a texture for one full tile position (a 256 x 256 JPEG base,
// four 256 x 256 PNG overlays and a 512-byte elevation grid) into the tile manager's layer
// records: the per-frame cache load (TestOsmCacheTiles, decoding straight from a real
// tile-cache data file) and the tiles as they arrive (SetOsmTile: decoded from the reply's
// bytes, written to the cache beside), each beside plain libjpeg and libpng decodes of the
// same bytes from memory (the floor). The layer key asks for one layer more than arrives,
// so the tile never completes and no patch is built: the measure is reading, decoding and
// (for arrivals) the cache write, without OpenGL. Targets: under 8 ms a position; an
// arriving position at most 1.1 times the floor.
//
// The C library keeps freed blocks as the globe program has it keep them (GlobalMemory.h);
// --default-allocator measures with its defaults instead, under which every tile's pixels
// land on fresh pages.
//
//   tile_layer_bench [--default-allocator] [benchmark flags]
#include "CG3D_OsmTiles.h"
#include "COsmTileApi.h"
#include "GlobalMemory.h"
#include "PlainJpegDecode.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kSide = 256;
constexpr uint32_t kAllLayersAndOneMore = 0x7F;

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, format[0] == 'J' ? 85 : -1);
    return bytes;
}

// A base picture with detail everywhere, as imagery has, and overlays of thin lines on
// transparent ground, as street and border tiles are.
QByteArray BasePicture()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            image.setPixel(x, y, qRgb(int(60 + x / 4 + random() % 40), int(90 + y / 5 + random() % 40),
                                      int(50 + random() % 60)));
    return Encoded(image, "JPEG");
}

QByteArray Overlay(int seed)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    std::mt19937 random{unsigned(seed)};
    for (int i = 0; i < 40; ++i) {
        painter.setPen(QPen(QColor(int(random() % 256), int(random() % 256), 40), 1 + int(random() % 3)));
        painter.drawLine(int(random() % kSide), int(random() % kSide), int(random() % kSide), int(random() % kSide));
    }
    painter.end();
    return Encoded(image, "PNG");
}

struct Layer {
    SOsmTile tile;
    QByteArray bytes;
};

struct Position {
    QTemporaryDir dir;
    COsmTileApi api;
    std::vector<Layer> layers;
    std::vector<SOsmCachedTile> entries;

    Position()
    {
        api.mTileLevel = 14;
        api.InitFileCache(dir.path().toStdString(), true);
        const int x = 8800, y = 5370;
        layers.push_back({SOsmTile(EOSM_PHYSICAL, 14, x, y, kAllLayersAndOneMore), BasePicture()});
        for (int source : {EOSM_STREETS, EOSM_RAILWAYS, EOSM_BORDERS, EOSM_LOCALBORDERS})
            layers.push_back({SOsmTile(source, 14, x, y, kAllLayersAndOneMore), Overlay(source)});
        QByteArray grid(512, '\0');
        for (int i = 0; i < 256; ++i) {
            grid[2 * i] = char(i);
            grid[2 * i + 1] = char(i / 64);
        }
        layers.push_back({SOsmTile(EOSM_ELEVATION, 14, x, y, kAllLayersAndOneMore), grid});
        for (const Layer &layer : layers) {
            const int64_t position = api.WriteTileToCache(layer.tile, layer.bytes.constData(), layer.bytes.size());
            entries.push_back({layer.tile, position, int(layer.bytes.size())});
        }
    }
};

Position &ThePosition()
{
    static Position position;
    return position;
}

void BM_CachedPositionLoad(benchmark::State &state)
{
    Position &p = ThePosition();
    uint32_t flags[SRavaveParams::kFlagWords] = {};
    SRavaveParams view;
    view.mFlags = flags;
    CG3D_OsmTiles tiles(p.api, view);
    for (auto _ : state) {
        CG3D_OsmTiles::StaticCacheFiles().assign(p.entries.begin(), p.entries.end());
        tiles.TestOsmCacheTiles();
        state.PauseTiming();
        if (!CG3D_OsmTiles::StaticCacheFiles().empty() || !p.api.NewPatch(0).mInUse)
            state.SkipWithError("the position was not loaded whole");
        p.api.ResetNewOsmPatches();
        state.ResumeTiming();
    }
}

void BM_ReceivedPosition(benchmark::State &state)
{
    Position &p = ThePosition();
    uint32_t flags[SRavaveParams::kFlagWords] = {};
    SRavaveParams view;
    view.mFlags = flags;
    CG3D_OsmTiles tiles(p.api, view);
    for (auto _ : state) {
        for (const Layer &layer : p.layers)
            tiles.SetOsmTile(layer.bytes.constData(), unsigned(layer.bytes.size()), layer.tile,
                             layer.tile.mSource == EOSM_PHYSICAL ? ECONTENT_JPEG
                                 : layer.tile.mSource == EOSM_ELEVATION ? ECONTENT_TIFF
                                                                        : ECONTENT_PNG);
        state.PauseTiming();
        if (tiles.CacheReadCount() != 0 || !p.api.NewPatch(0).mInUse)
            state.SkipWithError("the position did not arrive whole from memory");
        p.api.ResetNewOsmPatches();
        state.ResumeTiming();
    }
}

void DecodePng(const QByteArray &bytes, std::vector<unsigned char> &pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, bytes.constData(), size_t(bytes.size()));
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
}

void BM_PlainDecodeFloor(benchmark::State &state)
{
    Position &p = ThePosition();
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        for (const Layer &layer : p.layers) {
            if (layer.tile.mSource == EOSM_PHYSICAL)
                PlainJpegDecode(layer.bytes, pixels);
            else if (layer.tile.mSource != EOSM_ELEVATION)
                DecodePng(layer.bytes, pixels);
            else
                pixels.assign(layer.bytes.begin(), layer.bytes.end());
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}

} // namespace

BENCHMARK(BM_CachedPositionLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceivedPosition)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDecodeFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    bool defaultAllocator = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default-allocator") == 0)
            defaultAllocator = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    if (!defaultAllocator)
        GlobalKeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_CachedPositionLoad/real_time", "BM_PlainDecodeFloor/real_time");
    reporter.printRatio("BM_ReceivedPosition/real_time", "BM_PlainDecodeFloor/real_time");
    benchmark::Shutdown();
    return 0;
}
