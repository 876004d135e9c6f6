// The map browser opening on the map index after a catalogue load: `initialize(1)` of the
// browser window over a generated catalogue of 1,000 maps in 20 index categories with 5
// subtopics each (target: under 500 ms), next to the catalogue reader's load of the same
// catalogue, from `init` to its finished report. No thumbnail exists, so every frame of the
// cover flow takes the placeholder path, and the wheel is never painted, so no picture is
// decoded.
//
//   bench_browser_initialize [benchmark flags]
#include "ApplicationServices.h"
#include "CatalogueLoad.h"
#include "Log.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "OffscreenBenchmarkMain.h"
#include "PageVerzeichnis2.h"
#include "ProblemSkip.h"
#include "ProduktFileStructure.h"
#include "VLMapManager.h"
#include "VLSgInfo.h"
#include "VLUbersichtenWidget2.h"
#include "VLVzInfo.h"
#include "VelmoraResources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <memory>

namespace {

constexpr int kMaps = 1000;
constexpr int kCategories = 20;
constexpr int kSubtopics = 5;

// An atlas page number as map and page ids write it: three digits at least.
QString pagePart(int page)
{
    return QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0'));
}

// The catalogue file: 50 maps per category, 10 per subtopic, one map on each page of a
// double page, in index order (the reader files subtopics by the double pages of a category).
QByteArray catalogueBytes()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("hrz"));
    for (int i = 0; i < kMaps; ++i) {
        const int perCategory = kMaps / kCategories;
        const int category = i / perCategory;
        const int subtopic = (i % perCategory) / (perCategory / kSubtopics);
        xml.writeStartElement(QStringLiteral("karte"));
        xml.writeTextElement(QStringLiteral("V1DIGI_ID"), QStringLiteral("570310_%1_01_01").arg(pagePart(10 + i)));
        xml.writeTextElement(QStringLiteral("titel"), QStringLiteral("Karte %1").arg(i));
        xml.writeTextElement(QStringLiteral("untertitel"), QStringLiteral("Untertitel %1").arg(i));
        xml.writeTextElement(QStringLiteral("hauptthema"), QStringLiteral("Kategorie %1").arg(category));
        xml.writeTextElement(QStringLiteral("unterthema"), QStringLiteral("Unterthema %1.%2").arg(category).arg(subtopic));
        xml.writeTextElement(QStringLiteral("seite"), QString::number(10 + i));
        xml.writeTextElement(QStringLiteral("abbildung"), QStringLiteral("01"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The running product the browser asks for: its files, catalogue and category tables.
class BenchProduct : public ApplicationServices, public MapCatalogue
{
public:
    BenchProduct()
    {
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(dir.filePath(QStringLiteral("material")));
        files.init();
        const QString path = files.filePath(8);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        const QByteArray bytes = catalogueBytes();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            problem = QStringLiteral("cannot write %1").arg(path);
        file.close();
        // The reader knows a double page by its thumbnail; empty files are enough.
        const QDir pages(files.path(QStringLiteral("ThumbnailsSeiten")));
        QDir().mkpath(pages.path());
        for (int page = 10; page < 10 + kMaps; page += 2)
            QFile(pages.filePath(QStringLiteral("T_570310_%1_%2.ialpha").arg(pagePart(page), pagePart(page + 1))))
                .open(QIODevice::WriteOnly);
        ApplicationServices::install(this);
        MapCatalogue::install(this);
        maps.setProdukt(&files);
        maps.setCategoryTables(&categories, &groups);
    }
    ~BenchProduct() override
    {
        MapCatalogue::install(nullptr);
        ApplicationServices::install(nullptr);
    }

    double scale() const override { return 1; }
    double halfScale() const override { return 0.5; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return dir.filePath(QStringLiteral("settings.conf")); }
    ProduktFileStructure *productFiles() override { return &files; }
    MapInfoExt *mapInfoExt(const QString &id) override { return maps.mapInfoExt(id); }
    QString thumbnailFolder() const override { return dir.filePath(QStringLiteral("Thumbnails")); }

    // One catalogue load, as the running product starts it.
    void load()
    {
        categories.initialize(QString());
        loadCatalogue(maps);
    }

    QTemporaryDir dir;
    QString problem;
    ProduktFileStructure files;
    VLVzInfo categories;
    VLSgInfo groups;
    VLMapManager maps;

private:
    Log m_log;
};

BenchProduct &product()
{
    static BenchProduct p;
    return p;
}

void BM_CatalogueLoad(benchmark::State &state)
{
    BenchProduct &p = product();
    if (skippedFor(p.problem, state))
        return;
    for (auto _ : state)
        p.load();
    state.counters["maps"] = double(p.maps.tables().mapInfos.size());
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

void BM_BrowserInitialize(benchmark::State &state)
{
    BenchProduct &p = product();
    if (skippedFor(p.problem, state))
        return;
    p.load();
    VLUbersichtenWidget2 browser;
    browser.setMapManager(&p.maps);
    for (auto _ : state)
        browser.initialize(1);
    state.counters["frames"] = double(browser.pageVerzeichnis()->coverFlowIds().size());
    state.counters["categories"] = double(p.maps.vzThemaMap().size());
    state.counters["subtopics"] = double(p.maps.tables().vzUnterthemen.size());
    state.counters["strip"] = double(p.categories.vzOrderMap()->size());
    state.counters["pages"] = double(p.maps.tables().seitenInfos.size());
}
BENCHMARK(BM_BrowserInitialize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    initVelmoraResources();
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
