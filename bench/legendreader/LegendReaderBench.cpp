// A legend of 300 lines, each with a 64 × 32 PNG picture: Legende2::getLegende, which opens
// the container, splits the lines and decodes every picture through the container reader,
// against QImage::loadFromData of the same 300 PNGs already in memory. The difference is
// the cost of the container reads and of the line parsing.
#include "Legende2.h"
#include "LegendWriter.h"
#include "OffscreenBenchmarkMain.h"
#include "SyntheticLegend.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>

namespace {

constexpr int kEntries = 300;
const QString kCode = QStringLiteral("570310_010_01_01");

struct Fixture
{
    SyntheticLegend legend{kCode};
    QString container;
    QVector<QByteArray> pngs;

    Fixture()
    {
        for (int i = 0; i < kEntries; ++i) {
            const QImage picture = SyntheticLegend::symbol(i, true);
            pngs.append(LegendWriter::encodePng(picture));
            legend.add(legend.entryName(i), QStringLiteral("Staaten-Grenzen"),
                       QStringLiteral("Eintrag %1 (Fl\u00E4che in km2)").arg(i), picture);
        }
        container = legend.write();
    }
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void BM_GetLegende(benchmark::State &state)
{
    Fixture &f = fixture();
    Legende2 legende;
    for (auto _ : state) {
        if (!legende.getLegende(f.container, kCode) || legende.legendList()->size() != kEntries) {
            state.SkipWithError("legend not read");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_DecodePngsFromMemory(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        for (const QByteArray &png : f.pngs) {
            QImage image;
            image.loadFromData(png, "png");
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_GetLegende)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngsFromMemory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
