// The search window's tables: 5,000 hits in the order the search found them, each with a
// name and a sort key whose rank comes from a position map of 5,000 entries.
// BM_KeyThenTextClick times the click that adds the name as second key to a table sorted by
// key: the proxy sorts twice, by name and then by key. BM_TextClick times the click that
// sorts the same table by name alone. Each click starts from the order of the hits. The
// key sort takes each rank from a table made when the map is set, so the two sorts should
// stay within about twice the one by name.
#include "AlphanumSortProxyModel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QStandardItemModel>

#include <algorithm>
#include <memory>
#include <random>

namespace {

constexpr int kRows = 5000;
constexpr int kSortKeyRole = Qt::UserRole + 100;

struct Fixture
{
    QStandardItemModel model{0, 2};
    QMap<int, int> positions;

    Fixture()
    {
        std::mt19937 random(20261214);
        QVector<int> values(kRows);
        for (int i = 0; i < kRows; ++i)
            values[i] = 100000 + 13 * i;
        std::shuffle(values.begin(), values.end(), random);
        for (int position = 0; position < kRows; ++position)
            positions.insert(position, values[position]);

        std::uniform_int_distribution<int> letter(0, 25);
        std::uniform_int_distribution<int> pick(0, kRows - 1);
        for (int row = 0; row < kRows; ++row) {
            QString name;
            for (int i = 0; i < 8; ++i)
                name += QChar('a' + letter(random));
            name[0] = name[0].toUpper();
            auto *keyed = new QStandardItem(QStringLiteral("Klasse"));
            // Every value appears about once, with ties, as hit classes do.
            keyed->setData(values[pick(random)], kSortKeyRole);
            model.appendRow({new QStandardItem(name), keyed});
        }
    }
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

// A fresh proxy over the hits in their own order, its position map set.
std::unique_ptr<AlphanumSortProxyModel> proxyOverHits()
{
    Fixture &f = fixture();
    auto proxy = std::make_unique<AlphanumSortProxyModel>();
    proxy->setSourceModel(&f.model);
    proxy->setFilter(f.positions);
    return proxy;
}

void BM_KeyThenTextClick(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto proxy = proxyOverHits();
        proxy->setSortingEnabled(false);
        proxy->sortColumn(1, false);
        proxy->setSortingEnabled(true);
        state.ResumeTiming();
        proxy->sortColumn(0, true);
        state.PauseTiming();
        proxy.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_KeyThenTextClick)->Unit(benchmark::kMillisecond);

void BM_TextClick(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto proxy = proxyOverHits();
        state.ResumeTiming();
        proxy->sortColumn(0, false);
        state.PauseTiming();
        proxy.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TextClick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
