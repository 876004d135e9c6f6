#pragma once

#include "CDataRect.h"
#include "CKoorField.h"
#include "COsmPatch.h"
#include "CSegmentCache.h"
#include "SLatLonBox.h"
#include "SOsmNewPatch.h"
#include "SOsmTile.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The globe's web-map tile manager. The engine creates one and owns it for the whole run.
// This part holds the manager's settings and the addressing shared by all its users: tile
// numbers and boxes, the near and far planes of the tile projection, and the list of tiles
// visible around the view centre.
class COsmApi
{
public:
    // Slots of the patch pool unless the settings choose another number. Each slot that
    // holds a tile keeps its texture and mesh, so the number bounds the shown tiles' memory.
    static constexpr int kDefaultPoolSize = 1536;
    // The picking pass tells slots apart by 16 bits (slot + 16).
    static constexpr int kMaxPoolSize = 65536 - 16;
    static constexpr int kPendingRecords = 256;

    COsmApi();
    virtual ~COsmApi();
    COsmApi(const COsmApi &) = delete;
    COsmApi &operator=(const COsmApi &) = delete;

    int mTileLevel = 0;                // level the main widget currently shows
    EOsmServer mOsmServer = EOSM_NONE; // selected base source
    int mTransparency = 0;             // kept for the engine; no tile code reads it
    unsigned char mWireFrame = 0;      // draw the outline of every tile patch
    unsigned mLayerBits = 0;           // extra layers switched on (EOsmLayer)
    int mLoadMode = 1;                 // 1: a tile shows when all its layers are in; 0: the base layer at once
    float mProfileScale = 1.0f;        // height exaggeration of the elevation grid
    float mProfileSwitch = 1.0f;       // 1 with relief, 0 without
    CSegmentCache mTileCache;          // opened on the tile-cache folder on first use
    bool mTileCacheOpened = false;     // each client opens its own cache once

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
    // The bound the cache is cut to when it is opened (CSegmentCache::SetMaxBytes).
    void SetTileCacheMaxBytes(int64_t bytes) { mTileCache.SetMaxBytes(bytes); }
    int64_t TileCacheMaxBytes() const { return mTileCache.MaxBytes(); }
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

    // ---- Patch pool and needed tiles ----

    int PoolSize() const { return mPoolSize; }
    // Empties the pool and gives it `count` slots (1 to kMaxPoolSize): every built tile is
    // released and every waiting layer dropped.
    void SetPoolSize(int count);
    // Every slot reset: all tiles are built again.
    void InvalidateAll();
    // Sets or clears layer bits, then resets every slot.
    void SwitchFlag(unsigned bits, bool on);
    // Stores the base source, resets every slot and releases the level-3 patches.
    void SetOsmServer(EOsmServer source);
    // The tiles and layers the view needs: releases slots no longer needed and appends to
    // `list` the tiles to fetch (elevation tiles may repeat).
    void GetNeededOsmTiles(EOsmServer source, int level, double longitude, double latitude, double tilt,
                           std::vector<SOsmTile> &list, bool atlasMaps);
    // One tile of the pyramid above (x, y) of `level`, `shift` levels coarser, with its layer
    // requests.
    void AddTilesToTileSet(int shift, int level, bool atlasMaps, int x, int y, EOsmServer source,
                           std::set<SOsmTile> &set, std::vector<SOsmTile> &list) const;
    // Releases pending tiles that have a temporary patch or are no longer visible.
    void FreePatchData();
    void ResetNewOsmPatches();
    // A valid slot has the key's level, x and y with present flags equal to its layer flags.
    bool PatchesHaveTile(const SOsmTile &key) const;
    // The valid slot with the key (all fields) whose present flags equal its layer flags; -1.
    int FindTile(const SOsmTile &key) const;
    // The first free slot; -1 and a trace line when the pool is full.
    int FindFreePatch() const;

    COsmPatch &Patch(int slot) { return mPatches[size_t(slot)]; }
    const COsmPatch &Patch(int slot) const { return mPatches[size_t(slot)]; }
    SOsmNewPatch &NewPatch(int index) { return mNewPatches[size_t(index)]; }

    // ---- Layers of arriving tiles ----

    // The record in use for the tile's level, x and y, else a newly taken one; null when
    // all are in use.
    SOsmNewPatch *FindAddPatch(const SOsmTile &tile);
    // The first record not in use, taken (needed 1, present 0); null when all are in use.
    SOsmNewPatch *FindBasisPatch(const SOsmTile &tile);
    // Blends a 32-bit overlay into a 24-bit base of the same size by the overlay's alpha
    // times `factor`; anything else changes nothing.
    void MergePatch(CDataRect *base, const CDataRect *overlay, float factor) const;
    // 24 bits become 32 with pure green (r < 10, g > 235, b < 10) transparent.
    void To32Bit(CDataRect *image) const;
    // t[i] = 255 (i / 255)^(5/7), made once.
    static const unsigned char *BrightenTable();
    // Every byte of a 24-bit image through the table; other depths stay.
    static void Brighten(CDataRect *image);
    // The tile's box corrected for the drawing of its source: satellite tiles shift half a
    // texel west and north, physical ones east (scaled by the cosine of the north edge)
    // and south; other sources stay.
    static SLatLonBox CorrectedBox(const SOsmTile &tile, int source);

    // Forgets the class-wide state (visible list and level, planes, offset fields, whether the
    // tile cache was opened).
    static void ResetClassStateForTest();

protected:
    // Result of storing one layer: the record (null when dropped) and whether a temporary
    // patch is to be built from its base image now (load mode 0).
    struct SStoredLayer {
        SOsmNewPatch *record = nullptr;
        bool temporary = false;
    };
    // Steps of SetTexture up to the completion check: takes over the image's pixels.
    SStoredLayer StoreLayer(CDataRect *image, const SOsmTile &tile);
    // Releases slot `index` for the needed-tile pass: free, invalid, not temporary, masks 0.
    void ReleaseSlot(int index);
    // The keys (source, level, x, y, layer flags) of the valid slots whose present layers
    // equal their key's.
    std::set<std::array<int32_t, 5>> CompleteSlots() const;
    // AddTilesToTileSet with the complete slots listed beforehand (null: scanned here).
    void AddTiles(int shift, int level, bool atlasMaps, int x, int y, EOsmServer source, std::set<SOsmTile> &set,
                  std::vector<SOsmTile> &list, const std::set<std::array<int32_t, 5>> *complete) const;
    // The engine's builder deletes its level-3 patches here.
    virtual void ReleaseLevel3Patches() {}
    // A slot stopped holding a tile: it is never drawn again before it is built anew, so
    // the builder gives back what it made for it (texture, meshes). Without this the pool
    // would keep the memory of every slot it ever filled.
    virtual void SlotReleased(int /*slot*/) {}
    // The pool was remade with `count` empty slots: the builder remakes what it keeps per slot.
    virtual void PoolResized(int /*count*/) {}

private:
    struct SClassState;
    static SClassState &State();

    int mPoolSize = kDefaultPoolSize;
    std::unique_ptr<COsmPatch[]> mPatches;
    std::unique_ptr<SOsmNewPatch[]> mNewPatches;
};
