// The catalogue reader over the synthetic catalogue of samplegen (2,000 "bild" entries
// from GeoNames places by default): the whole load through the catalogue manager, from
// `init` to `signalMapManagerFinished`, next to a bare QDomDocument::setContent of the same
// bytes and the plain-text reduction of every text the reader reduces. After the runs it
// prints the share of the plain-text reduction in one load and the heap the loaded
// catalogue holds.
//
//   catalogue_parse_bench [--entries=N] [benchmark flags]
#include "BenchProduct.h"
#include "ProblemSkip.h"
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
        const QVector<GeoPlace> places = readSamplePlaces(&problem);
        if (!problem.isEmpty())
            return;
        bytes = SyntheticCatalogue::bytes(places, g_entries);
        texts = reducedTexts(bytes);
        const QString path = files.filePath(8);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            problem = QStringLiteral("cannot write %1").arg(path);
        manager.setProdukt(&files);
        manager.setVzKeyFrom([this](const QString &name) {
            if (!categories.contains(name))
                categories << name;
            return int(categories.indexOf(name));
        });
    }

    // One load, as the running product starts it.
    void load()
    {
        QEventLoop loop;
        const auto connection =
            QObject::connect(&manager, &VLMapManager::signalMapManagerFinished, &loop, &QEventLoop::quit);
        manager.init();
        if (manager.isLoading())
            loop.exec();
        QObject::disconnect(connection);
    }

    BenchProduct product;
    QString problem;
    QByteArray bytes;
    QStringList texts;
    ProduktFileStructure &files = product.files;
    QStringList categories;
    VLMapManager manager;
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

void BM_LoadThroughManager(benchmark::State &state)
{
    Catalogue &c = catalogue();
    if (skippedFor(c.problem, state))
        return;
    for (auto _ : state) {
        c.load();
        benchmark::DoNotOptimize(c.manager.tables().mapInfos.size());
    }
    state.counters["entries"] = double(c.manager.allMapId().size());
}
BENCHMARK(BM_LoadThroughManager)->Unit(benchmark::kMillisecond);

void BM_BareDomSetContent(benchmark::State &state)
{
    Catalogue &c = catalogue();
    if (skippedFor(c.problem, state))
        return;
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(c.bytes, true));
    }
    state.SetBytesProcessed(state.iterations() * c.bytes.size());
}
BENCHMARK(BM_BareDomSetContent)->Unit(benchmark::kMillisecond);

void BM_PlainTextOfEveryText(benchmark::State &state)
{
    Catalogue &c = catalogue();
    if (skippedFor(c.problem, state))
        return;
    for (auto _ : state) {
        for (const QString &text : qAsConst(c.texts))
            benchmark::DoNotOptimize(VLMapManager::getPlainText(text));
    }
    state.counters["texts"] = double(c.texts.size());
}
BENCHMARK(BM_PlainTextOfEveryText)->Unit(benchmark::kMillisecond);

// The share of the plain-text reduction in one load, and the heap the loaded catalogue
// holds (the heap in use after a load less that after a load without catalogue file).
void printShareAndMemory()
{
    Catalogue &c = catalogue();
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printShareAndMemory();
    benchmark::Shutdown();
    return 0;
}
