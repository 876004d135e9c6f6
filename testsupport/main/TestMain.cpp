// The one main() of every test executable. The kind of test decides which Qt
// application object exists while the tests run and which platform plugin it uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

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
    return RUN_ALL_TESTS();
}
