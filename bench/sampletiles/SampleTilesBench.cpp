// Draws the political world map of the sample atlas at 4096 × 2048 pixels once, writes it
// through the picture container writer and then measures, per level-0 tile:
//   BM_ContainerTile     GetSegment of the map picture's tile through one container object,
//                        as a map view reads them (files kept open, positioned reads, decode)
//   BM_LayerTiles        GetSegment of the same tile of every layer, as compositing reads them
//   BM_ComposeTiles      RenderSegment: every layer's tile read and mixed into the texture
//   BM_PlainJpegDecode   libjpeg decoding the map picture's tile bytes from memory: the limit
//                        that reading tiles can approach
// and prints the ratio "BM_ContainerTile / BM_PlainJpegDecode" (of the medians when the run
// is repeated, e.g. --benchmark_repetitions=5).
#include "CPictureContainer.h"
#include "CRenderSegment.h"
#include "PlainJpegDecode.h"
#include "RatioReporter.h"
#include "SKvLayer.h"
#include "CartoFonts.h"
#include "GeoData.h"
#include "MapProduction.h"
#include "PictureContainerWriter.h"
#include "SampleAtlas.h"
#include "SampleInputs.h"
#include "SampleLayout.h"
#include "WorldPoliticalMap.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct DecodedTile : Tile::CDataRect {
    ~DecodedTile() { delete[] mData; }
};

struct SampleMap
{
    QTemporaryDir folder;
    QByteArray picture;                 // index of the map picture
    std::vector<QByteArray> layers;     // indexes of its layers
    int across = 0;
    int down = 0;
    std::vector<QByteArray> jpegTiles;  // the map picture's level-0 tile bytes
    QString problem;
};

SampleMap *sample = nullptr;

void makeSample()
{
    sample = new SampleMap;
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                              CartoFonts::defaultFolder());
    GeoData data;
    QString error;
    if (!inputs.missing().isEmpty() || !CartoFonts::load(inputs.fontFolder(), &error)
        || !data.load(inputs, &error)) {
        sample->problem = inputs.missing().join(QLatin1Char('\n')) + error;
        return;
    }
    const WorldPoliticalMap world;
    const SampleMapInfo info{SampleAtlas::atlasId(), world.id(), world.title(), QSize(4096, 2048)};
    RenderedMap rendered;
    PictureContainerWriter writer(sample->folder.path());
    if (!world.render(data, inputs, info.size, &rendered, &error)
        || !MapProduction::write(info, &rendered, &writer, &error)) {
        sample->problem = error;
        return;
    }
    const SampleLayout layout(sample->folder.path());
    sample->picture = QFile::encodeName(layout.mapFile(world.id(), 24));
    const QDir layerFolder = QFileInfo(layout.mapFile(world.id(), 26)).dir();
    for (const QString &name : layerFolder.entryList({QStringLiteral("*.idx")}, QDir::Files, QDir::Name))
        sample->layers.push_back(QFile::encodeName(layerFolder.filePath(name)));

    Tile::CPictureContainer container;
    container.GetMipmapInfo(sample->picture, 0, &sample->across, &sample->down);
    // The tile entries follow the header and the four level records.
    QFile index(QString::fromLocal8Bit(sample->picture));
    QFile dat(QString::fromLocal8Bit(sample->picture).replace(QStringLiteral(".idx"), QStringLiteral(".dat")));
    if (!index.open(QIODevice::ReadOnly) || !dat.open(QIODevice::ReadOnly)) {
        sample->problem = QStringLiteral("cannot read the written container");
        return;
    }
    const QByteArray entries = index.readAll().mid(96 + 12 * 4);
    const QByteArray bytes = dat.readAll();
    for (int i = 0; i < sample->across * sample->down; ++i) {
        qint32 entry[2];
        memcpy(entry, entries.constData() + 8 * i, sizeof entry);
        sample->jpegTiles.push_back(bytes.mid(entry[0], entry[1]));
    }
}

bool ready(benchmark::State &state)
{
    if (!sample->problem.isEmpty()) {
        state.SkipWithError(sample->problem.toLocal8Bit().constData());
        return false;
    }
    return true;
}

void BM_ContainerTile(benchmark::State &state)
{
    if (!ready(state))
        return;
    Tile::CPictureContainer container;
    for (auto _ : state)
        for (int y = 0; y < sample->down; ++y)
            for (int x = 0; x < sample->across; ++x) {
                DecodedTile tile;
                container.GetSegment(sample->picture, &tile, x, y, 0);
                benchmark::DoNotOptimize(tile.mData);
            }
    state.SetItemsProcessed(state.iterations() * sample->across * sample->down);
}
BENCHMARK(BM_ContainerTile)->Unit(benchmark::kMillisecond);

void BM_LayerTiles(benchmark::State &state)
{
    if (!ready(state))
        return;
    Tile::CPictureContainer container;
    for (auto _ : state)
        for (int y = 0; y < sample->down; ++y)
            for (int x = 0; x < sample->across; ++x)
                for (const QByteArray &layer : sample->layers) {
                    DecodedTile tile;
                    container.GetSegment(layer, &tile, x, y, 0);
                    benchmark::DoNotOptimize(tile.mData);
                }
    state.SetItemsProcessed(state.iterations() * sample->across * sample->down);
}
BENCHMARK(BM_LayerTiles)->Unit(benchmark::kMillisecond);

void BM_ComposeTiles(benchmark::State &state)
{
    if (!ready(state))
        return;
    // Base, borders (blended) and names (text in near black), as the layer manager sets them.
    std::vector<SKvLayer> records(sample->layers.size());
    for (size_t i = 0; i < records.size(); ++i)
        records[i].SetFile(sample->layers[i].constData());
    records.back().mixMode = SKvLayer::TEXT;
    records.back().rgb = {28, 28, 28};
    Tile::CRenderSegment compositor;
    for (auto _ : state)
        for (int y = 0; y < sample->down; ++y)
            for (int x = 0; x < sample->across; ++x) {
                Tile::CDataRect *segment = compositor.RenderSegment(records.data(), int(records.size()), x, y, 0);
                benchmark::DoNotOptimize(segment->mData);
                delete[] segment->mData;
                delete segment;
            }
    state.SetItemsProcessed(state.iterations() * sample->across * sample->down);
}
BENCHMARK(BM_ComposeTiles)->Unit(benchmark::kMillisecond);

void BM_PlainJpegDecode(benchmark::State &state)
{
    if (!ready(state))
        return;
    std::vector<unsigned char> pixels(256 * 256 * 3);
    for (auto _ : state)
        for (const QByteArray &bytes : sample->jpegTiles) {
            PlainJpegDecode(bytes, pixels);
            benchmark::DoNotOptimize(pixels.data());
        }
    state.SetItemsProcessed(state.iterations() * int64_t(sample->jpegTiles.size()));
}
BENCHMARK(BM_PlainJpegDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeSample();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The medians when the run was repeated, else the single run.
    const std::string suffix = reporter.times().count("BM_ContainerTile_median") ? "_median" : "";
    reporter.printRatio("BM_ContainerTile" + suffix, "BM_PlainJpegDecode" + suffix);
    benchmark::Shutdown();
    delete sample;
    return 0;
}
