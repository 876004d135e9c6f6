/*
 * Hands out two process-wide strings, the User-Agent text and the home folder; neither function
 * reports an error.
 */
#include "GlobalSystem.h"

#include <cstdio>
#include <cstdlib>

const char *GlobalUserAgent()
{
    // Static storage keeps the returned pointer valid after the call.
    static char agent[256] = {0};
    static bool built = false;
    if (!built) {
        std::snprintf(agent, sizeof agent, "%s%s", "Velmora Ravave Online 4.0 ", "/ Linux");
        built = true;
    }
    return agent;
}

std::string GetHomeDir()
{
    const char *home = std::getenv("HOME");
    return home ? std::string(home) : std::string();
}
