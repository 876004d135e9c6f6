// cover_flow_demo: loads the catalogue of a sample product written by samplegen the way the
// atlas program does, puts its maps on the cover flow of a browser page's view area, with
// the titles and the category colour of the front map, brings one map to the front, waits
// until the wheel rests and saves the window as a picture.
//   cover_flow_demo --product <sample data folder> [--maps 12] [--front 2] [--size 1100x700]
//                   --png coverflow.png
#include "DemoApplication.h"
#include "DemoFailure.h"
#include "DemoPictures.h"
#include "DemoProduct.h"
#include "CfScene.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "PictureSize.h"
#include "PlattformFileStructure.h"
#include "ProductPictureCommandLine.h"
#include "ProduktFileStructure.h"
#include "SCol.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"
#include "VelmoraResources.h"
#include "MainGraphicsView.h"
#include "ViewsWidgetUi2.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The product file that names the product's colours; its folder holds the pictures.
constexpr int kColourTable = 25;

} // namespace

// Runs as a straight line of steps and stops at the first that fails: a missing --product or --png
// ends inside process() with 2, a later failure returns 1 through fail().
int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("cover_flow_demo"));
    DemoApplication app(QStringList(), argc, argv);
    initVelmoraResources();
    ProductPictureCommandLine commandLine(QStringLiteral("Draws the cover flow of a sample product's maps."));
    const QCommandLineOption mapsOption(QStringLiteral("maps"), QStringLiteral("Maps on the wheel (default 12)."),
                                        QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption frontOption(QStringLiteral("front"), QStringLiteral("Map in front (default 2)."),
                                         QStringLiteral("index"), QStringLiteral("2"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size (default 1100x700)."),
                                        QStringLiteral("wxh"), QStringLiteral("1100x700"));
    commandLine.process(app, {mapsOption, frontOption, sizeOption});
    // toInt() gives 0 for text that is no number, so "--maps abc" is caught by the count < 1 check
    // below.
    const int count = commandLine.value(mapsOption).toInt();
    const int frontIndex = commandLine.value(frontOption).toInt();
    // Sides outside 200 to 8192 pixels come back as an invalid QSize, which the same check turns
    // into the failure message.
    const QSize size = pictureSize(commandLine.value(sizeOption), 200, 8192);
    if (count < 1 || frontIndex < 0 || !size.isValid())
        return fail(QStringLiteral("--maps and --front want numbers, --size WIDTHxHEIGHT"));

    const QString dataFolder = commandLine.productFolder();
    const SampleLayout layout(dataFolder);
    DemoProduct product;
    if (!product.load(dataFolder))
        return fail(QStringLiteral("the catalogue did not load"));

    QStringList ids;
    QStringList pictures;
    QMap<QString, QString> titles;
    const QDir thumbnails(layout.thumbnailFolder());
    for (const QString &id : product.maps.tables().mapInfos.keys()) {
        const QString picture = thumbnails.filePath(QStringLiteral("T_%1.ialpha").arg(id));
        // An entry is passed over once `count` maps are gathered, for the id "default", and when
        // its thumbnail file is missing. The wheel may therefore hold fewer maps than --maps asked
        // for.
        if (ids.size() >= count || id == QLatin1String("default") || !QFileInfo::exists(picture))
            continue;
        // `ids` and `pictures` grow together, so the same index names the same map in both;
        // setThumbnailFileList() gets them as a pair.
        ids << id;
        pictures << picture;
        titles.insert(id, product.maps.titelFrom(id));
    }
    if (ids.isEmpty())
        return fail(QStringLiteral("the catalogue holds no maps with thumbnails"));
    // The index is held to the last map found: with 5 maps and --front 9, qMin(9, 4) picks index
    // 4. The empty list has been ruled out above, so size() - 1 is at least 0.
    const QString front = ids.value(qMin(frontIndex, ids.size() - 1));

    // Declared after `product`, so it is destroyed first, while the catalogue it was given still
    // exists.
    ViewsWidgetUi2 area;
    area.setMapManager(&product.maps);
    area.resize(size);
    CfScene *scene = area.mCfScene;
    scene->imageWheel();
    // The colour table's file name is cut off by path(); the scene is given its folder.
    scene->setResourcenPath(QFileInfo(layout.productThemeFile(SampleAtlas::atlasId(), kColourTable)).path());
    scene->setScale(1.3f);
    scene->setTopBottomColor(SCol::c(170), SCol::c(160));
    scene->setThumbnailFileList(pictures, ids);
    scene->setThumbnailIdMap(titles);
    const MapInfoExt *entry = product.maps.mapInfoExt(front);
    // Without a catalogue entry the title colour stays as the scene has it.
    if (entry)
        scene->setTopTextColor(product.categories.color(entry->verzeichnisId));
    // People count from one: index 2 of 12 maps is shown with the numbers 3 and 12.
    area.setCountText(ids.indexOf(front) + 1, ids.size());
    area.show();
    scene->goToFrame(front);
    // Both conditions are needed. The scene must name the wanted map as its current one, and its
    // repaint timer must have stopped, or the picture could catch the wheel in motion. The wait
    // gives up after 60 seconds.
    if (!demoWaitFor([&] { return scene->mapId() == front && !scene->isActiveCFTimer(CfScene::RepaintTimer); }, 60000))
        return fail(QStringLiteral("the wheel did not come to rest on %1 (is there an OpenGL display?)").arg(front));
    // Handles what is still queued after the last turn, such as pending paints, before the picture
    // is taken.
    app.processEvents();
    const QImage picture = grabWithWheel(&area, area.sceneView(), scene);
    if (!picture.save(commandLine.pictureFile(), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(commandLine.pictureFile()));
    QTextStream(stdout) << "cover_flow_demo: " << ids.size() << " maps, " << front << " in front -> "
                        << commandLine.pictureFile() << '\n';
    return 0;
}
