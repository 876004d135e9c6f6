// The one main() of the test programs. A program holds the test files of one library; the
// kind of the tests it is asked to run (see TestListing.h) decides which Qt application
// object exists while they run and which platform plugin it uses.
#include <gtest/gtest.h>

#include "GlDriverPin.h"
#include "PrivateDisplay.h"
#include "TestListing.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

void setDefaultEnv(const char *name, const char *value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Test discovery at build time must not need a display.
    if (listTestsByFileRequested(argc, argv)) {
        printTestsByFile();
        return 0;
    }
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    const TestKind kind = testKindOfSelectedTests();
    PrivateDisplay display;
    std::unique_ptr<QCoreApplication> app;
    if (kind == TestKind::Gl) {
        // A display of its own, so that no other test's window covers the pixels this one
        // reads; VELMORA_SHARED_DISPLAY=1 keeps the display the test was started with
        // (e.g. to watch it).
        if (qEnvironmentVariableIntValue("VELMORA_SHARED_DISPLAY") == 0 && !display.start())
            fprintf(stderr, "Xvfb could not be started; using DISPLAY as it is\n");
        // Mesa's software renderer under Xvfb; offscreen has no usable GL for legacy code.
        qputenv("QT_QPA_PLATFORM", "xcb");
        setDefaultEnv("LIBGL_ALWAYS_SOFTWARE", "1");
        setDefaultEnv("QT_XCB_GL_INTEGRATION", "xcb_glx");
        // All contexts share their objects, as in the atlas program: what one test leaves for
        // the whole process stays valid in the next test's context.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        app = std::make_unique<QApplication>(argc, argv);
        display.resetLentDisplay();
    } else if (kind == TestKind::Widget) {
        setDefaultEnv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        setDefaultEnv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const int result = RUN_ALL_TESTS();
    // Widget tests too: under a display the offscreen platform's contexts load Mesa's driver.
    if (kind != TestKind::Plain)
        keepGlDriversLoaded();
    return result;
}
