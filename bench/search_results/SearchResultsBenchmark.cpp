/*
 * Measures how long the search result dialog takes to show and sort 5000 towns, set against a bare
 * QTableWidget holding the same data. Towns() makes the list, which Window turns into one server
 * answer up front, so that building it is not timed. Each fill then sends that answer through the
 * dialog's slot, and the sort benchmark fills once before its loop.
 */
#include "CG3D_Engine.h"
#include "CQtSuchergebnisDialog.h"
#include "CServerMessages.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kTowns = 5000;

std::vector<SOrt> Towns()
{
    std::vector<SOrt> towns;
    const char *const countries[] = {"GM", "FR", "IT", "SZ", "SP", "PL"};
    for (int i = 0; i < kTowns; ++i) {
        SOrt town;
        // 7919 and 5000 share no factor, so each number from 0 to 4999 comes up once, in scattered
        // order: i = 1 gives "Ort 2919", i = 2 gives "Ort 838".
        town.mName = "Ort " + std::to_string((i * 7919) % kTowns);
        town.mPopulation = uint32_t(5000000 - i * 900);
        std::memcpy(town.mCountry, countries[i % 6], 2);
        towns.push_back(town);
    }
    return towns;
}

struct Window {
    CG3D_Engine engine;
    CQtSuchergebnisDialog dialog{nullptr};
    QByteArray answer = CServerMessages::TownMessage(13, Towns());
    Window() { dialog.Init(nullptr, &engine, nullptr); }
    void Fill()
    {
        QByteArray copy = answer;
        dialog.SlotTownSearchData(&copy);
    }
};

void BM_ResultFill(benchmark::State &state)
{
    Window w;
    for (auto _ : state)
        w.Fill();
}
BENCHMARK(BM_ResultFill)->Unit(benchmark::kMillisecond);

void BM_ResultSorts(benchmark::State &state)
{
    Window w;
    w.Fill();
    for (auto _ : state) {
        w.dialog.SlotSortName(true);
        w.dialog.SlotSortCountry(true);
        w.dialog.SlotSortSize(true);
    }
}
BENCHMARK(BM_ResultSorts)->Unit(benchmark::kMillisecond);

// The floor: the same texts in a bare table, filled and sorted three times.
void BM_BareTable(benchmark::State &state)
{
    const std::vector<SOrt> towns = Towns();
    for (auto _ : state) {
        QTableWidget table(0, 4);
        table.setRowCount(kTowns);
        for (int row = 0; row < kTowns; ++row) {
            const SOrt &t = towns[size_t(row)];
            table.setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(t.mName.c_str())));
            table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("Klasse")));
            // The country is copied as two bytes without a terminator, so the length must be
            // passed.
            table.setItem(row, 2, new QTableWidgetItem(QString::fromLatin1(t.mCountry, 2)));
            // Items sort as text; padding to ten digits makes that match numeric order, as 500900
            // becomes "0000500900" and sorts below "0005000000".
            table.setItem(row, 3, new QTableWidgetItem(QStringLiteral("%1").arg(t.mPopulation, 10, 10, QLatin1Char('0'))));
        }
        table.sortItems(0);
        table.sortItems(2);
        table.sortItems(3, Qt::DescendingOrder);
    }
}
BENCHMARK(BM_BareTable)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_ResultFill", "BM_BareTable");
    reporter.printRatio("BM_ResultSorts", "BM_BareTable");
    benchmark::Shutdown();
    return 0;
}
