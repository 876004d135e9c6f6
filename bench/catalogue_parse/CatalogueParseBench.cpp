// The catalogue reader over the synthetic catalogue of samplegen (2,000 "bild" entries
// from GeoNames places by default, ten a double page, with the page thumbnails the reader
// finds the double pages by): the whole load through the catalogue manager, from `init` to
// `signalMapManagerFinished`, next to a bare QDomDocument::setContent of the same bytes, at
// half, once and twice the number of entries. It prints the load's ratio to the bare parse
// at each size and how the time per entry grows from the smallest to the largest (1.00:
// linear), then the share of the plain-text reduction in one load and the heap the loaded
// catalogue holds.
//
//   catalogue_parse_bench [--entries=N] [benchmark flags]
#include "BenchProduct.h"
#include "CatalogueLoad.h"
#include "ProblemSkip.h"
#include "RatioReporter.h"
#include "SampleAtlas.h"
#include "SamplePlaces.h"
#include "SyntheticCatalogue.h"
#include "VLMapManager.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QXmlStreamReader>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int g_entries = 2000;

// The texts the reader passes through the plain-text reduction.
QStringList reducedTexts(const QByteArray &bytes)
{
    static const QStringList reduced{QStringLiteral("titel"), QStringLiteral("untertitel"),
                                     QStringLiteral("untertitel_variante"), QStringLiteral("hauptthema"),
                                     QStringLiteral("unterthema"), QStringLiteral("stichwort"),
                                     QStringLiteral("projektion"), QStringLiteral("basiskarte"),
                                     QStringLiteral("ThemaTKS"), QStringLiteral("UnterthemaTKS"),
                                     QStringLiteral("V1DIGI_Kartentyp")};
    QStringList texts;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && reduced.contains(xml.name().toString()))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return texts;
}

struct Catalogue
{
    Catalogue()
    {
        places = readSamplePlaces(&problem);
        manager.setProdukt(&files);
        manager.setVzKeyFrom([this](const QString &name) {
            if (!categories.contains(name))
                categories << name;
            return int(categories.indexOf(name));
        });
    }

    // Writes the catalogue of `count` entries and its page thumbnails, unless it is there.
    void prepare(int count)
    {
        if (!problem.isEmpty() || count == entries)
            return;
        entries = count;
        bytes = SyntheticCatalogue::bytes(places, count);
        texts = reducedTexts(bytes);
        const QString path = files.filePath(8);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            problem = QStringLiteral("cannot write %1").arg(path);
            return;
        }
        // Ten entries a double page, the first on pages 2 and 3.
        QDir thumbnails(files.path(QStringLiteral("ThumbnailsSeiten")));
        thumbnails.removeRecursively();
        QDir().mkpath(thumbnails.path());
        const auto page = [](int p) { return QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0')); };
        for (int left = 2; left < 2 + 2 * ((count + 9) / 10); left += 2) {
            QFile thumbnail(thumbnails.filePath(QStringLiteral("T_%1_%2_%3.ialpha")
                                                    .arg(SampleAtlas::atlasId(), page(left), page(left + 1))));
            if (!thumbnail.open(QIODevice::WriteOnly))
                problem = QStringLiteral("cannot write %1").arg(thumbnail.fileName());
        }
    }

    // One load, as the running product starts it.
    void load() { loadCatalogue(manager); }

    BenchProduct product;
    QString problem;
    QVector<GeoPlace> places;
    int entries = 0;
    QByteArray bytes;
    QStringList texts;
    ProduktFileStructure &files = product.files;
    QStringList categories;
    VLMapManager manager;
};

Catalogue &catalogue(int entries)
{
    static Catalogue c;
    c.prepare(entries);
    return c;
}

// Half, once and twice the number of entries asked for.
void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(std::max(1, g_entries / 2))->Arg(g_entries)->Arg(2 * g_entries);
}

void BM_LoadThroughManager(benchmark::State &state)
{
    Catalogue &c = catalogue(int(state.range(0)));
    if (skippedFor(c.problem, state))
        return;
    for (auto _ : state) {
        c.load();
        benchmark::DoNotOptimize(c.manager.tables().mapInfos.size());
    }
    state.counters["entries"] = double(c.manager.allMapId().size());
}

void BM_BareDomSetContent(benchmark::State &state)
{
    Catalogue &c = catalogue(int(state.range(0)));
    if (skippedFor(c.problem, state))
        return;
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(c.bytes, true));
    }
    state.SetBytesProcessed(state.iterations() * c.bytes.size());
}

void BM_PlainTextOfEveryText(benchmark::State &state)
{
    Catalogue &c = catalogue(int(state.range(0)));
    if (skippedFor(c.problem, state))
        return;
    for (auto _ : state) {
        for (const QString &text : qAsConst(c.texts))
            benchmark::DoNotOptimize(VLMapManager::getPlainText(text));
    }
    state.counters["texts"] = double(c.texts.size());
}

// The share of the plain-text reduction in one load, and the heap the loaded catalogue
// holds (the heap in use after a load less that after a load without catalogue file).
void printShareAndMemory()
{
    Catalogue &c = catalogue(g_entries);
    if (!c.problem.isEmpty())
        return;
    c.load();
    QElapsedTimer timer;
    timer.start();
    c.load();
    const qint64 loadNs = timer.nsecsElapsed();
    timer.restart();
    for (const QString &text : qAsConst(c.texts))
        benchmark::DoNotOptimize(VLMapManager::getPlainText(text));
    const qint64 plainNs = timer.nsecsElapsed();
    const size_t loaded = mallinfo2().uordblks;
    // A load without catalogue file leaves the tables empty.
    const QString path = c.files.filePath(8);
    QFile::rename(path, path + QStringLiteral(".aside"));
    c.load();
    QFile::rename(path + QStringLiteral(".aside"), path);
    const size_t empty = mallinfo2().uordblks;
    std::printf("plain-text reduction: %.1f %% of one load (%lld texts)\n", 100.0 * double(plainNs) / double(loadNs),
                static_cast<long long>(c.texts.size()));
    std::printf("loaded catalogue of %lld entries holds %.2f MiB of heap\n",
                static_cast<long long>(g_entries), double(loaded - empty) / (1024.0 * 1024.0));
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--entries=", 10) == 0)
            g_entries = std::max(1, std::atoi(argv[i] + 10));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Registered here, as the sizes follow --entries.
    benchmark::RegisterBenchmark("BM_LoadThroughManager", BM_LoadThroughManager)
        ->Apply(sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareDomSetContent", BM_BareDomSetContent)
        ->Apply(sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainTextOfEveryText", BM_PlainTextOfEveryText)
        ->Arg(g_entries)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto name = [](const char *benchmark, int entries) {
        return std::string(benchmark) + "/" + std::to_string(entries) + "/real_time";
    };
    const int smallest = std::max(1, g_entries / 2);
    for (int entries : {smallest, g_entries, 2 * g_entries})
        reporter.printRatio(name("BM_LoadThroughManager", entries), name("BM_BareDomSetContent", entries));
    const auto &times = reporter.times();
    const auto small = times.find(name("BM_LoadThroughManager", smallest));
    const auto large = times.find(name("BM_LoadThroughManager", 2 * g_entries));
    if (small != times.end() && large != times.end() && small->second > 0)
        std::printf("time per entry at %d / at %d entries: %.2f\n", 2 * g_entries, smallest,
                    (large->second / (2.0 * g_entries)) / (small->second / smallest));
    printShareAndMemory();
    benchmark::Shutdown();
    return 0;
}
