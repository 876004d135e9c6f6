// 300 legend entries with 64 × 32 pictures: LegendePage::setContent filling a new page and
// refilling one that already has its 300 rows, LegendeManager2::legendeSceneImage of that
// legend, against building 300 plain QLabels with the same pictures in a QVBoxLayout.
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "OffscreenBenchmarkMain.h"
#include "PsdLayerInfoQt.h"
#include "SyntheticLegend.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

constexpr int kEntries = 300;
const QString kCode = QStringLiteral("570310_010_01_01");

// Both forms of one legend, built in a single loop so that they hold the same names, texts and
// pictures: the written container is read through LegendeManager2, and the entry list goes
// straight to LegendePage and the plain labels.
struct Fixture
{
    SyntheticLegend legend{kCode};
    QString container;
    // Owns the entries; the list below only borrows their addresses, which stay valid when this
    // vector grows because only the unique_ptrs move.
    std::vector<std::unique_ptr<PsdLayerInfoQt>> owned;
    QList<PsdLayerInfoQt *> entries;

    Fixture()
    {
        for (int i = 0; i < kEntries; ++i) {
            const QString name = legend.entryName(i);
            const QString text = QStringLiteral("Eintrag %1").arg(i);
            const QImage picture = SyntheticLegend::symbol(i, false);
            legend.add(name, QStringLiteral("Staaten"), text, picture);
            auto entry = std::make_unique<PsdLayerInfoQt>();
            entry->name = name;
            entry->text = text;
            entry->picture = QPixmap::fromImage(picture);
            // Every index becomes either a heading or an entry, never both; headings count towards
            // kEntries too.
            entry->isEntry = !SyntheticLegend::isHeading(i);
            entry->isChapter = SyntheticLegend::isHeading(i);
            // The address has to be taken before the move on the next line leaves the pointer
            // null.
            entries.append(entry.get());
            owned.push_back(std::move(entry));
        }
        container = legend.write();
    }
};

Fixture &fixture()
{
    // Built on the first call from a benchmark, not at program start, because QPixmap::fromImage
    // needs a running application object.
    static Fixture instance;
    return instance;
}

void BM_FirstFill(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Constructing and destroying the page fall inside the measured time.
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
    // This first fill stays outside the loop, so each timed call meets a page that already has its
    // rows.
    page.setContent(&f.entries);
    for (auto _ : state)
        page.setContent(&f.entries);
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_LegendImage(benchmark::State &state)
{
    Fixture &f = fixture();
    LegendeManager2 manager;
    // Set once before the loop, so this call itself is not timed.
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
            // A 64 × 32 picture has the same 2:1 shape as the 10 × 5 box, so it becomes exactly 10
            // × 5 despite the expanding mode.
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
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
