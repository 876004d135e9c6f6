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

} // namespace

DemoProduct::DemoProduct()
{
    ApplicationServices::install(this);
    MapCatalogue::install(this);
}

DemoProduct::~DemoProduct()
{
    MapCatalogue::install(nullptr);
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
    maps.setVzKeyFrom([this](const QString &name) { return categories.keyFrom(name); });

    QEventLoop loop;
    QObject::connect(&maps, &VLMapManager::signalMapManagerFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &maps, &VLMapManager::init);
    QTimer::singleShot(300000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

QString underData(const QString &dataFolder, const QString &publicPath)
{
    return QDir::cleanPath(QDir(dataFolder).filePath(
        QDir(PlattformFileStructure::defaultPublicPath()).relativeFilePath(publicPath)));
}
