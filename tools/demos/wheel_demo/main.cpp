// wheel_demo: paints the cover-flow wheel of the map browser, off screen, on the
// thumbnails of a sample product written by samplegen, with the strip and arrows of the
// product's "tableau.png", and saves the picture.
//   wheel_demo --product <sample data folder> [--frames 40] [--size 1305x829] --png wheel.png
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "ZEPH_CImageWheel.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <QTextStream>

#include <GL/gl.h>

#include <memory>

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "wheel_demo: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints the cover-flow wheel on a sample product's thumbnails."));
    parser.addHelpOption();
    const QCommandLineOption productOption(QStringLiteral("product"), QStringLiteral("Sample data folder."),
                                          QStringLiteral("folder"));
    const QCommandLineOption framesOption(QStringLiteral("frames"), QStringLiteral("List entries (default 40)."),
                                          QStringLiteral("n"), QStringLiteral("40"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Picture size (default 1305x829)."),
                                        QStringLiteral("wxh"), QStringLiteral("1305x829"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Picture to write."),
                                       QStringLiteral("file"));
    parser.addOptions({productOption, framesOption, sizeOption, pngOption});
    parser.process(app);
    if (!parser.isSet(productOption) || !parser.isSet(pngOption))
        parser.showHelp(2);

    bool ok = false;
    const int frames = parser.value(framesOption).toInt(&ok);
    if (!ok || frames < 0)
        return fail(QStringLiteral("--frames wants a number"));
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (size.size() != 2 || width < 1 || height < 1 || width > 8192 || height > 8192)
        return fail(QStringLiteral("--size wants WIDTHxHEIGHT"));

    const SampleLayout layout(parser.value(productOption));
    const QString theme = QFileInfo(layout.productThemeFile(SampleAtlas::atlasId(), 25)).path();
    const QDir thumbnails(layout.thumbnailFolder());
    const QStringList names =
        thumbnails.entryList({QStringLiteral("T_*.ialpha")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return fail(QStringLiteral("no thumbnails in %1").arg(thumbnails.path()));

    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QOpenGLContext context;
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return fail(QStringLiteral("no OpenGL context (run it under a display or xvfb-run)"));

    QImage picture;
    {
        QOpenGLFramebufferObject target(width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
        target.bind();
        glViewport(0, 0, width, height);

        ZEPH_CImageWheel wheel;
        wheel.SetResourcePath(QFile::encodeName(theme).constData());
        wheel.mShowLabels = false;
        for (int i = 0; i < frames; ++i) {
            const QString name = names.at(i % names.size());
            const QString id = name.mid(2, name.size() - 2 - int(qstrlen(".ialpha")));
            wheel.AddFile(QFile::encodeName(thumbnails.filePath(name)).constData(), id.toUtf8().constData());
        }
        const unsigned char top[3] = {46, 70, 104};
        const unsigned char bottom[3] = {6, 9, 14};
        wheel.SetBackgroundColor(top, bottom);
        for (int paints = 0; paints < 100 && wheel.NeedsRedraw(); ++paints)
            wheel.Draw();
        picture = target.toImage();
    }
    context.doneCurrent();

    if (!picture.save(parser.value(pngOption), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(pngOption)));
    QTextStream(stdout) << "wheel_demo: " << frames << " entries from " << names.size() << " thumbnails, "
                        << width << " x " << height << " pixels, front entry " << 0 << " -> "
                        << parser.value(pngOption) << '\n';
    return 0;
}
