// cover_flow_demo: loads the catalogue of a sample product written by samplegen the way the
// atlas program does, puts its maps on the cover flow of a browser page's view area, with
// the titles and the category colour of the front map, brings one map to the front, waits
// until the wheel rests and saves the window as a picture.
//   cover_flow_demo --product <sample data folder> [--maps 12] [--front 2] [--size 1100x700]
//                   --png coverflow.png
#include "DemoApplication.h"
#include "DemoProduct.h"
#include "CfScene.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "PlattformFileStructure.h"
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

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

// The product file that names the product's colours; its folder holds the pictures.
constexpr int kColourTable = 25;

int fail(const QString &message)
{
    QTextStream(stderr) << "cover_flow_demo: " << message << '\n';
    return 1;
}

// Runs the event loop until `done` holds; false after `ms` milliseconds.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    DemoApplication app(QStringList(), argc, argv);
    initVelmoraResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the cover flow of a sample product's maps."));
    parser.addHelpOption();
    const QCommandLineOption productOption(QStringLiteral("product"), QStringLiteral("Sample data folder."),
                                           QStringLiteral("folder"));
    const QCommandLineOption mapsOption(QStringLiteral("maps"), QStringLiteral("Maps on the wheel (default 12)."),
                                        QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption frontOption(QStringLiteral("front"), QStringLiteral("Map in front (default 2)."),
                                         QStringLiteral("index"), QStringLiteral("2"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size (default 1100x700)."),
                                        QStringLiteral("wxh"), QStringLiteral("1100x700"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Picture to write."),
                                       QStringLiteral("file"));
    parser.addOptions({productOption, mapsOption, frontOption, sizeOption, pngOption});
    parser.process(app);
    if (!parser.isSet(productOption) || !parser.isSet(pngOption))
        parser.showHelp(2);
    const int count = parser.value(mapsOption).toInt();
    const int frontIndex = parser.value(frontOption).toInt();
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (count < 1 || frontIndex < 0 || size.size() != 2 || width < 200 || height < 200 || width > 8192
        || height > 8192)
        return fail(QStringLiteral("--maps and --front want numbers, --size WIDTHxHEIGHT"));

    const QString dataFolder = parser.value(productOption);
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
        if (ids.size() >= count || id == QLatin1String("default") || !QFileInfo::exists(picture))
            continue;
        ids << id;
        pictures << picture;
        titles.insert(id, product.maps.titelFrom(id));
    }
    if (ids.isEmpty())
        return fail(QStringLiteral("the catalogue holds no maps with thumbnails"));
    const QString front = ids.value(qMin(frontIndex, ids.size() - 1));

    ViewsWidgetUi2 area;
    area.resize(width, height);
    CfScene *scene = area.mCfScene;
    scene->imageWheel();
    scene->setResourcenPath(QFileInfo(layout.productThemeFile(SampleAtlas::atlasId(), kColourTable)).path());
    scene->setScale(1.3f);
    scene->setTopBottomColor(SCol::c(170), SCol::c(160));
    scene->setThumbnailFileList(pictures, ids);
    scene->setThumbnailIdMap(titles);
    const MapInfoExt *entry = product.maps.mapInfoExt(front);
    if (entry)
        scene->setTopTextColor(product.categories.color(entry->verzeichnisId));
    area.setCountText(ids.indexOf(front) + 1, ids.size());
    area.show();
    scene->goToFrame(front);
    if (!waitFor([&] { return scene->mapId() == front && !scene->isActiveCFTimer(CfScene::RepaintTimer); }, 60000))
        return fail(QStringLiteral("the wheel did not come to rest on %1 (is there an OpenGL display?)").arg(front));
    app.processEvents();
    // A widget grab paints the scene with a raster painter, which draws no wheel: the
    // view's own OpenGL picture goes in its place.
    QImage picture = area.grab().toImage();
    QWidget *viewport = area.sceneView()->viewport();
    if (auto *gl = qobject_cast<QOpenGLWidget *>(viewport)) {
        gl->makeCurrent();
        QImage wheel;
        {
            QOpenGLFramebufferObject target(viewport->size(), QOpenGLFramebufferObject::CombinedDepthStencil);
            target.bind();
            QOpenGLPaintDevice device(viewport->size());
            {
                QPainter scenePainter(&device);
                scene->render(&scenePainter, QRectF(), scene->sceneRect());
            }
            wheel = target.toImage();
            target.release();
        }
        gl->doneCurrent();
        QPainter painter(&picture);
        painter.drawImage(viewport->mapTo(&area, QPoint(0, 0)), wheel);
    }
    if (!picture.save(parser.value(pngOption), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(pngOption)));
    QTextStream(stdout) << "cover_flow_demo: " << ids.size() << " maps, " << front << " in front -> "
                        << parser.value(pngOption) << '\n';
    return 0;
}
