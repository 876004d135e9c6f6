// The register search on the full sample register (about 180,000 rows, as the generator
// writes it: no index): 1,000 queries drawn with a fixed seed from the register's own names
// (exact, lower case, four-letter prefixes, one letter changed, umlauts spelled out), whole
// searches without and with a register-id filter, reported as queries per second and p99
// latency; the one-letter query "A"; the one-time preparation after opening. Floors: the
// bare LIKE scan of the same table, and the search computing metaphone() per row.
//
//   register_search_bench [--register=<vl1_570310.db>] [benchmark flags]
// Without --register it reads sample-data/Material/Ressourcen/vl1_570310.db, or writes
// the full register from the public geodata into a temporary folder first.
#include "DBSuche2.h"
#include "OffscreenBenchmarkMain.h"
#include "ProblemSkip.h"
#include "ProduktFileStructure.h"
#include "RegisterPlaceReader.h"
#include "SampleInputs.h"
#include "SampleRegister.h"
#include "StandInServices.h"
#include "TopoJsonReader.h"
#include "VLMapManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QString g_register;
const QString kGermany = QStringLiteral("570310_020_01_01");

struct Register
{
    Register()
    {
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(dir.filePath(QStringLiteral("material")));
        files.init();
        const QString target = files.filePath(7);
        QDir().mkpath(QFileInfo(target).path());
        QString source = g_register;
        if (source.isEmpty())
            source = QStringLiteral(VELMORA_SOURCE_DIR "/sample-data/Material/Ressourcen/vl1_570310.db");
        if (QFile::exists(source)) {
            QFile::copy(source, target);
        } else if (!writeFull(target)) {
            return;
        }
        manager.setProdukt(&files);
        engine.setProduct(&files, &manager);
        engine.setupDatabase();
        if (!engine.isOpen()) {
            problem = QStringLiteral("cannot open the register %1").arg(target);
            return;
        }
        drawQueries();
    }

    bool writeFull(const QString &target)
    {
        const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
        RegisterPlaceReader places;
        TopoJsonReader world;
        if (!places.read(inputs.registerPlaces()) || !world.read(inputs.countries50m())) {
            problem = QStringLiteral("no register and no geodata to write one: run scripts/bootstrap");
            return false;
        }
        return SampleRegister(places.places(), world.topology(), false).write(target, &problem);
    }

    void drawQueries()
    {
        QSqlQuery query;
        query.exec(QStringLiteral("SELECT anzeigename FROM VelmoraDigital1Register"));
        QStringList names;
        while (query.next())
            names << query.value(0).toString().section(QStringLiteral(" ("), 0, 0);
        rows = names.size();
        QRandomGenerator random(570310);
        for (int i = 0; i < 1000; ++i) {
            const QString name = names.at(int(random.bounded(quint32(names.size()))));
            switch (i % 5) {
            case 0:
                queries << name;
                break;
            case 1:
                queries << name.toLower();
                break;
            case 2:
                queries << name.left(4);
                break;
            case 3: {
                QString changed = name;
                changed[int(random.bounded(quint32(name.size())))] = QLatin1Char(char('a' + random.bounded(26)));
                queries << changed;
                break;
            }
            default:
                queries << SampleRegister::spelledOut(name);
                break;
            }
        }
    }

    QTemporaryDir dir;
    StandInServices services{1.0, dir.filePath(QStringLiteral("settings.conf"))};
    ProduktFileStructure files;
    VLMapManager manager;
    DBSuche2 engine;
    QString problem;
    QStringList queries;
    int rows = 0;
};

Register &reg()
{
    static Register r;
    return r;
}

// Whole searches, one query an iteration, with queries per second and the p99 latency.
void searchAll(benchmark::State &state, const QStringList &ids)
{
    Register &r = reg();
    if (skippedFor(r.problem, state))
        return;
    std::vector<double> latencies;
    int next = 0;
    qint64 hits = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const DBSuche2::ResultTable *result = r.engine.sucheNach(r.queries.at(next++ % r.queries.size()), ids, false);
        latencies.push_back(timer.nsecsElapsed() / 1e6);
        for (int hitClass = 0; hitClass < 4; ++hitClass)
            hits += result->value(hitClass).size();
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["p99_ms"] = latencies.empty() ? 0 : latencies[std::size_t(latencies.size() * 0.99)];
    state.counters["queries_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hits_per_query"] = state.iterations() ? double(hits) / double(state.iterations()) : 0;
    state.counters["rows"] = r.rows;
}

void BM_Search(benchmark::State &state)
{
    searchAll(state, {});
}
BENCHMARK(BM_Search)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_SearchInGermanyMap(benchmark::State &state)
{
    searchAll(state, {kGermany});
}
BENCHMARK(BM_SearchInGermanyMap)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_OneLetterA(benchmark::State &state)
{
    Register &r = reg();
    if (skippedFor(r.problem, state))
        return;
    int hits = 0;
    for (auto _ : state) {
        const DBSuche2::ResultTable *result = r.engine.sucheNach(QStringLiteral("A"), {}, false);
        hits = 0;
        for (int hitClass = 0; hitClass < 4; ++hitClass)
            hits += result->value(hitClass).size();
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_OneLetterA)->Unit(benchmark::kMillisecond);

// Opening the register again with its one-time preparation.
void BM_Preparation(benchmark::State &state)
{
    Register &r = reg();
    if (skippedFor(r.problem, state))
        return;
    for (auto _ : state)
        r.engine.setupDatabase();
}
BENCHMARK(BM_Preparation)->Unit(benchmark::kMillisecond);

// The floor: one bare scan of the register with the LIKE of a query.
void BM_BareLikeScan(benchmark::State &state)
{
    Register &r = reg();
    if (skippedFor(r.problem, state))
        return;
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT count(*) FROM VelmoraDigital1Register WHERE sucheingabe LIKE ?"));
    int next = 0;
    for (auto _ : state) {
        query.addBindValue(QStringLiteral("%") + r.queries.at(next++ % r.queries.size()).toUpper() + QStringLiteral("%"));
        query.exec();
        query.next();
        benchmark::DoNotOptimize(query.value(0).toInt());
    }
}
BENCHMARK(BM_BareLikeScan)->Iterations(200)->Unit(benchmark::kMillisecond);

// The statement as it stands, with metaphone() computed for every row of every search.
void BM_SearchKeyPerRow(benchmark::State &state)
{
    Register &r = reg();
    if (skippedFor(r.problem, state))
        return;
    PhonetReduxDB perRow;
    PhonetReduxDB::ResultTable result;
    perRow.setResult(&result);
    int next = 0;
    for (auto _ : state) {
        const QString &query = r.queries.at(next++ % r.queries.size());
        perRow.sucheMitBypass(DBSuche2::filterUtf8String(query, eFilterPre).toUpper(), query);
        benchmark::DoNotOptimize(result.size());
    }
}
BENCHMARK(BM_SearchKeyPerRow)->Iterations(20)->Unit(benchmark::kMillisecond);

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
    return runOffscreenBenchmarks<QCoreApplication>(argc, argv);
}
