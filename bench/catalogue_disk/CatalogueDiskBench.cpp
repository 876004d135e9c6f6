// The catalogue's disk questions over a generated material folder: the versions of every
// map's description file and the list of missing maps, next to a bare loop of
// QFileInfo::exists and one-line reads over the same paths (warm cache).
//
//   catalogue_disk_bench [--maps=N] [benchmark flags]
//
// The default folder has 2,000 maps; every tenth is missing, every twentieth packed only.
#include "BenchProduct.h"
#include "MapInfoExt.h"
#include "VLMapManager.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// Read while material() builds the folder on its first call, so it has to be final before the
// benchmarks run.
int g_mapCount = 2000;

struct Material
{
    Material()
    {
        manager.setProdukt(&files);
        manager.init();
        for (int i = 0; i < g_mapCount; ++i) {
            // Map 1234 becomes 570310_112_34_01: 100 + 12, then 34 padded to two digits.
            const QString id = QStringLiteral("570310_%1_%2_01").arg(100 + i / 100).arg(i % 100, 2, 10, QLatin1Char('0'));
            auto *entry = new MapInfoExt;
            entry->digiId = id;
            manager.tables().mapInfos.insert(id, entry);
            ids << id;
            // The entry is already in the table and in ids, so a skipped map is one the catalogue
            // knows but the disk lacks. Of 2,000 maps 200 end here (0, 10, 20 ...), 100 get only
            // the packed file (5, 25, 45 ...) and 1,700 get a folder and a description file.
            if (i % 10 == 0)
                continue;
            if (i % 20 == 5) {
                QFile zip(files.mapFilePath(id, 21));
                zip.open(QIODevice::WriteOnly);
                continue;
            }
            QDir().mkpath(files.mapFilePath(id, 18));
            QFile ini(files.mapFilePath(id, 25));
            ini.open(QIODevice::WriteOnly);
            ini.write("SVG\t512\t256\nSCALE\t1000000\t120.5\nVERSION\t1.0\n");
        }
        manager.setMapInfoFromPelto(&manager.tables().mapInfos);
    }

    BenchProduct product;
    // Refers into product, and manager keeps its address, so product has to stay declared before
    // both.
    ProduktFileStructure &files = product.files;
    VLMapManager manager;
    QStringList ids;
};

Material &material()
{
    // Built once and shared by both benchmarks; each asks for it before its timed loop, so writing
    // the files is not measured.
    static Material instance;
    return instance;
}

void BM_VersionsAndMissingMaps(benchmark::State &state)
{
    Material &m = material();
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.manager.mapVersions(true));
        benchmark::DoNotOptimize(m.manager.missingMaps());
    }
    state.SetItemsProcessed(state.iterations() * m.ids.size());
}
BENCHMARK(BM_VersionsAndMissingMaps)->Unit(benchmark::kMillisecond);

void BM_BareExistsAndFirstLine(benchmark::State &state)
{
    Material &m = material();
    for (auto _ : state) {
        int found = 0;
        for (const QString &id : qAsConst(m.ids)) {
            QFile ini(m.files.mapFilePath(id, 25));
            // An unpacked map adds 12 for its first line, "SVG\t512\t256\n", and 1 for being
            // found; a packed one adds 1, a missing one 0.
            if (ini.open(QIODevice::ReadOnly))
                found += ini.readLine().size();
            // A packed file settles the question with one lookup; the other maps cost two.
            found += QFileInfo::exists(m.files.mapFilePath(id, 21)) || QFileInfo::exists(m.files.mapFilePath(id, 18));
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * m.ids.size());
}
BENCHMARK(BM_BareExistsAndFirstLine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        // Taken before the first call of material(). Text that is not a number gives 0, an empty
        // catalogue.
        if (std::strncmp(argv[i], "--maps=", 7) == 0)
            g_mapCount = std::atoi(argv[i] + 7);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
