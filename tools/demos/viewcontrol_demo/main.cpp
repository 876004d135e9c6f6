// viewcontrol_demo <first K_*.idx> <second K_*.idx> --out <folder>
//
// Opens a main window with its map pages under the view control, shows the first map in
// the single view, switches to the split layouts (the second map in the second view,
// made active before the vertical layout so that it moves to the first pane) and back to
// the single view. After each layout, once the maps are drawn, the window is saved as
// "<n>_<layout>.png" in the folder, the maps as a screenshot renders them. Needs an OpenGL display (xvfb-run).
#include "DemoFailure.h"
#include "DemoMainWindow.h"
#include "MapContainer.h"
#include "MapViewDemo.h"
#include "MoveZoomScene.h"
#include "SnapShot.h"
#include "StandInServices.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QPainter>

#include <cstdio>

namespace {

// The services a main window of the demo needs: the window itself as parent. No product:
// the maps come as files.
class DemoServices : public StandInServices
{
public:
    DemoServices() : StandInServices(1.0) {}
    QWidget *parentWidget() const override { return main.window(); }

    DemoMainWindow main;
};

// The window as a picture with its maps: a widget grab leaves the map views' OpenGL
// viewports at their clear colour, so each shown view's scene is rendered as a screenshot
// renders it and painted in at the view's place.
QImage windowPicture(QWidget *window, VLViewControl &control)
{
    QImage picture = window->grab().toImage();
    QPainter painter(&picture);
    for (VLViewObject *object : { control.viewObject1(), control.viewObject2() }) {
        QGraphicsView *view = object ? object->view() : nullptr;
        auto *viewport = view ? qobject_cast<QOpenGLWidget *>(view->viewport()) : nullptr;
        if (!viewport || !view->isVisible())
            continue;
        QImage map;
        SnapShot::getOpenGLContext(viewport, object->scene(), &map);
        map.setDevicePixelRatio(view->devicePixelRatioF());
        painter.drawImage(viewport->mapTo(window, QPoint(0, 0)), map);
    }
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    useCompatibilityOpenGlByDefault();
    QApplication app(argc, argv);
    initVelmoraResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Switches the map layouts and saves a screenshot of each."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("first"), QStringLiteral("The first map's .idx file."));
    parser.addPositionalArgument(QStringLiteral("second"), QStringLiteral("The second map's .idx file."));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the screenshots."),
                                       QStringLiteral("folder"));
    parser.addOption(outOption);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2 || !parser.isSet(outOption))
        parser.showHelp(2);
    const DemoFailure fail(QStringLiteral("viewcontrol_demo"));
    for (const QString &file : files) {
        if (!ViewScene2::isIdxFile(file))
            return fail(QStringLiteral("%1 is no .idx file").arg(file));
        // A map view shows only map pictures with their four tile levels. An atlas page's
        // picture (one level, beside the map folders) never initialises a view, which then
        // waits for its first drawing until the demo gives up.
        MapContainer map;
        if (!map.getTextureInfo(file))
            return fail(QStringLiteral("%1 is no map picture a map view can show (an atlas page?)").arg(file));
    }
    const QDir out(parser.value(outOption));
    if (!QDir().mkpath(out.path()))
        return fail(QStringLiteral("cannot make %1").arg(out.path()));

    DemoServices services;
    services.main.bringUp(QSize(1024, 640));
    VLSkinManager &window = *services.main.window();
    VLViewControl &control = *services.main.control();
    control.activeView()->scene()->setFileName(files.at(0), true);

    const struct {
        const char *name;
        int orientation;
    } layouts[] = { { "single", -1 }, { "horizontal", 1 }, { "vertical", 2 }, { "single", -1 } };
    int n = 0;
    for (const auto &layout : layouts) {
        control.setOrientation(layout.orientation);
        window.setNormalView(layout.orientation < 0);
        if (control.viewObject2() && control.viewObject2()->scene()->fileNames().isEmpty())
            control.viewObject2()->scene()->setFileName(files.at(1), true);
        if (!services.main.waitUntilDrawn(30000))
            return fail(QStringLiteral("the maps were not drawn in time"));
        const QString name = out.filePath(QStringLiteral("%1_%2.png").arg(++n).arg(QLatin1String(layout.name)));
        if (!windowPicture(&window, control).save(name))
            return fail(QStringLiteral("cannot write %1").arg(name));
        std::printf("%s: layout %d, active %s in the first pane\n", qPrintable(name), control.layoutCode(),
                    qPrintable(control.activeView()->objectName()));
        // The second view becomes active before the next split, so it takes the first pane.
        if (layout.orientation == 1)
            control.activateView(1);
    }
    return 0;
}
