// 300 legend entries with 64 × 32 pictures: LegendePage::setContent filling a new page and
// refilling one that already has its 300 rows, LegendeManager2::legendeSceneImage of that
// legend, against building 300 plain QLabels with the same pictures in a QVBoxLayout.
#include "LegendWriter.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "PsdLayerInfoQt.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kEntries = 300;
const QString kCode = QStringLiteral("570310_010_01_01");

QImage symbol(int index)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv((index * 37) % 360, 90, 230));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(0, 0, 63, 31);
    return image;
}

struct Fixture
{
    QTemporaryDir dir;
    QString container;
    std::vector<std::unique_ptr<PsdLayerInfoQt>> owned;
    QList<PsdLayerInfoQt *> entries;

    Fixture()
    {
        LegendWriter writer(kCode);
        for (int i = 0; i < kEntries; ++i) {
            const int chapter = 20 + 10 * (i / 20);
            const QString name = QStringLiteral("%1_%2-%3-%4_L")
                                     .arg(kCode)
                                     .arg(chapter, 3, 10, QLatin1Char('0'))
                                     .arg(i % 20 == 0 ? 0 : 10, 3, 10, QLatin1Char('0'))
                                     .arg(i % 20, 3, 10, QLatin1Char('0'));
            const QString text = QStringLiteral("Eintrag %1").arg(i);
            writer.addLine(QStringLiteral("%1\tStaaten\t%2").arg(name, text));
            const QImage picture = symbol(i);
            writer.addPicture(name, picture);
            auto entry = std::make_unique<PsdLayerInfoQt>();
            entry->name = name;
            entry->text = text;
            entry->picture = QPixmap::fromImage(picture);
            entry->isEntry = i % 20 != 0;
            entry->isChapter = i % 20 == 0;
            entries.append(entry.get());
            owned.push_back(std::move(entry));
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

void BM_FirstFill(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        LegendePage page;
        page.setContent(&f.entries);
        benchmark::DoNotOptimize(page.rows().size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_Refill(benchmark::State &state)
{
    Fixture &f = fixture();
    LegendePage page;
    page.setContent(&f.entries);
    for (auto _ : state)
        page.setContent(&f.entries);
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_LegendImage(benchmark::State &state)
{
    Fixture &f = fixture();
    LegendeManager2 manager;
    manager.setLegendeFile(kCode, f.container, false);
    for (auto _ : state) {
        QImage image;
        manager.legendeSceneImage(&image);
        if (image.isNull()) {
            state.SkipWithError("no legend image");
            break;
        }
    }
}

void BM_PlainLabels(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QWidget column;
        auto *layout = new QVBoxLayout(&column);
        for (const PsdLayerInfoQt *entry : qAsConst(f.entries)) {
            auto *label = new QLabel(&column);
            label->setPixmap(entry->picture.scaled(10, 5, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            layout->addWidget(label);
        }
        benchmark::DoNotOptimize(layout->count());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_FirstFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegendImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
