// relief_view_demo: the 3D relief view of a sample map, opened as the atlas opens it.
//   relief_view_demo --data <sample data folder> --map 570310_012_01_01 [--png relief.png] [--size 1000x700]
// Without --png it stays open until the window is closed.
#include "DemoApplication.h"
#include "DemoFailure.h"
#include "DemoProduct.h"
#include "MainGraphicsView.h"
#include "Map3DManager2.h"
#include "Map3DWidget.h"
#include "PictureSize.h"
#include "VelmoraResources.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>

// Checks the options and the relief file before it builds a window, then leaves the work to the
// event loop. Without --png the loop runs until something quits it; with --png a timer takes the
// picture and sets the exit code.
int main(int argc, char **argv)
{
    DemoApplication app(QStringList(), argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora Atlas"));
    initVelmoraResources();
    const DemoFailure fail(QStringLiteral("relief_view_demo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The 3D relief view of a sample map."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Sample data folder."),
                                        QStringLiteral("folder"));
    const QCommandLineOption mapOption(QStringLiteral("map"), QStringLiteral("Map id with a relief file."),
                                       QStringLiteral("id"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Picture of the window, then quit."),
                                       QStringLiteral("file"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size (default 1000x700)."),
                                        QStringLiteral("wxh"), QStringLiteral("1000x700"));
    parser.addOptions({ dataOption, mapOption, pngOption, sizeOption });
    parser.process(app);
    // showHelp(2) ends the process with code 2 and does not return, so the code below can rely on
    // both options having been given.
    if (!parser.isSet(dataOption) || !parser.isSet(mapOption))
        parser.showHelp(2);
    // The bounds go to pictureSize() with the text, and a text it rejects comes back as an invalid
    // QSize. The default 1000x700 lies inside 500 to 8192.
    const QSize size = pictureSize(parser.value(sizeOption), 500, 8192);
    if (!size.isValid())
        return fail(QStringLiteral("--size wants WIDTHxHEIGHT, at least 500 on a side"));

    DemoProduct product;
    if (!product.load(parser.value(dataOption)))
        return fail(QStringLiteral("the sample catalogue did not load"));
    const QString mapId = parser.value(mapOption);
    // The path is tested here because isFile() is false for a missing file as well as for a
    // folder, and the message can then name the path that was tried.
    const QString relief = product.files.mapFilePath(mapId, 22);
    if (!QFileInfo(relief).isFile())
        return fail(QStringLiteral("map %1 has no relief file (%2)").arg(mapId, relief));

    Map3DManager2 manager;
    Map3DWidget *window = manager.widget();
    window->resize(size);
    window->move(40, 40);
    manager.showRelief(mapId);
    QObject::connect(&manager, &QObject::destroyed, &app, &QCoreApplication::quit);
    // Destroying the view ends the event loop, and exec() then returns 0.
    QObject::connect(window->view(), &QObject::destroyed, &app, &QCoreApplication::quit);

    if (parser.isSet(pngOption)) {
        const QString file = parser.value(pngOption);
        // A few frames for the model to be read and the picture to settle.
        QTimer::singleShot(3000, &app, [&] {
            QImage picture(window->size(), QImage::Format_RGB32);
            window->render(&picture);
            // The cast gives null when the viewport is not an OpenGL widget. The picture from
            // render() is then saved as it stands.
            auto *gl = qobject_cast<QOpenGLWidget *>(window->view()->viewport());
            if (gl) {
                QPainter painter(&picture);
                // The OpenGL content is read from its own framebuffer and painted over the area of
                // the view, with mapTo() turning the view's top left corner into window
                // coordinates.
                painter.drawImage(window->view()->mapTo(window, QPoint(0, 0)), gl->grabFramebuffer());
                // The framebuffer image covers whatever render() had drawn in that area, so the
                // toolbar and the timeline are painted again on top. This must stay after
                // drawImage(). Hidden ones are left out, as they are on the screen.
                for (QWidget *child : { manager.toolbar(), manager.timeline() })
                    if (child->isVisible())
                        painter.drawPixmap(child->mapTo(window, QPoint(0, 0)), child->grab());
            }
            // The painter went out of scope with the block above, so painting has ended before the
            // image is saved. The file's suffix picks the format, and a failed save makes exec()
            // return 1.
            app.exit(picture.save(file) ? 0 : 1);
        });
    } else {
        QObject::connect(&manager, &QObject::destroyed, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
