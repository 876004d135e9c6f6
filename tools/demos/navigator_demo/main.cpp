// navigator_demo <K_*.idx> --thumbnail <T_*.ialpha> --png <single.png> [--split <split.png>]
//
// Shows a map in a map view with the navigator panel beside it, as the atlas program's
// main window does: the map's thumbnail with the red rectangle over the part the view
// shows, the rest dimmed. Saves a picture of the panel; with --split it also opens a
// second view of the map side by side, zoomed elsewhere, and saves the panel with both
// previews. Needs an OpenGL display (xvfb-run).
#include "ApplicationServices.h"
#include "DemoFailure.h"
#include "LocatorItem.h"
#include "LocatorWidget.h"
#include "MapViewDemo.h"
#include "MoveZoomScene.h"
#include "VLLocatorWidget2.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QSplitter>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The thumbnail without its transparent border, as the view object shows it.
QPixmap readThumbnail(const QString &file)
{
    ZEPH_CGraflibAlpha picture;
    if (!picture.Read(file.toLocal8Bit().constData()))
        return QPixmap();
    picture.RemoveAlphaBorder();
    const QImage image(picture.mData, picture.mWidth, picture.mHeight, picture.mWidth * 4, QImage::Format_RGBA8888);
    return QPixmap::fromImage(image.copy());
}

// One map view object's part: its scene on the map and its navigator in the panel.
MoveZoomScene *showMap(QGraphicsView *view, const QString &name, const QString &file, LocatorWidget *navigator)
{
    auto *scene = new MoveZoomScene(name, view);
    scene->setSceneRect(0, 0, view->width(), view->height());
    view->setScene(scene);
    scene->setFileName(file, false);
    scene->setShowInScreen(true);
    navigator->setScene(scene);
    navigator->initialize();
    QObject::connect(scene, &ViewScene2::signalLocatorRect, navigator, &LocatorWidget::slotLocatorRect);
    return scene;
}

} // namespace

int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("navigator_demo"));
    useCompatibilityOpenGlByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the navigator panel over a map and saves pictures of it."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("index"), QStringLiteral("The map's .idx file."));
    const QCommandLineOption thumbOption(QStringLiteral("thumbnail"), QStringLiteral("The map's .ialpha thumbnail."),
                                         QStringLiteral("file"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Picture of the single layout."),
                                       QStringLiteral("file"));
    const QCommandLineOption splitOption(QStringLiteral("split"), QStringLiteral("Picture of the side-by-side layout."),
                                         QStringLiteral("file"));
    parser.addOptions({ thumbOption, pngOption, splitOption });
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet(pngOption) || !parser.isSet(thumbOption))
        parser.showHelp(2);
    const QString file = parser.positionalArguments().first();
    if (!ViewScene2::isIdxFile(file))
        return fail(QStringLiteral("%1 is no .idx file").arg(file));
    const QPixmap thumbnail = readThumbnail(parser.value(thumbOption));
    if (thumbnail.isNull())
        return fail(QStringLiteral("cannot read the thumbnail %1").arg(parser.value(thumbOption)));

    // The main window's split page; the panel's single layout follows the first view.
    QWidget main;
    main.setWindowTitle(QStringLiteral("navigator_demo"));
    main.resize(1280, 600);
    auto *layout = new QVBoxLayout(&main);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(&main);
    layout->addWidget(split);
    QGraphicsView *views[2] = { makeMapView(split), makeMapView(split) };
    main.show();
    processEventsAWhile();

    auto *panel = new VLLocatorWidget2(&main);
    MoveZoomScene *scenes[2];
    for (int i = 0; i < 2; ++i) {
        scenes[i] = showMap(views[i], QStringLiteral("ViewObject%1").arg(i + 1), file, panel->basis(i));
        if (!runUntil([&] { return hasSettled(scenes[i]); }, 60000) || !scenes[i]->isInitialize())
            return fail(QStringLiteral("cannot show %1").arg(file));
    }
    // The map size is known once the containers are read; the view object takes it from
    // the map's record.
    const auto size = scenes[0]->getMapDimension();
    for (int i = 0; i < 2; ++i) {
        panel->basis(i)->setMapDimension(size.first, size.second);
        panel->basis(i)->setPreview(0, thumbnail);
    }
    panel->basis(1)->activeRect(false);
    // Closer in, each view elsewhere: the rectangles cover parts of the previews.
    scenes[0]->moveToPosition(size.first * 0.4f, size.second * 0.45f, float(scenes[0]->getZoomLevel() * 2.5));
    scenes[1]->moveToPosition(size.first * 0.7f, size.second * 0.6f, float(scenes[1]->getZoomLevel() * 3));

    panel->initialize();
    panel->setOrientation(-1);
    panel->move(main.geometry().topLeft() + QPoint(20, 20));
    panel->show();
    processEventsAWhile();
    if (!panel->grab().save(parser.value(pngOption), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(pngOption)));
    const QPointF rect = panel->basis(0)->viewRect()->pos();
    std::printf("single: panel %d x %d, rectangle at (%.1f, %.1f)\n", panel->width(), panel->height(), rect.x(),
                rect.y());

    if (!parser.isSet(splitOption))
        return 0;
    panel->setOrientation(Qt::Horizontal);
    processEventsAWhile();
    if (!panel->grab().save(parser.value(splitOption), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(splitOption)));
    std::printf("side by side: panel %d x %d\n", panel->width(), panel->height());
    return 0;
}
