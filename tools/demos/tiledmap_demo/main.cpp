// tiledmap_demo <K_*.idx> [--scale S] [--pan X,Y] [--size WxH] --png <out.png>
//
// Draws a map picture container the way a map view shows it: the map centred (then moved
// by the pan, in screen pixels) at the given scale on the view's background colour, with
// every visible tile of the current level loaded. Needs an OpenGL display (run it under
// xvfb-run on a machine without one).
#include "MapView.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <cstdio>
#include <memory>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "tiledmap_demo: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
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
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (size.size() != 2 || width < 1 || height < 1 || width > 8192 || height > 8192)
        return fail(QStringLiteral("the size must be WxH, each from 1 to 8192"));
    const QStringList pan = parser.value(panOption).split(QLatin1Char(','));
    if (pan.size() != 2)
        return fail(QStringLiteral("the pan must be X,Y"));

    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QOpenGLContext context;
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return fail(QStringLiteral("no OpenGL context"));

    QImage picture;
    {
        QOpenGLFramebufferObject fbo(width, height);
        fbo.bind();
        ViewInfo info;
        MapView view(&info);
        if (!view.initialize(parser.positionalArguments().first()))
            return fail(QStringLiteral("cannot show %1").arg(parser.positionalArguments().first()));
        info.viewWidth = width;
        info.viewHeight = height;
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
