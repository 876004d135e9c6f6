// snapshot_demo --product <sample data folder> [--split 14|15] --out <file.png>
//
// Opens the sample product's first two maps in the main window's map views (the first
// alone without --split, both side by side with 14 or one above the other with 15),
// waits until they are drawn and takes a screenshot through the snapshot tool: the
// views joined by the gray bar, each map's legend, the publisher logo and the two-line
// notice, saved to the file as the save dialog's answer. Needs an OpenGL display
// (xvfb-run).
#include "DemoApplication.h"
#include "DemoFailure.h"
#include "MainGraphicsView.h"
#include "MainWindowDemoProduct.h"
#include "MapInfoExt.h"
#include "MapViewDemo.h"
#include "SnapShot.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QOpenGLWidget>
#include <QTextStream>

int main(int argc, char **argv)
{
    useCompatibilityOpenGlByDefault();
    DemoApplication app(QStringList(), argc, argv);
    initVelmoraResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Takes a screenshot of the map views of a sample product."));
    parser.addHelpOption();
    const QCommandLineOption productOption(QStringLiteral("product"), QStringLiteral("Sample data folder."),
                                           QStringLiteral("folder"));
    const QCommandLineOption splitOption(QStringLiteral("split"),
                                         QStringLiteral("14 side by side, 15 one above the other."),
                                         QStringLiteral("layout"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("PNG file to write."),
                                       QStringLiteral("file"));
    parser.addOptions({ productOption, splitOption, outOption });
    parser.process(app);
    if (!parser.isSet(productOption) || !parser.isSet(outOption))
        parser.showHelp(2);
    const DemoFailure fail(QStringLiteral("snapshot_demo"));
    const int layout = parser.isSet(splitOption) ? parser.value(splitOption).toInt() : 16;
    if (layout != 14 && layout != 15 && layout != 16)
        return fail(QStringLiteral("--split wants 14 or 15"));

    MainWindowDemoProduct product;
    if (!product.load(parser.value(productOption)))
        return fail(QStringLiteral("the catalogue did not load"));
    QStringList maps;
    for (const QString &id : product.maps.tables().mapInfos.keys()) {
        MapInfoExt *entry = product.maps.mapInfoExt(id);
        if (entry && QFileInfo::exists(entry->idxFile) && maps.size() < 2)
            maps << id;
    }
    if (maps.size() < 2)
        return fail(QStringLiteral("the product has fewer than two maps with files"));

    product.main.bringUp(QSize(1100, 700), &product.maps);
    VLSkinManager &window = *product.main.window();
    VLViewControl &control = *product.main.control();
    control.changeMapView(control.activeView(), maps.at(0), true);
    if (layout != 16) {
        control.setOrientation(layout == 14 ? 1 : 2);
        window.setNormalView(false);
        control.changeMapView(control.viewObject2(), maps.at(1), true);
    }
    if (!product.main.waitUntilDrawn(60000))
        return fail(QStringLiteral("the maps were not drawn in time"));
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    SnapShot shot(nullptr, &app);
    const QString out = QFileInfo(parser.value(outOption)).absoluteFilePath();
    shot.setFileChooser([out](QWidget *, const QString &, const QString &, const QString &) { return out; });
    // The tool renders with the map views' context, current after their last paint.
    QGraphicsView *first = layout == 16 ? window.mapView() : window.view1();
    static_cast<QOpenGLWidget *>(first->viewport())->makeCurrent();
    shot.slotClickedItem(19);
    const QImage written(out);
    if (written.isNull())
        return fail(QStringLiteral("no screenshot was written to %1").arg(out));
    QTextStream(stdout) << out << ": " << written.width() << " x " << written.height() << ", maps "
                        << maps.join(QStringLiteral(", ")) << '\n';
    return 0;
}
