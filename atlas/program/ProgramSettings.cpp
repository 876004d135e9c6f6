/*
 * Sets Qt's static attributes and defaults, which main() does before it constructs the
 * application, as the attributes need.
 */
#include "ProgramSettings.h"

#include <QApplication>
#include <QPixmapCache>
#include <QSurfaceFormat>

void applyProgramSettings()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QApplication::setStyle(QStringLiteral("fusion"));
    QApplication::setQuitOnLastWindowClosed(true);
    // The limit is in kilobytes: 101200 is just under 99 MiB.
    QPixmapCache::setCacheLimit(101200);

    QSurfaceFormat format;
    format.setVersion(1, 0);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}
