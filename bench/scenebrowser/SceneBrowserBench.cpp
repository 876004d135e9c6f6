// The scenes page rebuilds its whole tree on every folder change, reload and deletion,
// reading each scene file's title and atlas on the way (the preview picture is decoded
// only for the scene the user picks). 200 files of about
// 200 KB, almost all of it the Base64 preview, are set against the DOM parse of the same
// files, which the rebuild cannot beat. The first target is a rebuild under one second.
#include "OffscreenBenchmarkMain.h"
#include "PageSzenen2.h"
#include "ProduktFileStructure.h"
#include "SceneFileWriter.h"
#include "StandInServices.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 200;

class BrowserBenchServices : public StandInServices
{
public:
    BrowserBenchServices() : StandInServices(1.0) {}
    ProduktFileStructure *productFiles() override { return &files; }
    ProduktFileStructure files;
};

// Noise compresses badly, so the PNG stays near the size of a real map preview.
QByteArray noisyPreview()
{
    QImage image(312, 312, QImage::Format_RGB32);
    QRandomGenerator random(570310);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, int(random.bounded(256))));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The supplied-scenes folder of a product in a temporary folder, with 200 scene files.
struct SceneFolder {
    QTemporaryDir temp;
    BrowserBenchServices services;
    QStringList paths;

    SceneFolder()
    {
        services.files.setAtlasId(QStringLiteral("570310"));
        services.files.setMaterialPath(temp.filePath(QStringLiteral("material")));
        services.files.init();
        const QString folder = services.files.path(QStringLiteral("ReduzurUvevev"));
        const QByteArray preview = noisyPreview();
        for (int i = 0; i < kFiles; ++i) {
            SceneFrame frame;
            frame.version = QStringLiteral("2.6.1.10047");
            frame.produkt = QStringLiteral("570310");
            frame.titel = QStringLiteral("Szene %1").arg(i, 3, 10, QLatin1Char('0'));
            frame.description = QStringLiteral("Eine Szene des Vergleichs");
            frame.withPreview = true;
            frame.previewPng = preview;
            QDomElement scene;
            QDomDocument document = SceneFileWriter::document(frame, &scene);
            SceneLayout layout;
            SceneViewState view;
            view.active = true;
            view.mapId = QStringLiteral("570310_001_01_01");
            view.zoom = 0.5;
            layout.views << view;
            SceneFileWriter::appendMapManager(scene, layout);
            SceneFileWriter::appendPaintManager(scene, { 0 });
            const QString path = QDir(folder).filePath(QStringLiteral("s%1.vl").arg(i, 3, 10, QLatin1Char('0')));
            SceneFileWriter::write(path, document);
            paths << path;
        }
    }
};

void BM_TreeOf200Scenes(benchmark::State &state)
{
    SceneFolder folder;
    PageSzenen2 page;
    for (auto _ : state) {
        page.setContent(PageSzenen2::SuppliedScenes);
        benchmark::DoNotOptimize(page.treeWidget()->topLevelItemCount());
    }
    if (page.treeWidget()->topLevelItemCount() != kFiles)
        state.SkipWithError("the tree does not list every scene");
    state.counters["bytes per file"] = double(QFileInfo(folder.paths.first()).size());
}
BENCHMARK(BM_TreeOf200Scenes)->Unit(benchmark::kMillisecond);

void BM_DomSetContentOf200Files(benchmark::State &state)
{
    SceneFolder folder;
    for (auto _ : state) {
        for (const QString &path : folder.paths) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            QDomDocument document;
            benchmark::DoNotOptimize(document.setContent(&file));
        }
    }
}
BENCHMARK(BM_DomSetContentOf200Files)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    initVelmoraResources();
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
