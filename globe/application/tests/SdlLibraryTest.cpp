// SDL loaded at run time: the program's table of functions resolves in the installed
// library; a library that is missing, or is not SDL, leaves the table empty and says why.
#include "CSdlLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every function of the table, as one list to check for null or not.
std::vector<bool> Resolved(const CSdlLibrary &sdl)
{
    std::vector<bool> resolved;
#define VELMORA_SDL_RESOLVED(name) resolved.push_back(sdl.name != nullptr);
    VELMORA_SDL_FUNCTIONS(VELMORA_SDL_RESOLVED)
#undef VELMORA_SDL_RESOLVED
    return resolved;
}

} // namespace

TEST(SdlLibrary, LoadsEveryFunctionOrNone)
{
    const struct {
        const char *file;
        bool loaded;
        const char *error; // a part of the error
    } cases[] = {
        {CSdlLibrary::kFileName, true, ""},
        {"libSDL2-velmora-missing.so.0", false, "libSDL2-velmora-missing.so.0"},
        // Loaded, but without SDL's functions: the first one looked up is named.
        {"libm.so.6", false, "no SDL_SetHint"},
    };
    for (const auto &c : cases) {
        const CSdlLibrary sdl(c.file);
        EXPECT_EQ(sdl.Loaded(), c.loaded) << c.file << ": " << sdl.Error();
        const std::vector<bool> resolved = Resolved(sdl);
        EXPECT_EQ(std::count(resolved.begin(), resolved.end(), c.loaded), long(resolved.size())) << c.file;
        if (c.loaded)
            EXPECT_TRUE(sdl.Error().empty()) << sdl.Error();
        else
            EXPECT_NE(sdl.Error().find(c.error), std::string::npos) << sdl.Error();
    }
}
