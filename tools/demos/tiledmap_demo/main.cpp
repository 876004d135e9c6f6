// tiledmap_demo <K_*.idx> [--scale S] [--pan X,Y] [--size WxH] --png <out.png>
//
// Draws a map picture container the way a map view shows it: the map centred (then moved
// by the pan, in screen pixels) at the given scale on the view's background colour, with
// every visible tile of the current level loaded. Needs an OpenGL display (run it under
// xvfb-run on a machine without one).
#include "DemoFailure.h"
#include "MapView.h"
#include "OffscreenGlContext.h"
#include "PictureSize.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>


int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("tiledmap_demo"));
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws a map picture container into a PNG."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("index"), QStringLiteral("The map's .idx file."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Screen pixels per map pixel."),
                                         QStringLiteral("S"), QStringLiteral("0.3"));
    const QCommandLineOption panOption(QStringLiteral("pan"), QStringLiteral("Offset of the map centre, X,Y."),
                                       QStringLiteral("X,Y"), QStringLiteral("0,0"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Picture size."),
                                        QStringLiteral("WxH"), QStringLiteral("1024x768"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Output PNG file."), QStringLiteral("file"));
    parser.addOptions({ scaleOption, panOption, sizeOption, pngOption });
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet(pngOption))
        parser.showHelp(2);

    bool ok = false;
    const float scale = parser.value(scaleOption).toFloat(&ok);
    if (!ok || scale <= 0)
        return fail(QStringLiteral("the scale must be a positive number"));
    const QSize size = pictureSize(parser.value(sizeOption), 1, 8192);
    if (!size.isValid())
        return fail(QStringLiteral("the size must be WxH, each from 1 to 8192"));
    const QStringList pan = parser.value(panOption).split(QLatin1Char(','));
    if (pan.size() != 2)
        return fail(QStringLiteral("the pan must be X,Y"));

    const OffscreenGlContext context;
    if (!context.isCurrent())
        return fail(QStringLiteral("no OpenGL context"));

    QImage picture;
    {
        QOpenGLFramebufferObject fbo(size);
        fbo.bind();
        ViewInfo info;
        MapView view(&info);
        if (!view.initialize(parser.positionalArguments().first()))
            return fail(QStringLiteral("cannot show %1").arg(parser.positionalArguments().first()));
        info.viewWidth = size.width();
        info.viewHeight = size.height();
        view.center(scale);
        view.mouseMove(QPointF(pan[0].toDouble(), pan[1].toDouble()));
        // Draw, load the next missing tile, until the level in view is complete.
        do {
            view.setClearColor();
            view.display();
        } while (view.isUpdateForCurrentLevel() && view.doMipMapsForCurrentLevel());
        glFinish();
        picture = fbo.toImage();
    }
    if (!picture.save(parser.value(pngOption), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(pngOption)));
    return 0;
}
