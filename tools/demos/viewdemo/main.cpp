// viewdemo <datadir> <mapid> <out.png>
//
// Brings up the sample product of a data folder, changes the main window's map view to the
// map, as the map browser would, shows the navigator panel beside it and saves the window,
// once the map is drawn, as a PNG picture. Needs an OpenGL display (xvfb-run).
#include "DemoFailure.h"
#include "LocatorWidget.h"
#include "MainWindowDemoProduct.h"
#include "MapExt.h"
#include "MapViewDemo.h"
#include "Timeslider.h"
#include "MoveZoomScene.h"
#include "SnapShot.h"
#include "VLLocatorWidget2.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QOpenGLWidget>
#include <QPainter>

#include <cstdio>

namespace {

// The main window is also the parent of the map view's dialogs.
class ViewDemoProduct : public MainWindowDemoProduct
{
public:
    QWidget *parentWidget() const override { return main.window(); }
};

// Runs the event loop until the view has drawn its map; false after 60 seconds.
bool settle(VLViewObject *view)
{
    QDeadlineTimer deadline(60000);
    do {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (view->scene()->isNewView() || view->scene()->isUpdateForCurrentLevel()
             || view->scene()->sceneRect().width() < 2);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    useCompatibilityOpenGlByDefault();
    QApplication app(argc, argv);
    initVelmoraResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows one map of the sample product and saves a screenshot."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("datadir"), QStringLiteral("The sample data folder."));
    parser.addPositionalArgument(QStringLiteral("mapid"), QStringLiteral("The id of the map to show."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The PNG file to write."));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 3)
        parser.showHelp(2);

    const DemoFailure fail(QStringLiteral("viewdemo"));
    ViewDemoProduct product;
    if (!product.load(arguments.at(0)))
        return fail(QStringLiteral("the catalogue of %1 did not load").arg(arguments.at(0)));
    if (!product.mapInfoExt(arguments.at(1)))
        return fail(QStringLiteral("%1 is not in the catalogue").arg(arguments.at(1)));

    product.main.bringUp(QSize(1280, 800), &product.maps);
    VLSkinManager &window = *product.main.window();
    window.setNormalView(true);

    VLViewObject *view = product.main.control()->activeView();
    // The scene came to the view after the view got its size: one resize fits the scene to it.
    const QSize size = view->view()->size();
    view->view()->resize(size - QSize(1, 1));
    view->view()->resize(size);
    view->changeMap(arguments.at(1));
    if (!settle(view))
        return fail(QStringLiteral("the map was not drawn in time"));

    // The map view's scene is drawn through OpenGL: it is rendered as a screenshot renders
    // it. The navigator panel floats over the window; the picture puts it into the top right.
    VLLocatorWidget2 *navigator = window.vlLocatorWidget();
    // The panel shows the first view's navigator scene on the single-map page, sized to
    // its preview, as the main window sets it up.
    navigator->initialize();
    navigator->setOrientation(-1);
    navigator->show();
    QDeadlineTimer pause(500);
    while (!pause.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    auto *viewport = qobject_cast<QOpenGLWidget *>(view->view()->viewport());
    if (!viewport || !viewport->context())
        return fail(QStringLiteral("the map view has no OpenGL context"));
    QImage picture;
    viewport->makeCurrent();
    SnapShot::getOpenGLContext(viewport, view->scene(), &picture);
    viewport->doneCurrent();
    if (picture.isNull())
        return fail(QStringLiteral("the map view could not be rendered"));
    {
        QPainter painter(&picture);
        const QPixmap panel = navigator->grab();
        painter.drawPixmap(picture.width() - panel.width() - 16, 64, panel);
    }
    if (!picture.save(arguments.at(2)))
        return fail(QStringLiteral("cannot write %1").arg(arguments.at(2)));
    std::printf("%s: %s, %d variants, time slider %s\n", qPrintable(arguments.at(2)),
                qPrintable(view->mapRecord()->titelExt()), view->mapRecord()->variantenCount(),
                view->timeslider()->isVisible() ? "shown" : "hidden");
    return 0;
}
