/*
 * Keeps two process-wide values behind getters and setters, starting at 0 and false, and reports
 * profile support as constantly on.
 */
#include "OsmTileGlobals.h"

namespace {
int gSetTextureProgress = 0;
}

bool GlobalSupportProfiles()
{
    return true;
}

int GlobalSetTextureProgress()
{
    return gSetTextureProgress;
}

void SetGlobalSetTextureProgress(int value)
{
    gSetTextureProgress = value;
}

namespace {
bool gSaveScreen = false;
}

bool GlobalSaveScreen()
{
    return gSaveScreen;
}

void SetGlobalSaveScreen(bool on)
{
    gSaveScreen = on;
}
