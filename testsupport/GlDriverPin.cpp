/*
 * In address-sanitizer builds, collects the loaded libraries with a driver's file name, then marks
 * each as never to be unloaded.
 */
#include "GlDriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_LEAK_CHECKED 1
#endif
#endif

#if defined(VELMORA_LEAK_CHECKED)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

void keepGlDriversLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *found) {
            static const char suffix[] = "_dri.so";
            const size_t length = std::strlen(info->dlpi_name);
            // sizeof counts the closing zero, so 8 - 1 = 7 characters are compared; shorter names
            // are ruled out first.
            if (length >= sizeof suffix - 1 && std::strcmp(info->dlpi_name + length - (sizeof suffix - 1), suffix) == 0)
                static_cast<std::vector<std::string> *>(found)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD loads nothing new; it only lets RTLD_NODELETE be set on a library already
    // present.
    for (const std::string &driver : drivers)
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepGlDriversLoaded()
{
}
#endif
