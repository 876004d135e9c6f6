// The atlas program: process-wide Qt settings, then the application object, which
// prepares the data folders and runs the start checks and the event loop.
#include "PlatformRoots.h"
#include "VLApplication.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QDir>
#include <QPixmapCache>
#include <QSurfaceFormat>

int main(int argc, char *argv[])
{
    initVelmoraResources();

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QApplication::setStyle(QStringLiteral("fusion"));
    QApplication::setQuitOnLastWindowClosed(true);
    QPixmapCache::setCacheLimit(101200);

    QSurfaceFormat format;
    format.setVersion(1, 0);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);

    VLApplication application(arguments, argc, argv);
    // Whether a data folder was found is checked by runApp.
    application.initialize();
    QDir::setCurrent(PlatformRoots::resourcesPath());
    return application.runApp();
}
