// tiletool visible <level> <lon> <lat> <tilt>: prints "level=<n> count=<k>" and then the
// keys of the tiles visible around the view centre (degrees), nearest first.
// tiletool level3 <globe resources>: builds the level-3 patches of the satellite and the
// physical source from "daten/OsmTilesLevel3" below the folder (needs a display, e.g. Xvfb)
// and prints "<count> level-3 patches built" for each.
#include "COsmApi.h"
#include "COsmTileApi.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

bool ParseNumber(const char *text, double *value)
{
    char *end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

int Visible(int argc, char **argv)
{
    double level = 0, lon = 0, lat = 0, tilt = 0;
    if (argc != 6 || !ParseNumber(argv[2], &level) || !ParseNumber(argv[3], &lon) || !ParseNumber(argv[4], &lat)
        || !ParseNumber(argv[5], &tilt) || level < 0 || level > 30) {
        std::cerr << "usage: tiletool visible LEVEL(0-30) LON LAT TILT\n";
        return 2;
    }
    COsmApi::CalcVisibleOsmTiles(int(level), lon, lat, tilt);
    const auto &tiles = COsmApi::GetVisibleOsmTiles();
    std::cout << "level=" << COsmApi::GetVisibleLevel() << " count=" << tiles.size() << '\n';
    for (const SOsmTile &tile : tiles)
        std::cout << tile.ToString() << '\n';
    return 0;
}

int Level3(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QOpenGLContext context;
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::cerr << "tiletool: no OpenGL context\n";
        return 1;
    }
    COsmTileApi api;
    api.SetLevel3Folder(std::string(argv[2]) + "/daten/OsmTilesLevel3");
    int failures = 0;
    for (EOsmServer source : {EOSM_SATELLITE, EOSM_PHYSICAL}) {
        api.SetOsmServer(source);
        api.InitLevel0Patches();
        int built = 0;
        for (int i = 0; i < COsmTileApi::kLevel3Tiles; ++i)
            built += api.Level3Record(i).mValid;
        std::cout << "S=" << source << ": " << built << " level-3 patches built\n";
        failures += built == COsmTileApi::kLevel3Tiles ? 0 : 1;
    }
    context.doneCurrent();
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && std::strcmp(argv[1], "visible") == 0)
        return Visible(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "level3") == 0)
        return Level3(argc, argv);
    std::cerr << "usage: tiletool visible LEVEL(0-30) LON LAT TILT\n"
                 "       tiletool level3 GLOBE_RESOURCES\n";
    return 2;
}
