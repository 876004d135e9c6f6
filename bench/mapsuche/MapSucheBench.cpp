// The catalogue search over the synthetic catalogue of samplegen (2,000 "bild" entries
// from GeoNames places, about 6,000 keywords): each hit class for a short and a long
// query, next to a plain loop of QString::contains over the same texts.
//
//   mapsuche_bench [benchmark flags]
#include "BenchProduct.h"
#include "MapInfoExt.h"
#include "OffscreenBenchmarkMain.h"
#include "ProblemSkip.h"
#include "SamplePlaces.h"
#include "SyntheticCatalogue.h"
#include "VLMapManager.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>

namespace {

// The synthetic catalogue, loaded once through the manager.
struct Catalogue
{
    // Runs once, outside the timed loops. If the places can't be read or the catalogue can't be
    // written, it stops early with the reason in problem, and both benchmarks check that before
    // they touch the manager.
    Catalogue()
    {
        const QVector<GeoPlace> places = readSamplePlaces(&problem);
        if (!problem.isEmpty())
            return;
        QString error;
        if (!SyntheticCatalogue::write(places, 2000, files.filePath(8), &error)) {
            problem = error;
            return;
        }
        manager.setProdukt(&files);
        manager.setVzKeyFrom([](const QString &) { return 0; });
        QEventLoop loop;
        // The connection has to exist before init starts the loading, or an early finish signal
        // would go unheard.
        QObject::connect(&manager, &VLMapManager::signalMapManagerFinished, &loop, &QEventLoop::quit);
        manager.init();
        // If loading is already over when init returns, quit has come before exec and has no
        // effect on it, so entering the loop then would wait for a signal that doesn't come again.
        if (manager.isLoading())
            loop.exec();
        manager.setResult(&result);
        // Every text the four classes look at, for the plain loop.
        for (const MapInfoExt *entry : manager.tables().mapInfos)
            texts << entry->titel << entry->unterThema;
        for (const QString &theme : manager.tables().tksThemen)
            texts << theme;
        for (const QStringList &subThemes : manager.tables().tksUnterthemen)
            texts << subThemes;
        for (const QStringList &keywords : manager.tables().stichworte)
            texts << keywords;
    }

    BenchProduct product;
    QString problem;
    // A reference into product, so product must stay declared before it: members are initialised
    // in the order of their declaration.
    ProduktFileStructure &files = product.files;
    VLMapManager manager;
    VLMapSuche::ResultTable result;
    QStringList texts;
};

// Built on first use rather than at program start, because the event loop in the constructor needs
// the application object.
Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

// The benchmark argument "long" is the index into this array: 0 takes the short query, 1 the long
// one.
const QString kQueries[] = {QStringLiteral("BER"), QStringLiteral("UNTERTHEMA 3.2")};

void BM_Suche(benchmark::State &state)
{
    Catalogue &c = catalogue();
    if (skippedFor(c.problem, state))
        return;
    const int kind = int(state.range(0));
    const QString &query = kQueries[state.range(1)];
    for (auto _ : state) {
        c.manager.suche(kind, query, {});
        // The hits arrive in the table passed to setResult, under the kind searched for, and are
        // read as soon as suche returns.
        benchmark::DoNotOptimize(c.result.value(kind).size());
    }
    state.counters["hits"] = double(c.result.value(kind).size());
}
// The product of four kinds and two queries gives eight runs. The order of the lists matters:
// range(0) is the kind and range(1) the query.
BENCHMARK(BM_Suche)
    ->ArgNames({"kind", "long"})
    ->ArgsProduct({{4, 5, 6, 7}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_PlainContainsLoop(benchmark::State &state)
{
    Catalogue &c = catalogue();
    if (skippedFor(c.problem, state))
        return;
    const QString &query = kQueries[state.range(0)];
    for (auto _ : state) {
        int hits = 0;
        // This walks the texts of all four hit classes in one go, while a single BM_Suche run asks
        // for one kind only. Keep that in mind when comparing the times.
        for (const QString &text : qAsConst(c.texts))
            hits += text.contains(query, Qt::CaseInsensitive) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["texts"] = double(c.texts.size());
}
BENCHMARK(BM_PlainContainsLoop)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
