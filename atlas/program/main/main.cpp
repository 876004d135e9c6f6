// The atlas program: process-wide Qt settings, then the application object, which
// prepares the data folders and runs the start checks and the event loop.
#include "DesktopFileOpener.h"
#include "PlatformRoots.h"
#include "ProgramSettings.h"
#include "VLApplication.h"
#include "VelmoraResources.h"

#include <QDir>

int main(int argc, char *argv[])
{
    initVelmoraResources();

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    applyProgramSettings();

    VLApplication application(arguments, argc, argv);
    // Files handed to the desktop (the help file above all) report when nothing opened them.
    DesktopFileOpener::install();
    // Whether a data folder was found is checked by runApp.
    application.initialize();
    QDir::setCurrent(PlatformRoots::resourcesPath());
    return application.runApp();
}
