// globe-records segment <level> <lon> <lat>: the segment key of a point in degrees.
// globe-records paths: the per-user folders of the globe program, created when missing.
#include "CPaths.h"
#include "CSegment.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

int Usage()
{
    std::cerr << "usage: globe-records segment LEVEL LON LAT\n"
                 "       globe-records paths\n";
    return 2;
}

// Accepts the text only when strtod consumes it to the end: "12.5" passes, "12x" stops at the x
// and fails, and an empty argument fails because end never leaves text.
bool ParseNumber(const char *text, double *value)
{
    char *end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "segment") == 0) {
        double level = 0, lon = 0, lat = 0;
        if (!ParseNumber(argv[2], &level) || !ParseNumber(argv[3], &lon) || !ParseNumber(argv[4], &lat))
            return Usage();
        CSegment segment;
        // The level is parsed as a double like the coordinates and cut toward zero here, so "3.7"
        // asks for level 3.
        segment.GetSegment(int(level), lon, lat);
        std::cout << segment.info() << '\n' << segment.Text();
        // The key is already printed by now; a point outside the grid only adds a line, and the
        // exit status stays 0.
        if (!segment.TestSegment())
            std::cout << "outside the grid\n";
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "paths") == 0) {
        CPaths paths;
        // The folder members are read only after this call has succeeded, so a failure prints no
        // paths.
        if (!paths.InitUserPath("Velmora Ravave Online 4")) {
            std::cerr << "globe-records: no home folder (HOME is not set)\n";
            return 1;
        }
        for (const std::string *dir : {&paths.mBaseDir, &paths.mSettingsDir, &paths.mCacheDir, &paths.mFilesDir,
                                       &paths.mVelmoraMapsDir, &paths.mScenes, &paths.mTemp, &paths.mOsmCacheDir})
            std::cout << *dir << '\n';
        return 0;
    }
    return Usage();
}
