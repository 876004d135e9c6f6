#include "COsmApi.h"

#include "COsmProfileCache.h"
#include "NStringTool.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

// What every user of the tile manager shares: one copy in the program.
struct COsmApi::SClassState {
    std::deque<SOsmTile> visibleTiles;
    int visibleLevel = 0;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    std::unique_ptr<CKoorField> fields[3];
    bool tileCacheOpened = false;
};

COsmApi::SClassState &COsmApi::State()
{
    static SClassState state;
    return state;
}

void COsmApi::ResetClassStateForTest()
{
    State() = SClassState();
}

void COsmApi::LongLatiToTileNumber(const double &longitude, const double &latitude, int level, int &x, int &y)
{
    const double n = std::pow(2.0, level);
    const double phi = latitude * M_PI / 180.0;
    x = int((longitude + 180.0) / 360.0 * n);
    y = int((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * n);
}

void COsmApi::TileNumberToLongLati(int level, int x, int y, double &longitude, double &latitude)
{
    TileNumberToLongLatiPrecision(level, x, y, longitude, latitude);
}

void COsmApi::TileNumberToLongLatiPrecision(int level, double x, double y, double &longitude, double &latitude)
{
    const double n = std::pow(2.0, level);
    longitude = (x / n * 360.0 - 180.0) * M_PI / 180.0;
    latitude = std::atan(std::sinh(M_PI * (1.0 - 2.0 * y / n)));
}

SLatLonBox COsmApi::GetLatLonBox(const SOsmTile &tile)
{
    SLatLonBox box;
    TileNumberToLongLati(tile.mLevel, tile.mX, tile.mY, box.mWest, box.mNorth);
    TileNumberToLongLati(tile.mLevel, tile.mX + 1, tile.mY + 1, box.mEast, box.mSouth);
    return box;
}

void COsmApi::SetPerspMinMax(int level)
{
    const float scale = float(std::pow(2.0, level));
    State().nearPlane = 8.0f / scale;
    State().farPlane = 80000.0f / scale;
}

float COsmApi::GetNearPlane()
{
    return State().nearPlane;
}

float COsmApi::GetFarPlane()
{
    return State().farPlane;
}

const CKoorField &COsmApi::GetKoorField(int index)
{
    SClassState &state = State();
    if (!state.fields[0]) {
        const int rows[3] = {6, 6, 8};
        for (int i = 0; i < 3; ++i) {
            state.fields[i] = std::make_unique<CKoorField>();
            state.fields[i]->CalcKoorField(12, rows[i]);
        }
    }
    return *state.fields[index];
}

int COsmApi::ChooseKoorField(double latitude, double tilt)
{
    if (tilt > 22.0)
        return 2;
    const int a = int(std::fabs(latitude));
    if (a <= 39)
        return 0;
    return a < 60 ? 1 : 2;
}

void COsmApi::CalcVisibleOsmTiles(int level, double longitude, double latitude, double tilt)
{
    SClassState &state = State();
    state.visibleLevel = level;
    if (level < 3)
        return;
    state.visibleTiles.clear();
    if (level == 3) {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                state.visibleTiles.emplace_back(EOSM_NONE, 3, x, y, 0);
        return;
    }
    // Tile numbers of deeper levels do not fit the key's 32-bit fields.
    if (level > 30)
        return;
    const CKoorField &field = GetKoorField(ChooseKoorField(latitude, tilt));
    const int n = 1 << level;
    int x0 = 0, y0 = 0;
    LongLatiToTileNumber(longitude, latitude, level, x0, y0);
    for (const CKoorField::SOffset &offset : field.Offsets()) {
        int x = x0 + offset.dx;
        if (x >= n)
            x -= n;
        else if (x < 0)
            x += n;
        const int y = y0 + offset.dy;
        if (y < 0 || y >= n)
            continue;
        state.visibleTiles.emplace_back(EOSM_NONE, level, x, y, 0);
    }
}

const std::deque<SOsmTile> &COsmApi::GetVisibleOsmTiles()
{
    return State().visibleTiles;
}

int COsmApi::GetVisibleLevel()
{
    return State().visibleLevel;
}

EContentType COsmApi::GetContentType(const std::string &value)
{
    std::vector<std::string> pieces;
    NStringTool::Split(value, &pieces, ';');
    const std::string type = pieces.size() >= 2 ? pieces[0] : value;
    if (type == "text/plain")
        return ECONTENT_TEXT;
    if (type == "image/jpeg" || type == "image/jpg")
        return ECONTENT_JPEG;
    if (type == "image/png")
        return ECONTENT_PNG;
    // The globe server's own elevation content is read like a TIFF.
    if (type == "image/tif" || type == "image/tiff" || type == "application/3dravave")
        return ECONTENT_TIFF;
    return ECONTENT_UNKNOWN;
}

std::string COsmApi::GetAsterGDEMFilenameFromLongLati(double longitude, double latitude)
{
    const int lat = int(std::floor(latitude));
    const int lon = int(std::floor(longitude));
    char name[64];
    std::snprintf(name, sizeof name, "ASTGTM2_%c%02d%c%03d_dem.tif", latitude >= 0 ? 'N' : 'S', std::abs(lat),
                  longitude >= 0 ? 'E' : 'W', std::abs(lon));
    return name;
}

void COsmApi::DeleteCacheFiles(const std::string &folder)
{
    std::remove((folder + "/osmcache.idx").c_str());
    std::remove((folder + "/osmcache.dat").c_str());
}

void COsmApi::InitFileCache(const std::string &folder, bool force)
{
    if (State().tileCacheOpened && !force)
        return;
    mTileCache.Init(folder);
    State().tileCacheOpened = true;
}

int64_t COsmApi::CacheHasTile(const SOsmTile &tile, int *size) const
{
    return mTileCache.HasSegOffset(tile, size);
}

bool COsmApi::MarkCacheSegmentInvalid(const SOsmTile &tile)
{
    return mTileCache.MarkInvalid(tile);
}

std::string COsmApi::CacheDataFile() const
{
    return mTileCache.DataFile();
}

int64_t COsmApi::WriteTileToCache(const SOsmTile &tile, const void *data, int size)
{
    return int64_t(std::streamoff(mTileCache.AddToCacheOsm(&tile, data, size)));
}

bool COsmApi::GetHeight(const SOsmTile &tile, double u, double v, short &height) const
{
    height = 0;
    if (tile.mLevel < 4 || mProfileSwitch == 0.0f)
        return false;
    const bool found = COsmProfileCache::Global().GetHeight(tile, u, v, height);
    return found && GetProfileScale() != 0.0f;
}

void COsmApi::SetProfileSwitch(bool on)
{
    mProfileSwitch = on ? 1.0f : 0.0f;
}

void COsmApi::SetProfileScale(float scale, bool on)
{
    mProfileScale = scale;
    SetProfileSwitch(on);
}

float COsmApi::GetProfileScale() const
{
    return mProfileScale * mProfileSwitch;
}

void COsmApi::CheckProfileCache() const
{
    COsmProfileCache::Global().CheckCache();
}
