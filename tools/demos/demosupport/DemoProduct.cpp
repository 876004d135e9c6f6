/*
 * Brings up a sample product from a data folder: file paths first, then colours, categories and
 * subject groups, and last the catalogue, which loads inside a local event loop. The object stands
 * as application services and map catalogue while it lives.
 */
#include "DemoProduct.h"

#include "PlattformFileStructure.h"
#include "SCol.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int kCategoryTable = 19;
constexpr int kColourTable = 25;
constexpr int kSubjectGroupTable = 21;

} // namespace

DemoProduct::DemoProduct()
    : StandInServices(1.0)
{
    // The StandInServices base has already installed the application services; the catalogue is
    // added here.
    MapCatalogue::install(this);
}

DemoProduct::~DemoProduct()
{
    // Withdrawn before the members go, so that nothing reaches a half-destroyed product.
    MapCatalogue::install(nullptr);
    // The base destructor does this again, but it runs after the members of this class are gone.
    ApplicationServices::install(nullptr);
}

bool DemoProduct::load(const QString &dataFolder)
{
    const SampleLayout layout(dataFolder);
    files.setAtlasId(SampleAtlas::atlasId());
    files.setMaterialPath(underData(dataFolder, ProduktFileStructure::defaultMaterialPath()));
    files.init();
    thumbnails = layout.thumbnailFolder();
    SCol::init(QDir(layout.platformThemeFolder()).filePath(QStringLiteral("colors.txt")), false);
    SCol::init(layout.productThemeFile(SampleAtlas::atlasId(), kColourTable), true);
    categories.initialize(layout.productThemeFile(SampleAtlas::atlasId(), kCategoryTable));
    maps.setProdukt(&files);
    groups.initialize(layout.productThemeFile(SampleAtlas::atlasId(), kSubjectGroupTable));
    // The tables travel with the catalogue to the parts the demo hands it to.
    maps.setCategoryTables(&categories, &groups);

    QEventLoop loop;
    // Connected before init() is started from the zero timer, so the finishing signal finds the
    // loop already running.
    QObject::connect(&maps, &VLMapManager::signalMapManagerFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &maps, &VLMapManager::init);
    // Gives up after 300000 ms, five minutes. Leaving with 1 tells this apart from quit(), which
    // makes exec() return 0.
    QTimer::singleShot(300000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

QString underData(const QString &dataFolder, const QString &publicPath)
{
    // Takes the path relative to the default public path and hangs it under the data folder: with
    // public path /p, /p/a/b becomes <dataFolder>/a/b.
    return QDir::cleanPath(QDir(dataFolder).filePath(
        QDir(PlattformFileStructure::defaultPublicPath()).relativeFilePath(publicPath)));
}
