// The main of the platform tests: the process's application is an atlas application
// base, with every root of the program (documents, shared, temporary, data) in a
// temporary folder and the test services installed. The flow test runs on Xvfb, the
// others offscreen.
#include "GlDriverPin.h"
#include "PlatformTestApplication.h"
#include "PrivateDisplay.h"
#include "TestListing.h"
#include "TestServices.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (listTestsByFileRequested(argc, argv)) {
        printTestsByFile();
        return 0;
    }
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

#if defined(PLATFORM_TEST_ON_XCB)
    // A display of its own: no window of a test running beside it lies over its windows.
    PrivateDisplay display;
    if (qEnvironmentVariableIntValue("VELMORA_SHARED_DISPLAY") == 0)
        display.start();
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("LIBGL_ALWAYS_SOFTWARE"))
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    // The map views' contexts share their objects, as in the program.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QTemporaryDir roots;
    if (!roots.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(roots.filePath("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(roots.filePath("home/.local/share")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(roots.filePath("home/.config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(roots.filePath("runtime")));
    qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(roots.filePath("documents")));
    qputenv("VELMORA_SHARED_DIR", QFile::encodeName(roots.filePath("shared")));
    qputenv("VELMORA_TEMP_DIR", QFile::encodeName(roots.filePath("temp")));
    QDir().mkpath(roots.filePath("runtime"));
    QFile::setPermissions(roots.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner);

    initVelmoraResources();
    PlatformTestApplication app(argc, argv);
    // Only the program's shutdown quits: a test that hides its last window must not.
    app.setQuitOnLastWindowClosed(false);
#if defined(PLATFORM_TEST_ON_XCB)
    display.resetLentDisplay();
#endif
    TestServices services;
    services.setSettingFile(roots.filePath("settings/VelmoraAtlas.conf"));
    const int result = RUN_ALL_TESTS();
    // Also offscreen: with a display at hand the offscreen platform makes its contexts
    // through GLX and so loads Mesa's driver as well.
    keepGlDriversLoaded();
    return result;
}
