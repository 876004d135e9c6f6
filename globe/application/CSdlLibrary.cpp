/*
 * Loads the library with dlopen and fills the function pointers one by one with dlsym. The load is
 * all or nothing: at the first missing symbol the pointers go back to null and the library is
 * closed.
 */
#include "CSdlLibrary.h"

#include <dlfcn.h>

CSdlLibrary::CSdlLibrary(const std::string &fileName)
{
    void *handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, which a std::string cannot be built from.
        const char *error = dlerror();
        mError = error ? error : fileName + ": not loaded";
        return;
    }
    mLoaded = Resolve(handle);
    if (mLoaded)
        return;
    mError = fileName + ": " + mError;
// Resolve stops at the first gap, so earlier pointers are already set and would dangle after
// dlclose.
#define VELMORA_SDL_FORGET(name) name = nullptr;
    VELMORA_SDL_FUNCTIONS(VELMORA_SDL_FORGET)
#undef VELMORA_SDL_FORGET
    // Nothing of it was called. A loaded library stays for the rest of the process: once SDL
    // has started, its device threads run in it.
    dlclose(handle);
}

bool CSdlLibrary::Resolve(void *handle)
{
#define VELMORA_SDL_RESOLVE(name)                                                                                      \
    name = reinterpret_cast<decltype(name)>(dlsym(handle, "SDL_" #name));                                              \
    if (!name) {                                                                                                       \
        mError = "no SDL_" #name;                                                                                      \
        return false;                                                                                                  \
    }
    VELMORA_SDL_FUNCTIONS(VELMORA_SDL_RESOLVE)
#undef VELMORA_SDL_RESOLVE
    return true;
}
