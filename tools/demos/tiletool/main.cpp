// tiletool visible <level> <lon> <lat> <tilt>: prints "level=<n> count=<k>" and then the
// keys of the tiles visible around the view centre (degrees), nearest first.
#include "COsmApi.h"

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

} // namespace

int main(int argc, char **argv)
{
    double level = 0, lon = 0, lat = 0, tilt = 0;
    if (argc != 6 || std::strcmp(argv[1], "visible") != 0 || !ParseNumber(argv[2], &level)
        || !ParseNumber(argv[3], &lon) || !ParseNumber(argv[4], &lat) || !ParseNumber(argv[5], &tilt)
        || level < 0 || level > 30) {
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
