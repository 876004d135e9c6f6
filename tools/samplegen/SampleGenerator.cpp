/*
 * Builds the whole sample data folder in one pass through run(). Inputs are checked, fonts and
 * geodata loaded and the theme files written; then a thread pool renders the maps, and the steps
 * after it run one by one on the calling thread. Those later steps take the pictures the collector
 * kept and the layer chapters the map tasks gathered, so they have to follow the wait for the
 * pool. Output goes to a staging path that is committed last. A step reports failure by returning
 * false or a null picture, and run() then logs the shared error text and returns without
 * committing.
 */
#include "SampleGenerator.h"

#include "HelpPdf.h"

#include "PlaceholderThumbnail.h"
#include "SampleFileKinds.h"
#include "StarterScene.h"

#include "CartoFonts.h"
#include "CoverFlowTableau.h"
#include "FontTableau.h"
#include "GeoData.h"
#include "LayerDescription.h"
#include "MapDescriptionFile.h"
#include "MapProjection.h"
#include "MapProduction.h"
#include "SampleDrawing.h"
#include "SampleScenes.h"
#include "WorldPoliticalMap.h"
#include "GlobeDrapes.h"
#include "GlobeServerMapData.h"
#include "GlobeServerImagery.h"
#include "GlobeServerMapList.h"
#include "GlobeScenes.h"
#include "GlobeMaterialFiles.h"
#include "GlobeServerPlaces.h"
#include "ReliefShading.h"
#include "OutputFolder.h"
#include "PagePictureCollector.h"
#include "PictureContainerWriter.h"
#include "PlatformTheme.h"
#include "SceneIcon.h"
#include "SampleProductFiles.h"
#include "SampleDownloads.h"
#include "SampleServer.h"
#include "SampleStarterPackages.h"
#include "SampleCover.h"
#include "SampleModel.h"
#include "SampleReliefs.h"
#include "ProductTheme.h"
#include "SampleAtlas.h"
#include "SampleCategoryTables.h"
#include "SampleLayout.h"
#include "SampleLegend.h"
#include "SampleLessons.h"
#include "SamplePages.h"
#include "SampleRegister.h"
#include "SampleSignatures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// The colour table's number in the product's file table.
constexpr int kProductSkin = 23;
constexpr int kProductColourTable = 25;
constexpr int kProductBarLogo = 33;
constexpr int kPlaceholderThumbnail = 27;

} // namespace

// Lines from several threads, one at a time.
class SampleGenerator::Progress
{
public:
    // Keeps a reference only, so the stream has to outlive this object.
    explicit Progress(QTextStream &stream) : mStream(stream) {}

    // The lock covers the whole line, prefix and line end included, so lines of parallel map tasks
    // can't mix. Qt::endl also flushes, which shows progress at once.
    void line(const QString &text)
    {
        QMutexLocker lock(&mMutex);
        mStream << "samplegen: " << text << Qt::endl;
    }

private:
    QTextStream &mStream;
    QMutex mMutex;
};

namespace {

// Elapsed time in seconds with one decimal: 2500 ms gives "2.5 s".
QString seconds(const QElapsedTimer &timer)
{
    return QString::number(timer.elapsed() / 1000.0, 'f', 1) + QStringLiteral(" s");
}

// The map's layer description and legend. The legend reads colours from the drawn layers,
// so both are written before the layer pictures are produced and released.
bool writeLayersAndLegend(const SampleLayout &layout, const QString &serverFolder, const SampleMap &sample,
                          const SampleMapInfo &info, const RenderedMap &map, const GeoData &data, QStringList *chapters,
                          QString *error)
{
    // Built once and used four times: for the chapter titles, the legend, the layer description
    // file and the starter scene, which therefore agree on the chapters.
    const LayerDescription layers(info.id, map.layers);
    for (const LayerDescription::Chapter &chapter : layers.chapters()) {
        // The two built-in chapters are left out; the titles that remain reach the supplied scenes
        // as this map's layer selection.
        if (chapter.title != LayerDescription::allChapter() && chapter.title != LayerDescription::silentChapter())
            *chapters << chapter.title;
    }
    const SampleLegend legend(info, map, layers, data.places, *sample.mapProjection(info.size));
    // The chain stops at the first writer that fails, whose text is then in error. A map without a
    // starter scene counts as done once its legend is written for the globe server.
    return layers.write(layout.mapFile(info.id, kLayerDescriptionFile), error)
        && legend.write(layout.mapFile(info.id, kLegendFile), error)
        && GlobeServerMapData::writeLegend(serverFolder, info.id, legend.sheet(), error)
        && (!sample.hasStarterScene()
            || StarterScene(info.id, StarterScene::contentChapters(layers))
                   .write(layout.mapFile(info.id, kStarterScene), error));
}

} // namespace

// Runs after the maps, on the calling thread. Returns false with the error text from the
// register's writer; the log line appears only on success.
bool SampleGenerator::writeRegister(const GeoData &data, const SampleLayout &layout,
                                    Progress &progress, QString *error) const
{
    QElapsedTimer timer;
    timer.start();
    // The register names the places as the maps label them: the same source, the same names.
    const QVector<RegisterPlace> places = SampleRegister::labelledPlaces(data.places);
    // Filled by write() below and used only for the progress line.
    SampleRegister::Counts counts;
    // The file name depends on the atlas id, and the material folder lies in the staging path, so
    // the register is committed with the rest.
    const QString path = layout.materialFolder() + QStringLiteral("/Ressourcen/") + SampleRegister::fileName(SampleAtlas::atlasId());
    if (!SampleRegister(places, data.world, mOptions.small).write(path, error, &counts))
        return false;
    progress.line(QStringLiteral("wrote the place register: %1 rows (%2 places, %3 German places, %4 countries) in %5")
                      .arg(counts.rows)
                      .arg(counts.places)
                      .arg(counts.germanPlaces)
                      .arg(counts.countries)
                      .arg(seconds(timer)));
    return true;
}

SampleGenerator::SampleGenerator(const Options &options)
    : mOptions(options)
{
    // An empty folder means the default one. It is resolved in the copied options, so that the
    // input check and the font loading in run() see the same folder.
    if (mOptions.fontFolder.isEmpty())
        mOptions.fontFolder = CartoFonts::defaultFolder();
}

// Pixel sizes; writeFontTableaux() draws one tableau for each and writes it in both forms.
QVector<int> SampleGenerator::tableauSizes()
{
    return {10, 12, 14, 16, 18, 20, 24, 32};
}

// Size 12 gives "DejaVuSans12".
QString SampleGenerator::oldTableauName(int pixelSize)
{
    return QStringLiteral("DejaVuSans%1").arg(pixelSize);
}

// Size 12 gives "dejavusans_12": lower case, with an underscore before the size.
QString SampleGenerator::newTableauName(int pixelSize)
{
    return QStringLiteral("dejavusans_%1").arg(pixelSize);
}

// Writes both forms of each tableau below the given folder, old and new in folders of their own.
// run() loads the fonts before it calls this.
bool SampleGenerator::writeFontTableaux(const QString &folder, QString *error) const
{
    const QString oldForm = QDir(folder).filePath(QStringLiteral("Fonts"));
    const QString newForm = QDir(folder).filePath(QStringLiteral("Fonts-neu"));
    // mkpath() also succeeds when a folder already exists, so only a real failure ends here.
    if (!QDir().mkpath(oldForm) || !QDir().mkpath(newForm)) {
        *error = QStringLiteral("cannot create the font folders in %1").arg(folder);
        return false;
    }
    for (int size : tableauSizes()) {
        // Drawn once per size and written twice, so the two forms show the same glyphs.
        const FontTableau tableau(CartoFonts::regular(size));
        if (!tableau.writeOldForm(oldForm, oldTableauName(size), error)
            || !tableau.writeNewForm(newForm, newTableauName(size), error))
            return false;
    }
    return true;
}

// Passed to both commits at the end of run(); it changes when the content version does.
QString SampleGenerator::stamp()
{
    return QStringLiteral("samplegen %1").arg(SampleAtlas::contentVersion());
}

// The order of the steps matters: inputs before any folder is prepared, fonts before anything is
// drawn, the maps before whatever uses their pictures, and the commits last. Missing inputs have a
// result of their own, so a caller can tell them from a step that failed.
SampleGenerator::Result SampleGenerator::run(QTextStream &log)
{
    Progress progress(log);
    QElapsedTimer total;
    total.start();

    const SampleInputs inputs(mOptions.geodataFolder, mOptions.marbleFolder, mOptions.fontFolder);
    // Collects all missing inputs at once, so the user sees every install command in one run.
    const QStringList missing = inputs.missing();
    if (!missing.isEmpty()) {
        for (const QString &line : missing)
            progress.line(line);
        progress.line(QStringLiteral("nothing written"));
        return MissingInput;
    }

    // Shared by the steps on this thread. The map tasks don't touch it; each has its own text.
    QString error;
    if (!CartoFonts::load(inputs.fontFolder(), &error)) {
        progress.line(error);
        return Failed;
    }
    // The steps below write to stagingPath(); the folder named in the options is completed by
    // commit() at the end.
    OutputFolder output(mOptions.outFolder);
    if (!output.prepare(&error)) {
        progress.line(error);
        return Failed;
    }
    // Stays null when no resources folder was asked for; the commit at the end tests for that.
    std::unique_ptr<OutputFolder> resources;
    if (!mOptions.resourcesFolder.isEmpty()) {
        resources = std::make_unique<OutputFolder>(mOptions.resourcesFolder);
        if (!resources->prepare(&error) || !writeFontTableaux(resources->stagingPath(), &error)) {
            progress.line(error);
            return Failed;
        }
        progress.line(QStringLiteral("drew the font tableaux"));
    }

    // Read once here and then shared by reference with the map tasks and the later steps, so it
    // must not be changed once the pool has started.
    GeoData data;
    if (!data.load(inputs, &error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("read the geodata (%1 places) in %2").arg(data.places.size()).arg(seconds(total)));

    // Rooted in the staging path, so each path the layout hands out lies inside the folder that is
    // committed later.
    const SampleLayout layout(output.stagingPath());
    const QString theme = layout.platformThemeFolder();
    if (!QDir().mkpath(theme)
        || !PlatformTheme::writeColourTable(QDir(theme).filePath(PlatformTheme::colourTableName()), &error)
        || !PlatformTheme::writeSkin(QDir(theme).filePath(PlatformTheme::skinName()), &error)) {
        // A failed mkpath() leaves the error empty, while the writers fill it; an empty text
        // therefore means that the folder could not be created.
        progress.line(error.isEmpty() ? QStringLiteral("cannot create %1").arg(theme) : error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the platform theme (colour table and skin)"));

    const QString productColours = layout.productThemeFile(SampleAtlas::atlasId(), kProductColourTable);
    // The theme's folder is taken from the path of one of its files, so it follows the product's
    // file table. The tableau and the category tables go into the same folder.
    const QString productTheme = QFileInfo(productColours).path();
    if (!QDir().mkpath(productTheme) || !ProductTheme::writeColourTable(productColours, &error)
        || !ProductTheme::writeSkin(layout.productThemeFile(SampleAtlas::atlasId(), kProductSkin), &error)
        || !ProductTheme::writeBarLogo(layout.productThemeFile(SampleAtlas::atlasId(), kProductBarLogo), &error)
        || !PlaceholderThumbnail::write(layout.productThemeFile(SampleAtlas::atlasId(), kPlaceholderThumbnail), data,
                                        &error)
        || !CoverFlowTableau::write(QDir(productTheme).filePath(QStringLiteral("tableau.png")), &error)
        || !SampleCategoryTables::write(productTheme, data, &error)) {
        progress.line(error.isEmpty() ? QStringLiteral("cannot create %1").arg(productTheme) : error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the theme of product %1 (colours, skin, bar logo, placeholder thumbnail, "
                                 "cover-flow tableau, category tables)")
                      .arg(SampleAtlas::atlasId()));

    const QString sceneIcon = QDir(layout.themesFolder()).filePath(SceneIcon::fileName(SampleAtlas::atlasId()));
    if (!SceneIcon::write(sceneIcon, inputs.dayTexture(), &error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("drew the scene icon of product %1").arg(SampleAtlas::atlasId()));

    // The collector below passes pictures on to this writer, so it is declared first and destroyed
    // last.
    PictureContainerWriter containers(output.stagingPath());
    // The map pictures are kept as well, for the double pages composed at the end.
    PagePictureCollector writer(&containers);
    // The globe-server stand-in cuts its tiles from the physical world map at full size.
    writer.keepFullPicture(GlobeServerImagery::mapId());
    // The Europe scene's drawing is made on the political world map at full size.
    writer.keepFullPicture(WorldPoliticalMap().id());
    // The tasks hold plain pointers to these maps, so the list has to live until waitForDone() has
    // returned.
    const auto maps = SampleAtlas::maps();
    const int count = int(maps.size());
    std::atomic<int> done{0};
    // Atomic because the tasks read it without the mutex when they start.
    std::atomic<bool> failed{false};
    // Guards firstError and layerSelections while the pool is running.
    QMutex errorMutex;
    QString firstError;
    QHash<QString, QStringList> layerSelections;

    // Declared after everything its tasks refer to: a pool waits for its tasks when it is
    // destroyed, and that has to happen before those objects go.
    QThreadPool pool;
    // With 0 jobs the pool keeps Qt's default, which follows the number of cores.
    if (mOptions.jobs > 0)
        pool.setMaxThreadCount(mOptions.jobs);
    for (const auto &mapPointer : maps) {
        const SampleMap *map = mapPointer.get();
        // The map pointer is captured by value because the loop variable changes with each round;
        // the rest is captured by reference and outlives the pool's work.
        pool.start(QRunnable::create([&, map] {
            // After a failure the tasks still queued end here at once. Those already running
            // finish their map.
            if (failed)
                return;
            QElapsedTimer timer;
            timer.start();
            // The small option affects the size here, and the description file, the projection and
            // the pictures all follow from this one size.
            const SampleMapInfo info{SampleAtlas::atlasId(), map->id(), map->title(), map->size(mOptions.small)};
            RenderedMap rendered;
            QString mapError;
            QStringList chapters;
            // Production comes last because it takes the rendered map by pointer and releases its
            // layer pictures, which the legend still needs. The first step that fails skips the
            // others.
            const bool ok = map->render(data, inputs, info.size, &rendered, &mapError)
                && MapDescriptionFile(*map, info.size).write(layout.mapFile(info.id, kDescriptionFile), &mapError)
                && writeLayersAndLegend(layout, GlobeServerPlaces::folder(output.stagingPath()), *map, info, rendered, data,
                                        &chapters, &mapError)
                && MapProduction::write(info, &rendered, &writer, &mapError);
            if (ok) {
                // Tasks finish in any order and the hash is shared, so inserting needs the lock.
                QMutexLocker lock(&errorMutex);
                layerSelections.insert(info.id, chapters);
            }
            if (!ok) {
                failed = true;
                QMutexLocker lock(&errorMutex);
                // Several maps can fail at the same time; only the first to get the lock is
                // reported.
                if (firstError.isEmpty())
                    firstError = QStringLiteral("%1 (%2): %3").arg(info.id, info.title, mapError);
                return;
            }
            // The counter gives each map its own number, but it is raised before the line takes
            // the progress lock, so "[5/12]" can appear ahead of "[4/12]".
            progress.line(QStringLiteral("[%1/%2] %3 %4, %5 × %6 pixels, %7")
                              .arg(++done)
                              .arg(count)
                              .arg(info.id, info.title)
                              .arg(info.size.width())
                              .arg(info.size.height())
                              .arg(seconds(timer)));
        }));
    }
    // From here on no task is running, so the steps below read the results without a lock.
    pool.waitForDone();

    if (failed) {
        progress.line(firstError);
        progress.line(QStringLiteral("nothing written"));
        // Leaves before the commit, so what the finished maps wrote stays in the staging path.
        return Failed;
    }
    if (!SampleReliefs::write(layout, inputs, mOptions.small, &error)) {
        progress.line(error);
        return Failed;
    }
    if (!SampleLessons(layout, data, mOptions.small).write(&error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the exercises of the political world map and the Germany map"));
    progress.line(QStringLiteral("wrote the relief files of %1").arg(SampleReliefs::mapIds().join(QStringLiteral(", "))));
    if (!SampleModel::write(layout, inputs, mOptions.small, &error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the 3D model %1").arg(SampleModel::fileName()));
    // Pairs each map with the picture the collector kept during production, in the order of the
    // atlas.
    QVector<SamplePages::PlacedMap> placed;
    for (const auto &map : maps)
        placed.append({map->id(), map->title(), writer.picture(map->id())});
    const SamplePages pages(layout, mOptions.small);
    if (!pages.write(SampleAtlas::atlasId(), placed, &error) || !pages.writeStandIns(SampleAtlas::atlasId(), &error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("composed the double pages with their frames"));
    // The scenes fetch pictures through a callback into the collector, which therefore has to
    // outlive them. The layer selections are looked up by map id.
    SampleScenes scenes(layout, [&writer](const QString &mapId) { return writer.picture(mapId); }, layerSelections);
    // Available at full size only because keepFullPicture() was called for this map before the
    // pool started.
    scenes.setPoliticalMap(writer.fullPicture(WorldPoliticalMap().id()));
    scenes.setGermanyRing(SampleDrawing::largestRing(data.world, QStringLiteral("Germany")));
    if (!scenes.write(&error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the supplied scenes and the starter scene"));
    // Loaded once and used twice, for the drapes and for the globe server's places. A null picture
    // is the sign of failure.
    const QImage elevation = ReliefShading::elevation(inputs.elevationLevel(1), &error);
    if (elevation.isNull()) {
        progress.line(error);
        return Failed;
    }
    for (const QString &id : GlobeDrapes::mapIds()) {
        // The globe names its maps by id; each has to be a map of the atlas with a kept picture.
        // The test for end() comes first in the condition below, so the iterator is not followed
        // for an unknown id.
        const auto map = std::find_if(maps.begin(), maps.end(), [&](const auto &m) { return m->id() == id; });
        const QImage picture = writer.picture(id);
        if (map == maps.end() || picture.isNull()
            || !GlobeDrapes::write(GlobeDrapes::folder(output.stagingPath()), id, picture,
                                   *(*map)->mapProjection(picture.size()), elevation, &error)) {
            // The error is empty when the map or its picture was not found, and set when writing
            // the drape failed.
            progress.line(error.isEmpty() ? QStringLiteral("no picture of %1 for the globe").arg(id) : error);
            return Failed;
        }
    }
    // Takes the folder the drapes were just written to, so it has to follow the loop above.
    if (!GlobeServerMapData::write(GlobeServerPlaces::folder(output.stagingPath()),
                                   GlobeDrapes::folder(output.stagingPath()), &error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the globe's map segments and map documents"));
    if (!GlobeServerPlaces::write(GlobeServerPlaces::folder(output.stagingPath()), data.places, elevation, &error)) {
        progress.line(error);
        return Failed;
    }
    // Needs the uncut map picture, the other one that keepFullPicture() was told to keep.
    if (!GlobeServerImagery::write(GlobeServerPlaces::folder(output.stagingPath()),
                                   writer.fullPicture(GlobeServerImagery::mapId()), &error)) {
        progress.line(error);
        return Failed;
    }
    if (!GlobeServerMapList::write(GlobeServerPlaces::folder(output.stagingPath()), &error)) {
        progress.line(error);
        return Failed;
    }
    if (!GlobeScenes::write(GlobeServerPlaces::folder(output.stagingPath()), data.places, &error)
        || !GlobeMaterialFiles::write(GlobeServerPlaces::folder(output.stagingPath()),
                                      writer.picture(SampleAtlas::maps().front()->id()), &error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral(
        "wrote the globe server's towns, physical map, map list, map file list, scenes and material files"));
    // The full product ships its thumbnails packed; the small one keeps the folders too,
    // so that readers can be tested without unpacking.
    if (!SampleProductFiles::writeProductList(output.stagingPath(), &error)
        || !SampleServer::write(output.stagingPath(), &error)
        || !SampleCover::write(output.stagingPath(), SampleAtlas::atlasId(), writer.picture(SampleAtlas::maps().front()->id()),
                               SampleAtlas::productTitle(), &error)
        || !SampleCover::write(output.stagingPath(), SampleStarterPackages::productWithCover(),
                               writer.picture(SampleAtlas::maps().front()->id()),
                               SampleStarterPackages::products().front().title, &error)
        || !SampleProductFiles::writeCatalogue(layout, data, &error) || !SampleProductFiles::writeProductSkin(layout, &error)
        || !SampleProductFiles::packThumbnails(layout, mOptions.small, &error)
        || !SampleProductFiles::packPageThumbnails(layout, mOptions.small, &error)
        || !SampleProductFiles::packDoublePage(layout, SamplePages::packedPage(SampleAtlas::atlasId()), mOptions.small,
                                               &error)
        || !HelpPdf::write(layout.materialFolder() + QStringLiteral("/Ressourcen/") + HelpPdf::fileName(), &error)) {
        // One exit for the whole chain above: it stops at the first failure, and the text is that
        // writer's.
        progress.line(error);
        return Failed;
    }
    // The description and the pictures are two files of the product's theme; the folder is created
    // from the path of the first.
    const QString signatureXml = layout.productThemeFile(SampleAtlas::atlasId(), kSignatureDescription);
    if (!QDir().mkpath(QFileInfo(signatureXml).path())
        || !SampleSignatures::write(signatureXml, layout.productThemeFile(SampleAtlas::atlasId(), kSignaturePictures),
                                    SampleSignatures::groups(), &error)) {
        progress.line(error.isEmpty() ? QStringLiteral("cannot write the signatures") : error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the product list, the catalogue, the skin, the thumbnail archives and the signatures of %1")
                      .arg(SampleAtlas::atlasId()));
    // Logs its own line with the counts, so none follows here.
    if (!writeRegister(data, layout, progress, &error)) {
        progress.line(error);
        return Failed;
    }
    if (!SampleDownloads::write(layout, output.stagingPath(), &error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the update list and the archives it offers"));
    if (!SampleStarterPackages::write(layout, output.stagingPath(), &error)) {
        progress.line(error);
        return Failed;
    }
    progress.line(QStringLiteral("wrote the starter answers and packages of the download-only products"));
    // The data folder is committed first, and the resources folder only when that succeeded and
    // one was asked for. Both get the same stamp.
    if (!output.commit(stamp(), &error) || (resources && !resources->commit(stamp(), &error))) {
        progress.line(error);
        return Failed;
    }
    // The time covers the whole run, from before the input check.
    progress.line(QStringLiteral("wrote %1 maps to %2 in %3").arg(count).arg(mOptions.outFolder, seconds(total)));
    return Success;
}
