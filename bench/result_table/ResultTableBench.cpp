// The search window's result table for the one-letter query "A" on the full sample register
// (about 100,000 hits, most of them in classes 1-3), each hit on a map that the catalogue knows
// and that is installed, as in the program: `showSearchResult` into a shown table, the
// row re-fit after a column resize on its own, and the floor: a plain QStandardItemModel
// filled with the same four texts per row behind a plain table. Each reports the process's
// peak resident memory; the targets are under 2 s and under 500 MB.
//
//   result_table_bench [--register=<vl1_570310.db>] [benchmark flags]
// Without --register it reads sample-data/Material/Ressourcen/vl1_570310.db, or writes the
// full register from the public geodata into a temporary folder first.
#include "DBSuche2.h"
#include "KartenParser.h"
#include "MultisortTableView.h"
#include "OffscreenBenchmarkMain.h"
#include "ProblemSkip.h"
#include "ProduktFileStructure.h"
#include "RegisterPlaceReader.h"
#include "ResultView2.h"
#include "SampleInputs.h"
#include "SampleRegister.h"
#include "StandInServices.h"
#include "TopoJsonReader.h"
#include "MapInfoExt.h"
#include "VLMapManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

QString g_register;

// The catalogue reader run on the bench's thread over entries written here.
class CatalogueEntries : public KartenParser
{
public:
    using KartenParser::KartenParser;

    void run(const QStringList &mapIds)
    {
        QString entries;
        for (const QString &id : mapIds)
            entries += QStringLiteral("<karte><V1DIGI_ID>%1</V1DIGI_ID></karte>").arg(id);
        QByteArray data = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>") + entries
                           + QStringLiteral("</hrz>"))
                              .toUtf8();
        QByteArray hash;
        setRunning(true);
        parse(&data, &hash, true, false);
    }
};

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The register searched once for "A"; its result map stays with the engine.
struct Hits
{
    Hits()
    {
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(dir.filePath(QStringLiteral("material")));
        files.init();
        const QString target = files.filePath(7);
        QDir().mkpath(QFileInfo(target).path());
        const QString source = g_register.isEmpty()
            ? QStringLiteral(VELMORA_SOURCE_DIR "/sample-data/Material/Ressourcen/vl1_570310.db")
            : g_register;
        if (QFile::exists(source)) {
            QFile::copy(source, target);
        } else {
            const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                                      QString());
            RegisterPlaceReader places;
            TopoJsonReader world;
            if (!places.read(inputs.registerPlaces()) || !world.read(inputs.countries50m())) {
                problem = QStringLiteral("no register and no geodata to write one: run scripts/bootstrap");
                return;
            }
            if (!SampleRegister(places.places(), world.topology(), false).write(target, &problem))
                return;
        }
        catalogue.setProdukt(&files);
        engine.setProduct(&files, &catalogue);
        engine.setupDatabase();
        result = engine.sucheNach(QStringLiteral("A"), {}, false);
        if (!result)
            problem = QStringLiteral("cannot open the register %1").arg(target);
        QStringList mapIds;
        for (const auto &list : result ? *result : DBSuche2::ResultTable()) {
            total += list.size();
            for (const auto &hit : list)
                if (!mapIds.contains(hit.first))
                    mapIds << hit.first;
        }
        // The hits' maps in the catalogue and installed: the table asks whether each is there.
        CatalogueEntries(&catalogue).run(mapIds);
        for (const QString &id : mapIds)
            QDir().mkpath(files.mapFilePath(id, MapFileStructure::MapFolder));
    }

    StandInServices services{1.0};
    QTemporaryDir dir;
    ProduktFileStructure files;
    VLMapManager catalogue;
    DBSuche2 engine;
    const DBSuche2::ResultTable *result = nullptr;
    int total = 0;
    QString problem;
};

Hits &hits()
{
    static Hits instance;
    return instance;
}

void report(benchmark::State &state)
{
    state.counters["hits"] = hits().total;
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_ShowSearchResult(benchmark::State &state)
{
    if (skippedFor(hits().problem, state))
        return;
    for (auto _ : state) {
        MultisortTableView table;
        table.resize(800, 500);
        table.show();
        ResultView2 view;
        view.initialize(&table);
        view.setCatalogue(&hits().catalogue);
        benchmark::DoNotOptimize(view.showSearchResult(QStringLiteral("A"), hits().result));
    }
    report(state);
}
BENCHMARK(BM_ShowSearchResult)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RowRefit(benchmark::State &state)
{
    if (skippedFor(hits().problem, state))
        return;
    MultisortTableView table;
    table.resize(800, 500);
    table.show();
    ResultView2 view;
    view.initialize(&table);
    view.setCatalogue(&hits().catalogue);
    view.showSearchResult(QStringLiteral("A"), hits().result);
    for (auto _ : state)
        view.resetColumn(true);
    report(state);
}
BENCHMARK(BM_RowRefit)->Iterations(3)->Unit(benchmark::kMillisecond);

// The floor: the same rows as plain texts in a plain model behind a plain table.
void BM_PlainModelFill(benchmark::State &state)
{
    if (skippedFor(hits().problem, state))
        return;
    for (auto _ : state) {
        QTableView table;
        table.resize(800, 500);
        table.show();
        auto model = std::make_unique<QStandardItemModel>(0, 4);
        table.setModel(model.get());
        QList<QList<QStandardItem *>> rows;
        for (const auto &list : *hits().result) {
            for (const auto &hit : list) {
                const MapInfoExt *map = hits().catalogue.mapInfoExt(hit.first);
                rows.append({new QStandardItem(QString::number(hit.second.signatureCode)),
                             new QStandardItem(hit.second.displayName), new QStandardItem,
                             new QStandardItem(map ? QString() : QStringLiteral("Keine Daten vorhanden"))});
            }
        }
        for (const auto &row : rows)
            model->appendRow(row);
        benchmark::DoNotOptimize(model->rowCount());
    }
    report(state);
}
BENCHMARK(BM_PlainModelFill)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--register=", 11) == 0) {
            g_register = QString::fromLocal8Bit(argv[i] + 11);
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            --i;
        }
    }
    return runOffscreenRatioBenchmarks<QApplication>(argc, argv, [](const RatioReporter &reporter) {
        reporter.printRatio("BM_ShowSearchResult/iterations:3", "BM_PlainModelFill/iterations:3");
    });
}
