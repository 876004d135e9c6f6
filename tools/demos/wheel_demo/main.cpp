// wheel_demo: paints the cover-flow wheel of the map browser, off screen, on the
// thumbnails of a sample product written by samplegen, with the strip and arrows of the
// product's "tableau.png", and saves the picture.
//   wheel_demo --product <sample data folder> [--frames 40] [--size 1305x829] --png wheel.png
#include "DemoFailure.h"
#include "OffscreenGlContext.h"
#include "PictureSize.h"
#include "ProductPictureCommandLine.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "ZEPH_CImageWheel.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTextStream>

#include <GL/gl.h>


// Paints the whole picture in one run. Settings are checked first, then the OpenGL context is
// made, then the frame buffer and the wheel live and die inside that context, and the file is
// written last. Each failure leaves through fail with its reason.
int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("wheel_demo"));
    QGuiApplication app(argc, argv);
    ProductPictureCommandLine commandLine(
        QStringLiteral("Paints the cover-flow wheel on a sample product's thumbnails."));
    const QCommandLineOption framesOption(QStringLiteral("frames"), QStringLiteral("List entries (default 40)."),
                                          QStringLiteral("n"), QStringLiteral("40"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Picture size (default 1305x829)."),
                                        QStringLiteral("wxh"), QStringLiteral("1305x829"));
    commandLine.process(app, {framesOption, sizeOption});

    bool ok = false;
    // Zero is accepted and gives a wheel without entries; a text that is not a number or a
    // negative count ends the run.
    const int frames = commandLine.value(framesOption).toInt(&ok);
    if (!ok || frames < 0)
        return fail(QStringLiteral("--frames wants a number"));
    const QSize size = pictureSize(commandLine.value(sizeOption), 1, 8192);
    if (!size.isValid())
        return fail(QStringLiteral("--size wants WIDTHxHEIGHT"));
    const int width = size.width();
    const int height = size.height();

    const SampleLayout layout(commandLine.productFolder());
    // The theme file is looked up only for the folder it lies in, which the wheel gets as its
    // resource path.
    const QString theme = QFileInfo(layout.productThemeFile(SampleAtlas::atlasId(), 25)).path();
    const QDir thumbnails(layout.thumbnailFolder());
    // Sorting by name gives the entries the same order on each run.
    const QStringList names =
        thumbnails.entryList({QStringLiteral("T_*.ialpha")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return fail(QStringLiteral("no thumbnails in %1").arg(thumbnails.path()));

    // Must be current before the frame buffer and the wheel are made, as both work through OpenGL.
    OffscreenGlContext context(24);
    if (!context.isCurrent())
        return fail(QStringLiteral("no OpenGL context (run it under a display or xvfb-run)"));

    // Declared outside the block because the block's end destroys the wheel and the frame buffer,
    // which has to happen before doneCurrent below.
    QImage picture;
    {
        QOpenGLFramebufferObject target(width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
        target.bind();
        glViewport(0, 0, width, height);

        ZEPH_CImageWheel wheel;
        wheel.SetResourcePath(QFile::encodeName(theme).constData());
        wheel.mShowLabels = false;
        for (int i = 0; i < frames; ++i) {
            // The list wraps when there are fewer thumbnails than entries: with 15 names, entry 15
            // shows name 0 again. The check for an empty list above keeps the remainder from
            // dividing by zero.
            const QString name = names.at(i % names.size());
            // Cuts the two characters "T_" and the seven of ".ialpha": "T_abc.ialpha" has 12
            // characters, 12 - 2 - 7 leaves 3, so the id is "abc".
            const QString id = name.mid(2, name.size() - 2 - int(qstrlen(".ialpha")));
            wheel.AddFile(QFile::encodeName(thumbnails.filePath(name)).constData(), id.toUtf8().constData());
        }
        const unsigned char top[3] = {46, 70, 104};
        const unsigned char bottom[3] = {6, 9, 14};
        wheel.SetBackgroundColor(top, bottom);
        // Paints until the wheel asks for no further redraw; the limit of 100 ends the loop for a
        // wheel that keeps asking.
        for (int paints = 0; paints < 100 && wheel.NeedsRedraw(); ++paints)
            wheel.Draw();
        picture = target.toImage();
    }
    context.doneCurrent();

    if (!picture.save(commandLine.pictureFile(), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(commandLine.pictureFile()));
    QTextStream(stdout) << "wheel_demo: " << frames << " entries from " << names.size() << " thumbnails, "
                        << width << " x " << height << " pixels, front entry " << 0 << " -> "
                        << commandLine.pictureFile() << '\n';
    return 0;
}
