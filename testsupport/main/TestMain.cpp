// The one main() of every test executable. The kind of test decides which Qt
// application object exists while the tests run and which platform plugin it uses.
#include <gtest/gtest.h>

#include "GlDriverPin.h"

#if defined(VELMORA_TEST_KIND_GL)
#include "PrivateDisplay.h"
#endif

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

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
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

#if defined(VELMORA_TEST_KIND_GL)
    // A display of its own, so that no other test's window covers the pixels this one reads;
    // VELMORA_SHARED_DISPLAY=1 keeps the display the test was started with (e.g. to watch it).
    PrivateDisplay display;
    if (qEnvironmentVariableIntValue("VELMORA_SHARED_DISPLAY") == 0 && !display.start())
        fprintf(stderr, "Xvfb could not be started; using DISPLAY as it is\n");
    // Mesa's software renderer under Xvfb; offscreen has no usable GL for legacy code.
    qputenv("QT_QPA_PLATFORM", "xcb");
    setDefaultEnv("LIBGL_ALWAYS_SOFTWARE", "1");
    setDefaultEnv("QT_XCB_GL_INTEGRATION", "xcb_glx");
    QApplication app(argc, argv);
#elif defined(VELMORA_TEST_KIND_WIDGET)
    setDefaultEnv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    setDefaultEnv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
#endif
    const int result = RUN_ALL_TESTS();
#if !defined(VELMORA_TEST_KIND_PLAIN)
    // Widget tests too: under a display the offscreen platform's contexts load Mesa's driver.
    keepGlDriversLoaded();
#endif
    return result;
}
