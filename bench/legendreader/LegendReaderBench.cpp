// A legend of 300 lines, each with a 64 × 32 PNG picture: Legende2::getLegende, which opens
// the container, splits the lines and decodes every picture through the container reader,
// against QImage::loadFromData of the same 300 PNGs already in memory. The difference is
// the cost of the container reads and of the line parsing.
#include "Legende2.h"
#include "LegendWriter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kEntries = 300;
const QString kCode = QStringLiteral("570310_010_01_01");

// A picture that compresses like a legend symbol: a framed swatch with a little pattern.
QImage symbol(int index)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv((index * 37) % 360, 90, 230));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(0, 0, 63, 31);
    for (int x = 4 + index % 5; x < 60; x += 7)
        painter.drawLine(x, 4, x + 6, 27);
    return image;
}

struct Fixture
{
    QTemporaryDir dir;
    QString container;
    QVector<QByteArray> pngs;

    Fixture()
    {
        LegendWriter writer(kCode);
        for (int i = 0; i < kEntries; ++i) {
            // Chapters of 20 entries, each opened by a heading.
            const int chapter = 20 + 10 * (i / 20);
            const QString name = QStringLiteral("%1_%2-%3-%4_L")
                                     .arg(kCode)
                                     .arg(chapter, 3, 10, QLatin1Char('0'))
                                     .arg(i % 20 == 0 ? 0 : 10, 3, 10, QLatin1Char('0'))
                                     .arg(i % 20, 3, 10, QLatin1Char('0'));
            writer.addLine(QStringLiteral("%1\tStaaten-Grenzen\tEintrag %2 (Fl\u00E4che in km2)").arg(name).arg(i));
            const QImage picture = symbol(i);
            pngs.append(LegendWriter::encodePng(picture));
            writer.addPicture(name, picture);
        }
        container = dir.filePath(QStringLiteral("L_") + kCode + QStringLiteral(".kxmaps"));
        if (!writer.writeFile(container))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(container));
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
