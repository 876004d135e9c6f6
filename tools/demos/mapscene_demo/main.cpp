// mapscene_demo <K_*.idx> --png <out.png> [--size WxH]
//
// Shows a map picture container in a map scene on an OpenGL view, as a map view of the
// atlas program does, then drags the map by a quarter of the view to the right and down
// and zooms in with three wheel steps at the view centre. Once every visible tile is
// loaded it saves a screenshot of the window. Needs an OpenGL display (xvfb-run).
#include "DemoFailure.h"
#include "MapViewDemo.h"
#include "PictureSize.h"
#include "ViewScene2.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include <cstdio>
#include <memory>

namespace {

void sendMouse(QWidget *viewport, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, p, viewport->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("mapscene_demo"));
    useCompatibilityOpenGlByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pans and zooms a map in a map scene and saves a screenshot."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("index"), QStringLiteral("The map's .idx file."));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"),
                                        QStringLiteral("1024x768"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Output PNG file."), QStringLiteral("file"));
    parser.addOptions({ sizeOption, pngOption });
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet(pngOption))
        parser.showHelp(2);
    const QSize size = pictureSize(parser.value(sizeOption), 64, 4096);
    if (!size.isValid())
        return fail(QStringLiteral("the size must be WxH, each from 64 to 4096"));
    const int width = size.width();
    const int height = size.height();
    const QString file = parser.positionalArguments().first();
    if (!ViewScene2::isIdxFile(file))
        return fail(QStringLiteral("%1 is no .idx file").arg(file));

    const std::unique_ptr<QGraphicsView> owner(makeMapView());
    QGraphicsView &view = *owner;
    view.resize(width, height);
    view.setWindowTitle(QStringLiteral("mapscene_demo"));
    auto *scene = new ViewScene2(QStringLiteral("ViewObject1"), &view);
    scene->setSceneRect(0, 0, width, height);
    view.setScene(scene);
    scene->setFileName(file, false);
    scene->setShowInScreen(true);
    view.show();

    const auto settled = [scene] { return hasSettled(scene); };
    if (!runUntil(settled, 30000) || !scene->isInitialize())
        return fail(QStringLiteral("cannot show %1").arg(file));
    std::printf("shown at zoom %.4f\n", scene->getZoomLevel());

    QWidget *viewport = view.viewport();
    const QPoint centre(width / 2, height / 2);
    const QPoint offset(width / 4, height / 4);
    sendMouse(viewport, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 10; ++i)
        sendMouse(viewport, QEvent::MouseMove, centre + offset * i / 10, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, centre + offset, Qt::LeftButton, Qt::NoButton);
    std::printf("dragged by (%d, %d): pan (%.1f, %.1f)\n", offset.x(), offset.y(), scene->getTranslateLevel().x(),
                scene->getTranslateLevel().y());
    for (int step = 0; step < 3; ++step) {
        QWheelEvent wheel(QPointF(centre), QPointF(viewport->mapToGlobal(centre)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        std::printf("wheel step %d: zoom %.4f\n", step + 1, scene->getZoomLevel());
    }
    // Let the view paint the new position before the tiles are counted.
    scene->update();
    processEventsAWhile();
    if (!runUntil(settled, 30000))
        return fail(QStringLiteral("the tiles did not finish loading"));
    processEventsAWhile();
    // What the window shows on the screen.
    const QImage shot = view.screen()->grabWindow(view.winId()).toImage();
    if (!shot.save(parser.value(pngOption), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(pngOption)));
    return 0;
}
