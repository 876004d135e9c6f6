#pragma once

#include "CKoorField.h"
#include "CSegmentCache.h"
#include "SLatLonBox.h"
#include "SOsmTile.h"

#include <cstdint>
#include <deque>
#include <string>

// The globe's web-map tile manager. The engine creates one and owns it for the whole run.
// This part holds the manager's settings and the addressing shared by all its users: tile
// numbers and boxes, the near and far planes of the tile projection, and the list of tiles
// visible around the view centre.
class COsmApi
{
public:
    int mTileLevel = 0;                // level the main widget currently shows
    EOsmServer mOsmServer = EOSM_NONE; // selected base source
    int mTransparency = 0;             // kept for the engine; no tile code reads it
    unsigned char mWireFrame = 0;      // draw the outline of every tile patch
    unsigned mLayerBits = 0;           // extra layers switched on (EOsmLayer)
    int mLoadMode = 1;                 // 1: a tile shows when all its layers are in; 0: the base layer at once
    float mProfileScale = 1.0f;        // height exaggeration of the elevation grid
    float mProfileSwitch = 1.0f;       // 1 with relief, 0 without
    CSegmentCache mTileCache;          // opened on the tile-cache folder on first use

    // Slippy-map numbers of a point in degrees, truncated towards zero; nothing is clamped
    // or wrapped (longitude 180 gives x = 2^level).
    static void LongLatiToTileNumber(const double &longitude, const double &latitude, int level, int &x, int &y);
    // Longitude and latitude in radians of a tile's north-west corner.
    static void TileNumberToLongLati(int level, int x, int y, double &longitude, double &latitude);
    // The same for a fractional tile position.
    static void TileNumberToLongLatiPrecision(int level, double x, double y, double &longitude, double &latitude);
    // North, south, east and west of the tile in radians; the other values 0.
    static SLatLonBox GetLatLonBox(const SOsmTile &tile);

    // Near and far planes of the tile projection at a level: 8 and 80000 over 2^level.
    static void SetPerspMinMax(int level);
    static float GetNearPlane();
    static float GetFarPlane();

    // Rebuilds the visible-tile list around the view centre (degrees); the tilt (degrees)
    // and latitude choose how far it reaches. Levels below 3 only record the level.
    static void CalcVisibleOsmTiles(int level, double longitude, double latitude, double tilt);
    static const std::deque<SOsmTile> &GetVisibleOsmTiles();
    static int GetVisibleLevel();

    // The three offset fields, built together on first use: 0 and 1 reach 12 columns and
    // 6 rows (for |latitude| up to 39 and from 40 to 59), 2 reaches 12 columns and 8 rows.
    static const CKoorField &GetKoorField(int index);
    // Which field a view uses.
    static int ChooseKoorField(double latitude, double tilt);

    // Content code of a content-type header value (its media type before any ";").
    static EContentType GetContentType(const std::string &value);
    // Name of the one-degree elevation file that holds a point, e.g. "ASTGTM2_N47E008_dem.tif".
    static std::string GetAsterGDEMFilenameFromLongLati(double longitude, double latitude);

    // Tile cache in the user's tile-cache folder. Removes both cache files; a missing one is
    // no error, and the cache stays marked as opened.
    static void DeleteCacheFiles(const std::string &folder);
    // Opens the cache on the folder the first time, or again when forced.
    void InitFileCache(const std::string &folder, bool force);
    // Position of the tile's bytes in the data file and their size; negative when not cached.
    int64_t CacheHasTile(const SOsmTile &tile, int *size) const;
    // Marks the cached tile invalid so that it is fetched again; false when it is not cached.
    bool MarkCacheSegmentInvalid(const SOsmTile &tile);
    std::string CacheDataFile() const;
    // Appends the tile (an empty one too); the position written, negative on failure.
    int64_t WriteTileToCache(const SOsmTile &tile, const void *data, int size);

    // Relief: height under a point of a tile from the elevation cache. 0 and false below
    // level 4 or with the relief switched off; false also when scale x switch is 0, though
    // the height found stays written.
    bool GetHeight(const SOsmTile &tile, double u, double v, short &height) const;
    void SetProfileSwitch(bool on);
    void SetProfileScale(float scale, bool on);
    // The height factor tile patches are built with: scale x switch.
    float GetProfileScale() const;
    void CheckProfileCache() const;

    // Forgets the class-wide state (visible list and level, planes, offset fields, whether the
    // tile cache was opened).
    static void ResetClassStateForTest();

private:
    struct SClassState;
    static SClassState &State();
};
