// The one main() of every test executable. The kind of test decides which Qt
// application object exists while the tests run and which platform plugin it uses.
#include <gtest/gtest.h>

#if defined(VELMORA_TEST_KIND_GL)
#include "PrivateDisplay.h"
#endif

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_LEAK_CHECKED 1
#endif
#endif

#if defined(VELMORA_TEST_KIND_GL) && defined(VELMORA_LEAK_CHECKED)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>
#endif

namespace {

void setDefaultEnv(const char *name, const char *value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

#if defined(VELMORA_TEST_KIND_GL) && defined(VELMORA_LEAK_CHECKED)
// Mesa loads its driver with the first context and unloads it when the display closes, before
// the leak check runs at exit. The blocks the driver's globals still point to would then count
// as leaked, with stacks into a module that is gone. Kept loaded to the end, they stay as
// reachable as they were during the run, and a leak of the project's own still shows.
void keepGlDriversLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *found) {
            static const char suffix[] = "_dri.so";
            const size_t length = std::strlen(info->dlpi_name);
            if (length >= sizeof suffix - 1 && std::strcmp(info->dlpi_name + length - (sizeof suffix - 1), suffix) == 0)
                static_cast<std::vector<std::string> *>(found)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    for (const std::string &driver : drivers)
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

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
#if defined(VELMORA_TEST_KIND_GL) && defined(VELMORA_LEAK_CHECKED)
    keepGlDriversLoaded();
#endif
    return result;
}
